#pragma once
// The memory of a decoded reply. A profile buffer decodes into hundreds of
// thousands of small objects; taking each from the general heap and giving
// it back one by one cost most of the decoding time. While a decoding Scope
// is open, every DLMS object that is created comes from one arena of that
// decoding instead, in blocks that a finished arena leaves to the next one.
// The arena lives as long as any of its objects: freeing the reply frees it,
// and a value taken out of the reply keeps it until that value is freed too,
// on whichever thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DLMS_ARENA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DLMS_ARENA_ASAN 1
#endif

// As a memory resource it gives the lists of its objects their room: from
// the arena while its decoding is open on the calling thread, from the heap
// after (a list that grows later).
class DLMS_DecodeArena : public std::pmr::memory_resource {
public:
    DLMS_DecodeArena(const DLMS_DecodeArena&) = delete;
    DLMS_DecodeArena& operator=(const DLMS_DecodeArena&) = delete;

    // The storage of one DLMS object, aligned for 8 octets: from the arena
    // of the thread's open scope, else from the heap. Used by the object
    // base's new and delete, inline: a decoding takes and frees a million
    // objects, one after the other, from the arena's current block.
    static void* allocateObject(std::size_t size)
    {
        const std::size_t total = footprintOf(size);
        ThreadState& state = t_state;
        DLMS_DecodeArena* arena = state.arena;
        if (!arena || static_cast<std::size_t>(arena->m_end - arena->m_next) < total) [[unlikely]]
            return allocateObjectElsewhere(total);
        unsigned char* storage = arena->m_next;
        arena->m_next += total;
        unpoison(storage, total);
        ++arena->m_allocated;
        ObjectHeader* header = ::new (storage) ObjectHeader{arena};
        state.lastArenaObject = header + 1;
        return header + 1;
    }
    static void freeObject(void* object, std::size_t size) noexcept
    {
        if (!object)
            return;
        ObjectHeader* header = static_cast<ObjectHeader*>(object) - 1;
        ThreadState& state = t_state;
        // A batch is open whenever it has an arena.
        if (header->arena && header->arena == state.batchArena) [[likely]] {
            poison(header, footprintOf(size));
            ++state.batchCount;
            return;
        }
        freeObjectElsewhere(header, size);
    }
    // Gives back so many objects of the arena that object lives in, without
    // touching them: objects made there that need no destructor. Only for
    // an object in an arena.
    static void freeObjectsOfArenaOf(const void* object, std::int64_t count) noexcept;
    // The arena the object lives in, null for the heap.
    static DLMS_DecodeArena* arenaOf(const void* object) { return static_cast<const ObjectHeader*>(object)[-1].arena; }
    // Whether the object lives in an arena rather than on the heap.
    static bool isInArena(const void* object) { return object && arenaOf(object); }
    // Octets of the blocks that the object's arena holds; 0 on the heap.
    static std::size_t blockOctetsOf(const void* object);
    // The memory for the lists of an object under construction: its arena
    // when it is the last object the thread took from one, else the default
    // memory. Called by the object's constructor.
    static std::pmr::memory_resource* memoryForListsOf(const void* object)
    {
        if (object && object == t_state.lastArenaObject)
            return arenaOf(object);
        return std::pmr::get_default_resource();
    }
    // Octets of the thread's open arena for storage that goes with the
    // arena (no header, never given back); null when no arena is open or
    // its block is full.
    static void* takeStorage(std::size_t size)
    {
        DLMS_DecodeArena* arena = t_state.arena;
        const std::size_t total = (size + kAlignment - 1) & ~(kAlignment - 1);
        if (!arena || static_cast<std::size_t>(arena->m_end - arena->m_next) < total)
            return nullptr;
        unsigned char* storage = arena->m_next;
        arena->m_next += total;
        unpoison(storage, total);
        return storage;
    }

