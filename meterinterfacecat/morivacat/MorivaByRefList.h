#pragma once
// A node list that never deletes its entries: collections of members and
// attributes a device description hands out.
#include "base/TByReferenceList.h"

class DescriptionComponent;

class MorivaByRefList {
public:
    using List = TByReferenceList<DescriptionComponent>;

    MorivaByRefList() = default;
    MorivaByRefList(const MorivaByRefList&) = delete;
    MorivaByRefList& operator=(const MorivaByRefList&) = delete;
    // Removes the entries; the nodes stay alive.
    virtual ~MorivaByRefList() { m_list.removeAll(); }

    // Both iterators belong to the caller.
    virtual TListIterator<DescriptionComponent>* createIterator(int start = -1) const
    {
        return m_list.createIterator(start);
    }
    virtual TNewListIterator<DescriptionComponent>* createNewIterator(int start = 0) const
    {
        return m_list.createNewIterator(start);
    }

    List& getList() { return m_list; }
    const List& getList() const { return m_list; }

private:
    List m_list;
};
