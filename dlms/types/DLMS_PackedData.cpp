#include "dlms/types/DLMS_PackedData.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/AXDR_MessageStage.h"
#include "dlms/types/DLMS_Data.h"

namespace {
// Entries a list takes first when its count may be forged (it is let grow
// as its elements arrive).
constexpr std::size_t kFirstRoom = 16;

// A short string, such as a date-time, copied in two overlapping words
// rather than by a call.
[[gnu::always_inline]] inline void copyOctets(BYTE* to, const BYTE* from, std::size_t size)
{
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else {
        std::memcpy(to, from, size);
    }
}
} // namespace

constexpr std::array<std::size_t, 256> DLMS_PackedData::kCodeOfTag = [] {
    std::array<std::size_t, 256> codes{};
    for (int tag = 0; tag < 256; ++tag)
        codes[static_cast<std::size_t>(tag)] = static_cast<std::size_t>(DLMS_Data::integerWidthOf(static_cast<BYTE>(tag)));
    codes[DLMS_DataTag::kOctetString] = kOctetsCode;
    codes[DLMS_DataTag::kArray] = kListCode;
    codes[DLMS_DataTag::kStructure] = kListCode;
    return codes;
}();

DLMS_PackedData* DLMS_PackedData::create(std::size_t entries)
{
    static_assert(sizeof(DLMS_PackedData) % alignof(Entry) == 0);
    void* storage = DLMS_DecodeArena::allocateObject(sizeof(DLMS_PackedData) + entries * sizeof(Entry));
    return ::new (storage) DLMS_PackedData(entries);
}

void DLMS_PackedData::operator delete(DLMS_PackedData* packed, std::destroying_delete_t) noexcept
{
    const std::size_t size = sizeof(DLMS_PackedData) + static_cast<std::size_t>(packed->m_ownEntries) * sizeof(Entry);
    packed->~DLMS_PackedData();
    DLMS_DecodeArena::freeObject(packed, size);
}

DLMS_PackedData::DLMS_PackedData(std::size_t entries)
    : m_entries(entries > 0 ? ownEntries() : nullptr),
      m_capacity(static_cast<int>(entries)),
      m_ownEntries(static_cast<int>(entries)),
#ifdef DLMS_ARENA_ASAN
      // Given back piece by piece, so that the address checker sees a piece
      // used after.
      m_storageStaysInArena(false)
#else
      m_storageStaysInArena(DLMS_DecodeArena::isInArena(this))
#endif
{
}

DLMS_PackedData::~DLMS_PackedData()
{
    DLMS_Object** made = m_made.load(std::memory_order_acquire);
    if (!m_released && !made && !m_holdsObjects && m_storageStaysInArena) {
        // Nothing made and no object below: the packs below are in this
        // arena and have nothing else to give back.
        if (m_packsBelow > 0)
            DLMS_DecodeArena::freeObjectsOfArenaOf(this, m_packsBelow);
        return;
    }
    if (!m_released && (m_holdsObjects || made || m_packsBelow > 0)) {
        const DLMS_DecodeArena::ReleaseBatch batch;
        // The numbers made are in the pack's arena and need no destructor:
        // given back by their count, without a visit to each.
        std::int64_t numbers = 0;
        for (int i = 0; i < m_count; ++i) {
            const Entry& entry = m_entries[i];
            if (made && entry.kind == Kind::Number && m_storageStaysInArena) {
                ++numbers;
                continue;
            }
            // A made list holds the entry's list from then on.
            if (DLMS_Object* object = madeAt(i))
                DLMS_Data::deleteElement(object);
            else if (entry.kind == Kind::List)
                delete entry.list;
        }
        if (numbers > 0)
            DLMS_DecodeArena::freeObjectsOfArenaOf(this, numbers);
    }
    if (m_storageStaysInArena)
        return;
    for (int i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        if (entry.kind == Kind::Octets && entry.length > 0)
            memory()->deallocate(const_cast<BYTE*>(entry.octets), entry.length, 1);
    }
    if (made)
        memory()->deallocate(made, sizeof(*made) * static_cast<std::size_t>(m_count), alignof(DLMS_Object*));
    if (m_entries && m_entries != ownEntries())
        memory()->deallocate(m_entries, sizeof(Entry) * static_cast<std::size_t>(m_capacity), alignof(Entry));
}

