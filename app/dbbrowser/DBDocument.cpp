#include "app/dbbrowser/DBDocument.h"

#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DBConnectionMgmt.h"

CString CDBDocument::getTitle() const
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    CString title = connection->getDatabaseName();
    if (connection->isReadOnly()) {
        CString readOnly;
        ResourceMgmt::loadString(readOnly, kReadOnlyText);
        return title + " {" + readOnly + "}";
    }
    return m_titleMark ? title + " *" : title;
}
