#pragma once
// The elements of a decoded array or structure of Data, held as their values
// until one is asked for. A month of profile rows is a hundred thousand
// values: a Data object for each took most of the decoding time and twenty
// times the octets of the buffer. Numbers, octet strings and nested lists
// are held here in sixteen octets each; any other value is decoded into its
// Data at once. When one element is asked for, all of the list are made, as
// the decoding would have made them, in the arena of the decoded value, and
// kept: from then on they are the elements, and what they hold is what the
// list writes.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>

#include "dlms/types/DLMS_DecodeArena.h"
#include "dlms/types/DLMS_ResultCode.h"
#include "platform/Types.h"

class AXDR_MessageReader;
class AXDR_MessageStage;
class DLMS_Object;
class DLMS_TypeDescription;

class DLMS_PackedData {
public:
    DLMS_PackedData(const DLMS_PackedData&) = delete;
    DLMS_PackedData& operator=(const DLMS_PackedData&) = delete;
    ~DLMS_PackedData();

    // Made by decode, from the arena of the decoding as the objects around
    // it, with the entries of a list of known count in the same piece.
    static void operator delete(DLMS_PackedData* packed, std::destroying_delete_t) noexcept;

    // Decodes the element count and the elements of a list of Data whose
    // tag is taken; element is the description of its elements. packed gets
    // the elements (null when there are none), those decoded before an error
    // too, as a list of objects keeps them.
    static DLMS_ResultCode decode(AXDR_MessageReader& reader, const DLMS_TypeDescription* element,
                                  DLMS_PackedData*& packed);

    int getCount() const { return m_count; }
    // The element, made with all others at the first call; element is the
    // list's element description. Null past the end.
    DLMS_Object* getElement(int index, const DLMS_TypeDescription* element) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        if (DLMS_Object* made = madeAt(index)) [[likely]]
            return made;
        makeAll(element);
        return madeAt(index);
    }
    // Makes every element and hands each, in order, to take (DLMS_Object*),
    // which owns it from then on; nothing is left to free but the storage.
    // Once only, whichever thread asks first: the others wait for it and
    // hand nothing. getElement goes on giving the same elements.
    template <class Take>
    void releaseElements(const DLMS_TypeDescription* element, Take take) const;
    // Octets that the elements write.
    int getSize() const;
    void appendTo(AXDR_MessageStage& stage) const;

private:
    // It makes the elements.
    friend class DLMS_Data;

    enum class Kind : std::uint8_t { Number, Octets, List, Object };
    struct Entry {
        union {
            std::uint64_t number;
            const BYTE* octets;
            // Null for an empty list.
            DLMS_PackedData* list;
            DLMS_Object* object;
        };
        // Of the octet string.
        std::uint32_t length;
        BYTE tag;
        Kind kind;
    };
    static_assert(sizeof(Entry) == 16);

    // What a tag's element is held as: the width of an integer, an octet
    // string, a list, or a value of its own.
    static constexpr std::size_t kOtherCode = 0;
    static constexpr std::size_t kOctetsCode = 16;
    static constexpr std::size_t kListCode = 32;
    static const std::array<std::size_t, 256> kCodeOfTag;

    // The element descriptions of the Data's arrays and structures, looked
    // up once a decoding.
    struct ListElements {
        const DLMS_TypeDescription* array;
        const DLMS_TypeDescription* structure;
    };

    explicit DLMS_PackedData(std::size_t entries);
    // A pack with room for so many entries in its own piece.
    static DLMS_PackedData* create(std::size_t entries);
    Entry* ownEntries() { return reinterpret_cast<Entry*>(this + 1); }
    static DLMS_ResultCode decodeList(AXDR_MessageReader& reader, const DLMS_TypeDescription* element,
                                      const ListElements& lists, DLMS_PackedData*& packed);
    DLMS_ResultCode decodeEntry(AXDR_MessageReader& reader, const DLMS_TypeDescription* element,
                                const ListElements& lists, Entry& entry);
    void reserve(std::size_t capacity);
    // The element made of the entry, or the entry's own object; null when
    // none is made yet.
    DLMS_Object* madeAt(int index) const
    {
        if (DLMS_Object* const* made = m_made.load(std::memory_order_acquire)) [[likely]]
            return made[index];
        const Entry& entry = m_entries[index];
        return entry.kind == Kind::Object ? entry.object : nullptr;
    }
    void makeAll(const DLMS_TypeDescription* element) const;
    // What the pack takes its storage from: its arena, or the heap.
    std::pmr::memory_resource* memory() const
    {
        DLMS_DecodeArena* arena = DLMS_DecodeArena::arenaOf(this);
        return arena ? static_cast<std::pmr::memory_resource*>(arena) : std::pmr::get_default_resource();
    }

    Entry* m_entries = nullptr;
    // One element per entry once they are made (an entry's own object
    // too), set before it is published.
    mutable std::atomic<DLMS_Object**> m_made{nullptr};
    int m_count = 0;
    int m_capacity = 0;
    // The entries in the pack's own piece.
    int m_ownEntries;
    // The packs of the lists below, at every depth.
    int m_packsBelow = 0;
    // What the pack took of its memory is in the arena's blocks, which go
    // with the arena: it need not give it back piece by piece.
    bool m_storageStaysInArena;
    // Some entry, or one of a list below, holds an object.
    bool m_holdsObjects = false;
    // Given away by releaseElements, under the arena's lock.
    mutable bool m_released = false;
};

template <class Take>
void DLMS_PackedData::releaseElements(const DLMS_TypeDescription* element, Take take) const
{
    const DLMS_DecodeArena::Reopen reopen(this);
    if (m_released)
        return;
    if (m_count > 0)
        makeAll(element);
    for (int i = 0; i < m_count; ++i)
        take(madeAt(i));
    m_released = true;
}
