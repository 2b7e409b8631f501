// Opens arbitrary bytes as the local database file and walks both lists
// over it: counts, rows, cells, states and the browser's recordsets; a file
// found damaged is walked again opened read-only, as a user may choose.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/BrowserRowState.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/ViewMaskMainList.h"

namespace {
// Reads a list in the two ways the browser does: row by row through the list's calls, and as a
// recordset. The row calls stop after 16 rows, which bounds the work for a file with many; the
// recordset is read to its end. A null recordset is skipped.
void walk(PersistenceList& list, int kind)
{
    const int rows = list.getRowCount();
    for (int row = 0; row < rows && row < 16; ++row) {
        CString text;
        int image = 0;
        for (int column = 0; column < list.getColumnCount(); ++column)
            list.getCellText(column, row, text);
        list.getStateImage(0, row, image);
        list.isRowLocked(row);
    }
    if (RecordsetInterface* recordset = list.fillRecordset()) {
        BrowserRowState state(kind);
        for (bool more = recordset->moveFirst(); more; more = recordset->moveNext())
            for (int field = 0; field < recordset->getFieldCount(); ++field)
                state.fieldText(*recordset, field);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = "/tmp/quorla_fuzz_database_" + std::to_string(::getpid()) + ".db";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    installPersistenceFactory(new SqlitePersistenceFactory(path));
    for (int pass = 0; pass < 2; ++pass) {
        // Both lists are made anew in each pass, so no row fetched before the reconnect is carried
        // over.
        DDMainList descriptions;
        walk(descriptions, 0);
        ViewMaskMainList masks;
        walk(masks, 1);
        DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
        // The second pass is reached only when the first ended with the damage error.
        if (pass == 1 || connection->getErrorCode() != DBError::kDatabaseDamaged)
            break;
        connection->resetError();
        connection->connect("", "", "", true, true);
    }
    // Comes before the removal, so the persistence is released while its file still exists.
    releasePersistence();
    std::remove(path.c_str());
    return 0;
}
