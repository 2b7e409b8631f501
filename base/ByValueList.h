#pragma once
// The untyped pointer list under every typed list, and its two iterators.
// Out-of-range indices throw std::invalid_argument; callers guard with
// getCount()/hasNext()/isDone() rather than catching.
#include <cstddef>
#include <memory_resource>
#include <vector>

class ListIterator;
class NewListIterator;

[[noreturn]] void throwInvalidArgument(const char* what);

class ByValueList {
public:
    ByValueList() = default;
    // The entries in memory of the caller's, which must outlive the list; a
    // copy of the list takes the default memory again.
    explicit ByValueList(std::pmr::memory_resource* memory) : m_items(memory) {}
    virtual ~ByValueList() = default; // frees the array only, never the items

    // Inline: a decoded profile buffer adds and walks a million entries.
    int add(void* item)
    {
        m_items.push_back(item);
        return ++m_count;
    }
    int getCount() const { return m_count; }
    int getSize() const { return m_count; }
    void* getAt(int index) const
    {
        if (index < 0 || index >= m_count) [[unlikely]]
            throwInvalidArgument("ByValueList::getAt: index out of range");
        return m_items[static_cast<std::size_t>(index)];
    }
    // Inserts before the item at index; index == count appends.
    int insertAt(void* item, int index);
    int removeAt(int index);
    void removeAll()
    {
        m_items.clear();
        m_count = 0;
    }
    // Room for so many items without growing.
    void reserve(int count) { m_items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
    // Identity search from start on; a negative start throws.
    bool find(const void* item, int& index, int start = 0) const;

    ListIterator* createIterator(int start = -1) const;
    NewListIterator* createNewIterator(int start = 0) const;

private:
    std::pmr::vector<void*> m_items;
    int m_count = 0; // cached so that loops may ask on every pass
};

// Position -1 stands before the first item; the usual walk is
// `while (it.hasNext()) it.next();`.
class ListIterator {
public:
    ListIterator(const ByValueList& list, int start);
    virtual ~ListIterator() = default;

    void* current() const;
    void* next();
    void* previous();
    void* nextWrap();
    void* previousWrap();
    bool hasNext() const { return m_pos < m_list.getCount() - 1; }
    bool hasPrevious() const { return m_pos > 0; }
    int getPosition() const { return m_pos; }

private:
    const ByValueList& m_list;
    int m_pos;
};

// The usual walk: `for (; !it.isDone(); it.next()) use(it.current());`.
class NewListIterator {
public:
    NewListIterator(const ByValueList& list, int start);
    virtual ~NewListIterator() = default;

    void first() { m_pos = 0; }
    void last() { m_pos = m_list.getCount() - 1; }
    void next(bool wrap = false);
    void previous(bool wrap = false);
    bool isDone() const { return m_pos < 0 || m_pos >= m_list.getCount(); }
    void* current() const { return m_list.getAt(m_pos); }
    int getPosition() const { return m_pos; }

private:
    const ByValueList& m_list;
    int m_pos;
};
