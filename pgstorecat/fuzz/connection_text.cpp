// Arbitrary bytes as a text that may quote a connection string (a
// message, a setting as given): its passwords masked, and the text read as
// a connection string and compared with itself.
#include <cstddef>
#include <cstdint>

#include "pgstorecat/PgConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const CString masked = PgConnection::maskPasswords(text);
    (void)PgConnection::maskPasswords(masked);
    (void)PgConnection::sameConnection(text, masked);
    CString connection = text;
    CString password;
    CString reason;
    (void)PgConnection::takePassword(connection, password, reason);
    return 0;
}
