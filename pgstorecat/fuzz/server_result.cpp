// Arbitrary bytes as the rows a server sends: the first byte picks the
// column count (text and binary columns), the rest are the values, split
// at zero bytes. Every row and column is read back, in and out of bounds.
#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pgstorecat/PgResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int columns = 1 + data[0] % 4;
    PGresult* raw = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    std::vector<PGresAttDesc> attributes(static_cast<size_t>(columns));
    char name[] = "c";
    for (int c = 0; c < columns; ++c) {
        attributes[static_cast<size_t>(c)] = {};
        attributes[static_cast<size_t>(c)].name = name;
        // Odd columns are binary data (hex-encoded on the wire), even ones text.
        attributes[static_cast<size_t>(c)].typid = c % 2 == 1 ? 17 : 25;
        attributes[static_cast<size_t>(c)].typlen = -1;
    }
    PQsetResultAttrs(raw, columns, attributes.data());
    int field = 0;
    size_t start = 1;
    for (size_t i = 1; i <= size; ++i) {
        if (i < size && data[i] != 0)
            continue;
        const int row = field / columns;
        PQsetvalue(raw, row, field % columns, const_cast<char*>(reinterpret_cast<const char*>(data + start)),
                   static_cast<int>(i - start));
        ++field;
        start = i + 1;
    }
    const PgResult result(raw);
    for (int row = -1; row <= result.rows(); ++row)
        for (int column = -1; column <= result.columns(); ++column) {
            result.isNull(row, column);
            result.value(row, column);
        }
    result.changes();
    result.sqlState();
    result.message();
    return 0;
}
