#include "dbinterfacecat/DBInterfaceSeams.h"

#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbinterfacecat/TableRequest.h"

const seams::Table& dbInterfaceSeams()
{
    static const seams::Table table = {
        {"dbinterfacecat: persistence factory (installPersistenceFactory)",
         [] { return getPersistenceFactory() != nullptr; }},
        {"dbinterfacecat: database interface (installDatabaseInterface, by the factory)",
         [] { return getDatabaseInterface() != nullptr; }},
        {"dbinterfacecat: family-code lookup (DeviceDescRequest::setFamilyCodeLookup)",
         DeviceDescRequest::isFamilyCodeLookupInstalled},
    };
    return table;
}
