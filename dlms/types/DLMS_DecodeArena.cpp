#include "dlms/types/DLMS_DecodeArena.h"

#include <mutex>
#include <thread>
#include <new>

#ifdef DLMS_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

#define DLMS_ARENA_POISON(address, size) DLMS_DecodeArena::poison(address, size)
#define DLMS_ARENA_UNPOISON(address, size) DLMS_DecodeArena::unpoison(address, size)

constinit thread_local DLMS_DecodeArena::ThreadState DLMS_DecodeArena::t_state{};

namespace {
using ObjectHeader = DLMS_DecodeArena::ObjectHeader;

// Below the size from which the heap maps memory of its own, and large
// enough that taking a block is rare. A larger piece (the entries of a long
// list) gets a block of its own, a multiple of this size. An arena starts
// with a smaller block after the octets it decodes, doubling up to this.
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kSmallestBlock = 1024;
// Octets of objects per octet decoded, about, for a profile buffer.
constexpr std::size_t kObjectOctetsPerOctet = 32;

// Blocks kept for the next decoding, a 100,000-row profile buffer's worth.
// Memory given back to the system is cleared page by page when it is taken
// again, and large pieces taken from the heap make it merge and give back
// what it holds: both cost more than the decoding itself.
constexpr std::size_t kCachedBytes = std::size_t{128} << 20;

// Far above any object count, so that the open scope's count cannot reach
// zero whatever is freed during it.
constexpr std::int64_t kOpenScopeBias = std::int64_t{1} << 62;

ObjectHeader* headerOf(const void* object)
{
    return static_cast<ObjectHeader*>(const_cast<void*>(object)) - 1;
}

std::size_t roundedUp(std::size_t size, std::size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// The head of a block; the arena's octets follow it.
struct Block {
    Block* next;
    std::size_t size;
};
constexpr std::size_t kBlockHeaderSize = 16;
static_assert(sizeof(Block) <= kBlockHeaderSize);

unsigned char* payloadOf(Block* block)
{
    return reinterpret_cast<unsigned char*>(block) + kBlockHeaderSize;
}

// Blocks of finished arenas, for any thread's next one.
class BlockCache {
public:
    // A block of at least size octets (head included, a multiple of
    // kBlockSize).
    Block* take(std::size_t size)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A large one fits when it wastes no more than half.
            Block** list = size == kBlockSize ? &m_standard : &m_large;
            for (Block** link = list; *link; link = &(*link)->next) {
                Block* block = *link;
                if (block->size >= size && block->size / 2 < size) {
                    *link = block->next;
                    m_bytes -= block->size;
                    return block;
                }
            }
        }
        return newBlock(size);
    }
    static Block* newBlock(std::size_t size)
    {
        Block* block = static_cast<Block*>(::operator new(size));
        block->size = size;
        DLMS_ARENA_POISON(payloadOf(block), size - kBlockHeaderSize);
        return block;
    }
    // Keeps what fits, frees the rest and the small first blocks. The blocks
    // come newest first and are kept so that the newest is taken first: it
    // was freed last and is the likeliest to be in the processor's cache.
    void give(Block* blocks) noexcept
    {
        Block* oldestFirst = nullptr;
        while (blocks) {
            Block* next = blocks->next;
            blocks->next = oldestFirst;
            oldestFirst = blocks;
            blocks = next;
        }
        blocks = oldestFirst;
        Block* excess = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            while (blocks) {
                Block* next = blocks->next;
                Block** list = &excess;
                if (blocks->size >= kBlockSize && m_bytes + blocks->size <= kCachedBytes) {
                    m_bytes += blocks->size;
                    list = blocks->size == kBlockSize ? &m_standard : &m_large;
                }
                blocks->next = *list;
                *list = blocks;
                blocks = next;
            }
        }
        while (excess) {
            Block* next = excess->next;
            DLMS_ARENA_UNPOISON(payloadOf(excess), excess->size - kBlockHeaderSize);
            ::operator delete(excess);
            excess = next;
        }
    }

private:
    std::mutex m_mutex;
    Block* m_standard = nullptr;
    Block* m_large = nullptr;
    std::size_t m_bytes = 0;
};

// Never destroyed: arenas may be freed while the program exits.
BlockCache& blockCache()
{
    static BlockCache* cache = new BlockCache;
    return *cache;
}
} // namespace

