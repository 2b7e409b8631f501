// Arbitrary bytes as a text that may quote a connection string (a
// message, a setting as given): its passwords masked, and the text read as
// a connection string and compared with itself. The password that libpq
// reads from the text is never the one it reads from the masked text.
#include <cstddef>
#include <cstdint>

#include "pgstorecat/PgConnection.h"
#include "platform/DataProtection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const CString masked = PgConnection::maskPasswords(text);
    (void)PgConnection::maskPasswords(masked);
    (void)PgConnection::sameConnection(text, masked);
    CString connection = text;
    CString password;
    CString reason;
    if (PgConnection::takePassword(connection, password, reason) && !password.IsEmpty() &&
        password != platform::MASKED_SECRET_TEXT) {
        CString shown = masked;
        CString left;
        if (PgConnection::takePassword(shown, left, reason) && left == password)
            __builtin_trap();
    }
    return 0;
}
