/*
 * Implements the checked edits and search of the untyped pointer list, and two iterators that walk
 * it by index. The iterators hold a reference to the list and ask its count afresh, so the list
 * must outlive them. Moving past an end differs: ListIterator reads at once and throws, while
 * NewListIterator only moves and leaves the test to isDone.
 */
#include "base/ByValueList.h"

#include <stdexcept>

void throwInvalidArgument(const char* what)
{
    throw std::invalid_argument(what);
}

int ByValueList::insertAt(void* item, int index)
{
    if (index < 0 || index > m_count)
        throwInvalidArgument("ByValueList::insertAt: index out of range");
    m_items.insert(m_items.begin() + index, item);
    m_count = static_cast<int>(m_items.size());
    return m_count;
}

int ByValueList::removeAt(int index)
{
    if (index < 0 || index >= m_count)
        throwInvalidArgument("ByValueList::removeAt: index out of range");
    m_items.erase(m_items.begin() + index);
    m_count = static_cast<int>(m_items.size());
    return m_count;
}

bool ByValueList::find(const void* item, int& index, int start) const
{
    if (start < 0)
        throwInvalidArgument("ByValueList::find: negative start");
    // A start past the end finds nothing, and index is written only on success.
    for (int i = start; i < m_count; ++i) {
        if (m_items[static_cast<size_t>(i)] == item) {
            index = i;
            return true;
        }
    }
    return false;
}

ListIterator* ByValueList::createIterator(int start) const
{
    // The caller owns the returned iterator.
    return new ListIterator(*this, start);
}

NewListIterator* ByValueList::createNewIterator(int start) const
{
    return new NewListIterator(*this, start);
}

ListIterator::ListIterator(const ByValueList& list, int start) : m_list(list)
{
    const int count = list.getCount();
    // For three items, a start of -5 becomes -1 and 7 becomes 3, from where previous() gives the
    // last item.
    m_pos = start < 0 ? -1 : (start >= count ? count : start);
}

void* ListIterator::current() const
{
    return m_list.getAt(m_pos);
}

void* ListIterator::next()
{
    // The position moves before getAt checks it, so it stays moved when getAt throws.
    ++m_pos;
    return m_list.getAt(m_pos);
}

void* ListIterator::previous()
{
    --m_pos;
    return m_list.getAt(m_pos);
}

void* ListIterator::nextWrap()
{
    ++m_pos;
    // An empty list gives position 0, and getAt throws.
    if (m_pos >= m_list.getCount())
        m_pos = 0;
    return m_list.getAt(m_pos);
}

void* ListIterator::previousWrap()
{
    --m_pos;
    if (m_pos < 0)
        m_pos = m_list.getCount() - 1;
    return m_list.getAt(m_pos);
}

NewListIterator::NewListIterator(const ByValueList& list, int start) : m_list(list)
{
    // Unlike ListIterator, any start out of range means the first item.
    m_pos = (start < 0 || start >= list.getCount()) ? 0 : start;
}

void NewListIterator::next(bool wrap)
{
    ++m_pos;
    // With wrap, a walk over a non-empty list never reaches isDone.
    if (wrap && m_pos >= m_list.getCount())
        m_pos = 0;
}

void NewListIterator::previous(bool wrap)
{
    --m_pos;
    if (wrap && m_pos < 0)
        m_pos = m_list.getCount() - 1;
}