DLMS_DecodeArena::DLMS_DecodeArena(std::size_t firstBlockSize)
    : m_nextBlockSize(firstBlockSize), m_live(kOpenScopeBias)
{
}

DLMS_DecodeArena::~DLMS_DecodeArena()
{
    blockCache().give(static_cast<Block*>(m_blocks));
}

void* DLMS_DecodeArena::allocate(std::size_t size)
{
    if (static_cast<std::size_t>(m_end - m_next) < size)
        return allocateFromNewBlock(size);
    void* storage = m_next;
    m_next += size;
    DLMS_ARENA_UNPOISON(storage, size);
    return storage;
}

void* DLMS_DecodeArena::allocateFromNewBlock(std::size_t size)
{
    if (kBlockHeaderSize + size > kBlockSize / 2) {
        // A block of its own; the current one goes on serving the rest.
        Block* block = blockCache().take(roundedUp(kBlockHeaderSize + size, kBlockSize));
        block->next = static_cast<Block*>(m_blocks);
        m_blocks = block;
        DLMS_ARENA_UNPOISON(payloadOf(block), size);
        return payloadOf(block);
    }
    std::size_t blockSize = m_nextBlockSize;
    while (blockSize - kBlockHeaderSize < size)
        blockSize *= 2;
    m_nextBlockSize = blockSize < kBlockSize ? blockSize * 2 : kBlockSize;
    Block* block = blockSize < kBlockSize ? BlockCache::newBlock(blockSize) : blockCache().take(kBlockSize);
    block->next = static_cast<Block*>(m_blocks);
    m_blocks = block;
    m_next = payloadOf(block);
    m_end = reinterpret_cast<unsigned char*>(block) + block->size;
    return allocate(size);
}

void DLMS_DecodeArena::release(std::int64_t count) noexcept
{
    if (m_live.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete this;
}

void DLMS_DecodeArena::closeScope() noexcept
{
    const std::int64_t change = m_allocated - kOpenScopeBias;
    if (m_live.fetch_add(change, std::memory_order_acq_rel) + change == 0)
        delete this;
}

void DLMS_DecodeArena::flushBatch() noexcept
{
    ThreadState& state = t_state;
    if (DLMS_DecodeArena* arena = state.batchArena) {
        const std::int64_t count = state.batchCount;
        state.batchArena = nullptr;
        state.batchCount = 0;
        arena->release(count);
    }
}

void* DLMS_DecodeArena::allocateObjectElsewhere(std::size_t total)
{
    ThreadState& state = t_state;
    DLMS_DecodeArena* arena = state.arena;
    void* storage;
    if (arena || state.scopeOpen) {
        if (!arena) {
            std::size_t first = kSmallestBlock;
            while (first < kBlockSize && first < state.scopeOctets * kObjectOctetsPerOctet)
                first *= 2;
            arena = state.arena = new DLMS_DecodeArena(first);
        }
        storage = arena->allocate(total);
        ++arena->m_allocated;
    } else {
        storage = ::operator new(total);
    }
    ObjectHeader* header = ::new (storage) ObjectHeader{arena};
    state.lastArenaObject = arena ? header + 1 : nullptr;
    return header + 1;
}

void DLMS_DecodeArena::freeObjectElsewhere(ObjectHeader* header, std::size_t size) noexcept
{
    DLMS_DecodeArena* arena = header->arena;
    if (!arena) {
        ::operator delete(header);
        return;
    }
    DLMS_ARENA_POISON(header, roundedUp(kHeaderSize + size, kAlignment));
    ThreadState& state = t_state;
    if (state.batchDepth == 0) {
        arena->release(1);
        return;
    }
    // Another arena's object in the batch.
    flushBatch();
    state.batchArena = arena;
    ++state.batchCount;
}

void DLMS_DecodeArena::freeObjectsOfArenaOf(const void* object, std::int64_t count) noexcept
{
    DLMS_DecodeArena* arena = headerOf(object)->arena;
    ThreadState& state = t_state;
    if (state.batchDepth == 0) {
        arena->release(count);
        return;
    }
    if (state.batchArena != arena) {
        flushBatch();
        state.batchArena = arena;
    }
    state.batchCount += count;
}

std::size_t DLMS_DecodeArena::blockOctetsOf(const void* object)
{
    const DLMS_DecodeArena* arena = object ? headerOf(object)->arena : nullptr;
    std::size_t octets = 0;
    for (const Block* block = arena ? static_cast<const Block*>(arena->m_blocks) : nullptr; block; block = block->next)
        octets += block->size;
    return octets;
}

void* DLMS_DecodeArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // The arena's own octets only on the thread that decodes into it, and
    // only while it does.
    const bool own = t_state.arena == this && alignment <= kAlignment;
    const std::size_t offset = alignment > kHeaderSize ? alignment : kHeaderSize;
    const std::size_t total = roundedUp(offset + bytes, kAlignment);
    void* storage = own ? allocate(total) : ::operator new(total, std::align_val_t{offset});
    unsigned char* room = static_cast<unsigned char*>(storage) + offset;
    ::new (room - kHeaderSize) ObjectHeader{own ? this : nullptr};
    return room;
}

