#include "dbstorecat/BrowserRowState.h"

#include "base/ResourceMgmt.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/DDMainList.h"

CString BrowserRowState::fieldText(const RecordsetInterface& recordset, int field)
{
    const CString base = recordset.getValue(field).toText();
    if (m_listKind == 1) {
        if (field == 4)
            m_locked = base != "0";
        else if (field == 5)
            m_marked = base.GetLength() >= 2 && base[0] == '<' && base.Find('>', 1) > 0;
        return base;
    }
    switch (field) {
    case 2: {
        CString text;
        ResourceMgmt::loadString(text, base == "2"   ? DDMainList::kOrderText
                                       : base == "1" ? DDMainList::kArticleText
                                                     : DDMainList::kDataText);
        return text;
    }
    case 8:
        m_marked = base.Left(3) == "<*>";
        return m_marked ? base.Mid(3) : base;
    case 9: m_locked = base == "1"; return base;
    case 10: m_consistent = base == "1"; return base;
    default: return base;
    }
}

int BrowserRowState::getStateImage() const
{
    if (m_marked)
        return 4;
    return (m_locked ? 1 : 0) + (m_consistent ? 0 : 2);
}

int BrowserRowState::readStateImage(const RecordsetInterface& recordset)
{
    m_marked = m_locked = false;
    m_consistent = true;
    const int fields[2][3] = {{8, 9, 10}, {4, 5, -1}};
    for (int field : fields[m_listKind == 1 ? 1 : 0])
        if (field >= 0)
            fieldText(recordset, field);
    return getStateImage();
}
