/*
 * Gives the optional database operations a default that writes one information line to the
 * database manager's tracer and reports failure. A back end that overrides an operation replaces
 * the trace together with the result. The number each operation passes is fixed and distinct, so
 * it identifies the operation in the trace rather than a position in the source.
 */
#include "dbinterfacecat/DatabaseInterface.h"

#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/TableRequest.h"

void DatabaseInterface::traceDefault(const CString& text, int line)
{
    DBInterfaceMgmt::getInstance()->getTracer()->traceInfo(text, kTraceSource, line);
}

bool DatabaseInterface::connect(const CString& name, const CString& user, const CString& group, bool openReadOnly,
                                bool skipTablesMaintenance)
{
    CString text;
    // The format takes plain character pointers for %s and integers for %i, hence GetString and
    // the 1 or 0 for the flags: openReadOnly true is traced as 'OpenReadOnly'=1.
    text.Format("[DatabaseInterface] Connect database ('Name'=%s, 'User'=%s, 'Group'=%s, 'OpenReadOnly'=%i, "
                "'SkipTablesMaintenance'=%i)",
                name.GetString(), user.GetString(), group.GetString(), openReadOnly ? 1 : 0,
                skipTablesMaintenance ? 1 : 0);
    traceDefault(text, 1);
    return false;
}

bool DatabaseInterface::disconnect()
{
    traceDefault("[DatabaseInterface] Disconnect database", 2);
    return false;
}

int DatabaseInterface::getSystemDatabaseList()
{
    traceDefault("[DatabaseInterface] Get system dababase list", 3);
    // This operation answers with an int, so 0 takes the place of false.
    return 0;
}

bool DatabaseInterface::createTables()
{
    traceDefault("[DatabaseInterface] Create tables", 4);
    return false;
}

bool DatabaseInterface::resynchronize(BYTE selection, BYTE mode)
{
    CString text;
    // The casts make the bytes print as numbers: selection 2 and mode 1 give 'Selection'=2,
    // 'Mode'=1.
    text.Format("[DatabaseInterface] Resynchronize database ('Selection'=%i, 'Mode'=%i)", static_cast<int>(selection),
                static_cast<int>(mode));
    traceDefault(text, 5);
    return false;
}

bool DatabaseInterface::selectAll(RecordsetInterface**, const TableRequest& request)
{
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so every
    // request that is not a DeviceDescRequest is traced as a ViewMaskRequest. The recordset
    // pointer is not written, so a caller must go by the result before using it.
    traceDefault(dynamic_cast<const DeviceDescRequest*>(&request) != nullptr
                     ? "[DatabaseInterface] select all ('DeviceDescRequest')"
                     : "[DatabaseInterface] select all ('ViewMaskRequest')",
                 6);
    return false;
}

bool DatabaseInterface::updateDataFrom40To41()
{
    traceDefault("[DatabaseInterface] Update database data from version 4.0 to 4.1", 7);
    return false;
}

bool DatabaseInterface::checkMissingTables()
{
    traceDefault("[DatabaseInterface] Missing tables check", 8);
    return false;
}

bool DatabaseInterface::checkTablesExtension()
{
    traceDefault("[DatabaseInterface] Tables extension check", 9);
    return false;
}

bool DatabaseInterface::extendTables()
{
    traceDefault("[DatabaseInterface] Extend tables", 10);
    return false;
}

bool DatabaseInterface::identifyOracleConnection()
{
    traceDefault("[DatabaseInterface] Identify Oracle database connection", 11);
    return false;
}

void DatabaseInterface::traceError(const CString& text)
{
    // Goes to the tracer's error operation, while the defaults above use the information one.
    DBInterfaceMgmt::getInstance()->getTracer()->traceError(text, kTraceSource, 12);
}