void DLMS_DecodeArena::do_deallocate(void* storage, std::size_t bytes, std::size_t alignment)
{
    const std::size_t offset = alignment > kHeaderSize ? alignment : kHeaderSize;
    const std::size_t total = roundedUp(offset + bytes, kAlignment);
    unsigned char* start = static_cast<unsigned char*>(storage) - offset;
    // The arena's octets go with the arena.
    if (headerOf(storage)->arena) {
        DLMS_ARENA_POISON(start, total);
        return;
    }
    ::operator delete(start, std::align_val_t{offset});
}

DLMS_DecodeArena::Scope::Scope(std::size_t octets) : m_outermost(!t_state.scopeOpen)
{
    if (m_outermost) {
        t_state.scopeOpen = true;
        t_state.scopeOctets = octets;
    }
}

DLMS_DecodeArena::Scope::~Scope()
{
    if (!m_outermost)
        return;
    ThreadState& state = t_state;
    state.scopeOpen = false;
    state.lastArenaObject = nullptr;
    if (DLMS_DecodeArena* arena = state.arena) {
        state.arena = nullptr;
        arena->closeScope();
    }
}

namespace {
// Serves the values on the heap; taken again by the thread that holds it
// when one made element makes another.
std::recursive_mutex& heapReopenLock()
{
    static auto* lock = new std::recursive_mutex;
    return *lock;
}
} // namespace

DLMS_DecodeArena::Reopen::Reopen(const void* object)
{
    DLMS_DecodeArena* arena = object ? headerOf(object)->arena : nullptr;
    if (!arena) {
        heapReopenLock().lock();
        m_heapLocked = true;
        return;
    }
    ThreadState& state = t_state;
    if (state.arena == arena)
        return;
    while (arena->m_reopened.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
    m_arena = arena;
    m_savedArena = state.arena;
    m_savedScopeOpen = state.scopeOpen;
    m_savedScopeOctets = state.scopeOctets;
    m_savedLastObject = state.lastArenaObject;
    // The objects made now are counted when it closes; until then the
    // object it was opened for keeps the count above zero.
    arena->m_allocated = 0;
    state.arena = arena;
    state.scopeOpen = true;
    state.lastArenaObject = nullptr;
}

DLMS_DecodeArena::Reopen::~Reopen()
{
    if (m_heapLocked) {
        heapReopenLock().unlock();
        return;
    }
    DLMS_DecodeArena* arena = m_arena;
    if (!arena)
        return;
    ThreadState& state = t_state;
    state.arena = m_savedArena;
    state.scopeOpen = m_savedScopeOpen;
    state.scopeOctets = m_savedScopeOctets;
    state.lastArenaObject = m_savedLastObject;
    if (arena->m_allocated > 0)
        arena->m_live.fetch_add(arena->m_allocated, std::memory_order_acq_rel);
    arena->m_reopened.store(false, std::memory_order_release);
}

#ifdef DLMS_ARENA_ASAN
void DLMS_DecodeArena::poison(void* address, std::size_t size)
{
    ASAN_POISON_MEMORY_REGION(address, size);
}

void DLMS_DecodeArena::unpoison(void* address, std::size_t size)
{
    ASAN_UNPOISON_MEMORY_REGION(address, size);
}
#endif