void DLMS_PackedData::reserve(std::size_t capacity)
{
    auto* entries = static_cast<Entry*>(memory()->allocate(sizeof(Entry) * capacity, alignof(Entry)));
    if (m_entries) {
        std::memcpy(entries, m_entries, sizeof(Entry) * static_cast<std::size_t>(m_count));
        if (!m_storageStaysInArena && m_entries != ownEntries())
            memory()->deallocate(m_entries, sizeof(Entry) * static_cast<std::size_t>(m_capacity), alignof(Entry));
    }
    m_entries = entries;
    m_capacity = static_cast<int>(capacity);
}

DLMS_ResultCode DLMS_PackedData::decode(AXDR_MessageReader& reader, const DLMS_TypeDescription* element,
                                        DLMS_PackedData*& packed)
{
    const ListElements lists{DLMS_Data::listElementOf(DLMS_DataTag::kArray),
                             DLMS_Data::listElementOf(DLMS_DataTag::kStructure)};
    return decodeList(reader, element, lists, packed);
}

DLMS_ResultCode DLMS_PackedData::decodeList(AXDR_MessageReader& reader, const DLMS_TypeDescription* element,
                                            const ListElements& lists, DLMS_PackedData*& packed)
{
    packed = nullptr;
    const AXDR_ListHead head(reader);
    if (reader.failed())
        return reader.getResultCode();
    const DWORD count = head.count();
    if (count == 0)
        return DLMS_RESULT_NO_ERROR;
    // A count the message can hold gets its room at once; another grows
    // with the elements that arrive.
    const bool trusted = reader.takeListRoom(count);
    packed = create(trusted ? count : 0);
    DLMS_PackedData& list = *packed;
    if (!trusted)
        list.reserve(std::min<std::size_t>(count, kFirstRoom));
    for (DWORD i = 0; i < count; ++i) {
        if (list.m_count == list.m_capacity) [[unlikely]]
            list.reserve(std::min<std::size_t>(2 * static_cast<std::size_t>(list.m_capacity), count));
        // Filled in registers and stored whole.
        Entry entry;
        const DLMS_ResultCode result = list.decodeEntry(reader, element, lists, entry);
        if (result != DLMS_RESULT_NO_ERROR)
            return result;
        list.m_entries[list.m_count++] = entry;
    }
    return DLMS_RESULT_NO_ERROR;
}

[[gnu::always_inline]] inline DLMS_ResultCode DLMS_PackedData::decodeEntry(AXDR_MessageReader& reader,
                                                                          const DLMS_TypeDescription* element,
                                                                          const ListElements& lists, Entry& entry)
{
    // What a Data element would decode; the tag octet is peeked first.
    const int tag = reader.peekByte();
    entry.tag = static_cast<BYTE>(tag);
    entry.length = 0;
    switch (tag < 0 ? kOtherCode : kCodeOfTag[static_cast<std::size_t>(tag)]) {
    case 1:
    case 2:
    case 4:
    case 8:
        reader.takePeekedByte();
        entry.kind = Kind::Number;
        entry.number = reader.readUIntOfWidth(kCodeOfTag[static_cast<std::size_t>(tag)]);
        return reader.getResultCode();
    case kOctetsCode: {
        reader.takePeekedByte();
        const DWORD size = reader.readBoundedLength();
        const BYTE* octets = reader.failed() ? nullptr : reader.readSpan(size);
        if (reader.failed())
            return reader.getResultCode();
        entry.kind = Kind::Octets;
        entry.octets = nullptr;
        if (size > 0) {
            void* storage = m_storageStaysInArena ? DLMS_DecodeArena::takeStorage(size) : nullptr;
            auto* copy = static_cast<BYTE*>(storage ? storage : memory()->allocate(size, 1));
            copyOctets(copy, octets, size);
            entry.octets = copy;
            entry.length = size;
        }
        return DLMS_RESULT_NO_ERROR;
    }
    case kListCode: {
        reader.takePeekedByte();
        DLMS_PackedData* list = nullptr;
        const DLMS_ResultCode result =
            decodeList(reader, tag == DLMS_DataTag::kArray ? lists.array : lists.structure, lists, list);
        if (result != DLMS_RESULT_NO_ERROR) {
            // A failed element leaves nothing of it behind.
            delete list;
            return result;
        }
        entry.kind = Kind::List;
        entry.list = list;
        if (list) {
            m_holdsObjects = m_holdsObjects || list->m_holdsObjects;
            m_packsBelow += 1 + list->m_packsBelow;
        }
        return DLMS_RESULT_NO_ERROR;
    }
    default:
        break;
    }
    entry.kind = Kind::Object;
    DLMS_Data* data = DLMS_Data::createElement(element);
    const DLMS_ResultCode result = data->loadValue(reader);
    if (result != DLMS_RESULT_NO_ERROR) {
        delete data;
        return result;
    }
    entry.object = data;
    m_holdsObjects = true;
    return DLMS_RESULT_NO_ERROR;
}

