// Arbitrary bytes as a text that may quote a connection string (a
// message, a setting as given): its passwords masked, and the text read as
// a connection string and compared with itself. A secret that libpq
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
    PgSettings given;
    given.connection = text;
    PgSettings shown;
    shown.connection = masked;
    CString reason;
    if (PgConnection::takeSecrets(given, reason) && PgConnection::takeSecrets(shown, reason))
        for (const PgSecret& secret : kPgSecrets) {
            const CString& value = given.*secret.value;
            if (!value.IsEmpty() && value != platform::MASKED_SECRET_TEXT && shown.*secret.value == value)
                __builtin_trap();
        }
    return 0;
}