    // Opens the thread's decoding of so many octets: the objects created
    // until the scope closes share one arena, made at the first of them and
    // sized to the octets at first, so that a value kept from a short reply
    // keeps little. A scope opened while another is open on the thread adds
    // nothing.
    class Scope {
    public:
        explicit Scope(std::size_t octets);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_outermost;
    };

    // Objects made later for a value that its decoding left unmade (the
    // packed elements of a list) come from the value's arena as well, and go
    // with it: reading a whole decoded value then costs about what making it
    // while decoding did. One thread at a time makes objects into an arena;
    // for a value on the heap one lock serves them all. Opened on the
    // thread that decodes into the arena, or again inside itself, it adds
    // nothing.
    class Reopen {
    public:
        // object: any object of the value's (its arena is in its header).
        explicit Reopen(const void* object);
        ~Reopen();
        Reopen(const Reopen&) = delete;
        Reopen& operator=(const Reopen&) = delete;

    private:
        DLMS_DecodeArena* m_arena = nullptr;
        bool m_heapLocked = false;
        // What the thread had open before.
        DLMS_DecodeArena* m_savedArena = nullptr;
        bool m_savedScopeOpen = false;
        std::size_t m_savedScopeOctets = 0;
        const void* m_savedLastObject = nullptr;
    };

    // Objects freed on the thread while a batch is open are given back to
    // their arena together when the outermost batch closes, instead of one
    // by one: a list opens one while it frees its elements.
    class ReleaseBatch {
    public:
        ReleaseBatch() { ++t_state.batchDepth; }
        ~ReleaseBatch()
        {
            if (--t_state.batchDepth == 0)
                flushBatch();
        }
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    };

protected:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* storage, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

public:
    // Precedes every object and every list's room: the arena it came from,
    // null for the heap.
    struct ObjectHeader {
        DLMS_DecodeArena* arena;
    };
    static constexpr std::size_t kAlignment = 8;
    static constexpr std::size_t kHeaderSize = sizeof(ObjectHeader);
    static_assert(kHeaderSize % kAlignment == 0);

    // Arena storage that no live object holds stays poisoned, so that the
    // address checker still sees a freed object used.
#ifdef DLMS_ARENA_ASAN
    static void poison(void* address, std::size_t size);
    static void unpoison(void* address, std::size_t size);
#else
    static void poison(void*, std::size_t) {}
    static void unpoison(void*, std::size_t) {}
#endif

private:
    struct ThreadState {
        bool scopeOpen = false;
        std::size_t scopeOctets = 0;
        DLMS_DecodeArena* arena = nullptr;
        const void* lastArenaObject = nullptr;
        int batchDepth = 0;
        DLMS_DecodeArena* batchArena = nullptr;
        std::int64_t batchCount = 0;
    };
    static constinit thread_local ThreadState t_state;

    static std::size_t footprintOf(std::size_t size)
    {
        return (kHeaderSize + size + kAlignment - 1) & ~(kAlignment - 1);
    }
    explicit DLMS_DecodeArena(std::size_t firstBlockSize);
    ~DLMS_DecodeArena() override;

    void* allocate(std::size_t size);
    // The rare paths of allocateObject and freeObject: a new block, a new
    // arena, the heap, no batch.
    static void* allocateObjectElsewhere(std::size_t total);
    static void freeObjectElsewhere(ObjectHeader* header, std::size_t size) noexcept;
    void* allocateFromNewBlock(std::size_t size);
    void release(std::int64_t count) noexcept;
    void closeScope() noexcept;
    static void flushBatch() noexcept;

    // The blocks taken, linked through their first octets.
    void* m_blocks = nullptr;
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    std::size_t m_nextBlockSize;
    // Objects handed out while the scope is open, counted by its thread alone.
    std::int64_t m_allocated = 0;
    // Held while a Reopen makes objects into the arena: a spin lock, as
    // making the elements of a row takes less time than a mutex's calls.
    std::atomic<bool> m_reopened{false};
    // The live objects, plus a bias while the scope is open, so that objects
    // freed during the decoding never bring it to zero.
    std::atomic<std::int64_t> m_live;
};
