#pragma once
// Where the server's database is and who connects to it.
#include "platform/CString.h"

struct PgSettings {
    CString database;
    // A host name, or the folder of the server's Unix socket (starts with /).
    CString host;
    int port = 5432;
    CString user;
    CString password;
};
