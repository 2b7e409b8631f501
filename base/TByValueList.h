#pragma once
// Typed lists over ByValueList. The name carries the ownership rule:
// TByValueList owns and deletes its elements (even plain numbers live on the
// heap), TByReferenceList holds pointers owned elsewhere and deletes nothing.
// Iterators from createIterator()/createNewIterator() belong to the caller.
#include <cstddef>
#include <vector>

#include "base/ByValueList.h"

template <class T>
class TListIterator {
public:
    explicit TListIterator(ListIterator* iterator) : m_it(iterator) {}
    TListIterator(const ByValueList& list, int start) : m_it(new ListIterator(list, start)) {}
    TListIterator(const TListIterator&) = delete;
    TListIterator& operator=(const TListIterator&) = delete;
    virtual ~TListIterator() { delete m_it; }

    T* current() const { return static_cast<T*>(m_it->current()); }
    T* next() { return static_cast<T*>(m_it->next()); }
    T* previous() { return static_cast<T*>(m_it->previous()); }
    T* nextWrap() { return static_cast<T*>(m_it->nextWrap()); }
    T* previousWrap() { return static_cast<T*>(m_it->previousWrap()); }
    bool hasNext() const { return m_it->hasNext(); }
    bool hasPrevious() const { return m_it->hasPrevious(); }

private:
    ListIterator* m_it;
};

template <class T>
class TNewListIterator {
public:
    explicit TNewListIterator(NewListIterator* iterator) : m_it(iterator) {}
    TNewListIterator(const ByValueList& list, int start) : m_it(new NewListIterator(list, start)) {}
    TNewListIterator(const TNewListIterator&) = delete;
    TNewListIterator& operator=(const TNewListIterator&) = delete;
    virtual ~TNewListIterator() { delete m_it; }

    void first() { m_it->first(); }
    void last() { m_it->last(); }
    void next(bool wrap = false) { m_it->next(wrap); }
    void previous(bool wrap = false) { m_it->previous(wrap); }
    bool isDone() const { return m_it->isDone(); }
    T* current() const { return static_cast<T*>(m_it->current()); }

private:
    NewListIterator* m_it;
};

// The operations shared by both typed lists; not used on its own.
template <class T>
class TListBase {
public:
    int add(T* item) { return m_list.add(item); }
    int getCount() const { return m_list.getCount(); }
    int getSize() const { return m_list.getSize(); }
    T* getAt(int index) const { return static_cast<T*>(m_list.getAt(index)); }
    int insertAt(T* item, int index) { return m_list.insertAt(item, index); }
    // Takes the entry out of the list; never deletes it.
    int removeAt(int index) { return m_list.removeAt(index); }
    bool find(const T* item, int& index, int start = 0) const { return m_list.find(item, index, start); }
    bool contains(const T* item) const
    {
        int index = 0;
        return m_list.find(item, index, 0);
    }

    const ByValueList& getList() const { return m_list; }

protected:
    TListBase() = default;
    ~TListBase() = default;
    ByValueList m_list;
};

template <class T>
class TByValueList : public TListBase<T> {
public:
    TByValueList() = default;
    TByValueList(const TByValueList&) = delete;
    TByValueList& operator=(const TByValueList&) = delete;
    virtual ~TByValueList() { removeAll(); }

    virtual TListIterator<T>* createIterator(int start = -1) const
    {
        return new TListIterator<T>(this->m_list, start);
    }
    virtual TNewListIterator<T>* createNewIterator(int start = 0) const
    {
        return new TNewListIterator<T>(this->m_list, start);
    }

    // Deletes every element, from the front. The list is emptied in one step
    // first: removing the elements one by one from the front costs time in
    // the square of the count (a decoded profile buffer has 10,000 rows).
    void removeAll()
    {
        const int count = this->m_list.getCount();
        std::vector<T*> items;
        items.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            items.push_back(static_cast<T*>(this->m_list.getAt(i)));
        this->m_list.removeAll();
        for (T* item : items)
            delete item;
    }
};

template <class T>
class TByReferenceList : public TListBase<T> {
public:
    TByReferenceList() = default;
    TByReferenceList(const TByReferenceList& other) : TListBase<T>() { this->m_list = other.m_list; }
    TByReferenceList& operator=(const TByReferenceList& other)
    {
        this->m_list = other.m_list;
        return *this;
    }
    virtual ~TByReferenceList() { removeAll(); }

    virtual TListIterator<T>* createIterator(int start = -1) const
    {
        return new TListIterator<T>(this->m_list, start);
    }
    virtual TNewListIterator<T>* createNewIterator(int start = 0) const
    {
        return new TNewListIterator<T>(this->m_list, start);
    }

    // Forgets every entry; deletes nothing.
    void removeAll() { this->m_list.removeAll(); }
};
