#pragma once
// The browser's document: the two lists of stored data sets, and its title
// (the database's name, marked when the connection is read-only).
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/ViewMaskMainList.h"
#include "platform/CString.h"

class CDBDocument {
public:
    static constexpr UINT kReadOnlyText = 11005;

    DDMainList& getDeviceDescriptionList() { return m_deviceDescriptions; }
    ViewMaskMainList& getViewMaskList() { return m_viewMasks; }

    // "name {read-only}", else the name with " *" when the mark is set.
    CString getTitle() const;
    void setTitleMark(bool mark) { m_titleMark = mark; }
    bool getTitleMark() const { return m_titleMark; }

private:
    bool m_titleMark = false;
    DDMainList m_deviceDescriptions;
    ViewMaskMainList m_viewMasks;
};
