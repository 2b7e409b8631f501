#include "dlms/client/DLMS_ClientSeams.h"

#include "dlms/client/UserLog.h"

const seams::Table& dlmsClientSeams()
{
    static const seams::Table table = {
        {"dlms/client: user-log writer (setUserLogWriter)", isUserLogWriterInstalled},
    };
    return table;
}