void DLMS_PackedData::makeAll(const DLMS_TypeDescription* element) const
{
    // All at once: a caller that asks for one element of a row asks for the
    // others too, and each opening of the arena costs a lock.
    const DLMS_DecodeArena::Reopen reopen(this);
    // Another thread may have made them meanwhile.
    if (m_made.load(std::memory_order_acquire))
        return;
    const std::size_t count = static_cast<std::size_t>(m_count);
    void* storage = m_storageStaysInArena ? DLMS_DecodeArena::takeStorage(sizeof(DLMS_Object*) * count) : nullptr;
    auto** made = static_cast<DLMS_Object**>(
        storage ? storage : memory()->allocate(sizeof(DLMS_Object*) * count, alignof(DLMS_Object*)));
    DLMS_Data::makeElements(*this, element, made);
    m_made.store(made, std::memory_order_release);
}

int DLMS_PackedData::getSize() const
{
    int size = 0;
    if (DLMS_Object* const* made = m_made.load(std::memory_order_acquire)) {
        for (int i = 0; i < m_count; ++i)
            size += made[i]->getSize();
        return size;
    }
    for (int i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        switch (entry.kind) {
        case Kind::Number:
            size += 1 + DLMS_Data::integerWidthOf(entry.tag);
            break;
        case Kind::Octets:
            size += 1 + AXDR_Message::lengthFormSize(entry.length) + static_cast<int>(entry.length);
            break;
        case Kind::List:
            size += 1 + AXDR_Message::lengthFormSize(static_cast<DWORD>(entry.list ? entry.list->m_count : 0)) +
                    (entry.list ? entry.list->getSize() : 0);
            break;
        case Kind::Object:
            size += entry.object->getSize();
            break;
        }
    }
    return size;
}

void DLMS_PackedData::appendTo(AXDR_MessageStage& stage) const
{
    // Once made, the elements say what is written.
    if (DLMS_Object* const* made = m_made.load(std::memory_order_acquire)) {
        for (int i = 0; i < m_count; ++i)
            DLMS_Data::appendStagedElement(*made[i], stage);
        return;
    }
    for (int i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        switch (entry.kind) {
        case Kind::Number:
            stage.putNumber(entry.tag, entry.number, DLMS_Data::integerWidthOf(entry.tag));
            break;
        case Kind::Octets:
            stage.putOctets(entry.tag, entry.octets, entry.length);
            break;
        case Kind::List:
            stage.putListHead(entry.tag, static_cast<DWORD>(entry.list ? entry.list->m_count : 0));
            if (entry.list)
                entry.list->appendTo(stage);
            break;
        case Kind::Object:
            DLMS_Data::appendStagedElement(*entry.object, stage);
            break;
        }
    }
}
