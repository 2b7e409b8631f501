/*
 * Owns one libpq result and frees it once, whether it is moved from, replaced or destroyed. A null
 * result is legal throughout: it reads as a failed statement without rows, so the other readers
 * may be called even when ok() is false. value() relies on isNull() for its bounds, which come
 * from rows() and columns().
 */
#include "pgstorecat/PgResult.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <utility>

#include "platform/Cp1252.h"

namespace {
// The type of binary columns, which come hex-encoded.
constexpr unsigned kByteaType = 17;
} // namespace

PgResult::PgResult(pg_result* result) : m_result(result) {}

PgResult::PgResult(PgResult&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}

PgResult& PgResult::operator=(PgResult&& other) noexcept
{
    // Without this test a self-move would free the result and keep the dangling pointer.
    if (this != &other) {
        PQclear(m_result);
        m_result = std::exchange(other.m_result, nullptr);
    }
    return *this;
}

PgResult::~PgResult()
{
    PQclear(m_result);
}

bool PgResult::ok() const
{
    const ExecStatusType status = m_result != nullptr ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int PgResult::rows() const
{
    return m_result != nullptr ? PQntuples(m_result) : 0;
}

int PgResult::columns() const
{
    return m_result != nullptr ? PQnfields(m_result) : 0;
}

bool PgResult::isNull(int row, int column) const
{
    // The bounds come first: a null result has 0 rows, so PQgetisnull is never reached with it.
    return row < 0 || row >= rows() || column < 0 || column >= columns() || PQgetisnull(m_result, row, column) == 1;
}

std::string PgResult::value(int row, int column) const
{
    // NULL, a cell out of range and an empty text all come back empty; only isNull() tells NULL
    // from an empty text.
    if (isNull(row, column))
        return std::string();
    const char* text = PQgetvalue(m_result, row, column);
    const int length = PQgetlength(m_result, row, column);
    // Texts come as UTF-8; each character of the code page comes back.
    if (PQftype(m_result, column) != kByteaType)
        return cp1252::fromUtf8(std::string_view(text, static_cast<size_t>(length)));
    size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (bytes == nullptr)
        return std::string();
    std::string decoded(reinterpret_cast<const char*>(bytes), size);
    // libpq allocated the decoded bytes, so its own function must free them, after the copy.
    PQfreemem(bytes);
    return decoded;
}

int PgResult::changes() const
{
    const char* count = m_result != nullptr ? PQcmdTuples(m_result) : "";
    // The count comes as text: "3" gives 3, and a command without a count gives "" and so 0.
    return count[0] != '\0' ? std::atoi(count) : 0;
}

std::string PgResult::commandTag() const
{
    return m_result != nullptr ? PQcmdStatus(m_result) : "";
}

std::string PgResult::sqlState() const
{
    const char* state = m_result != nullptr ? PQresultErrorField(m_result, PG_DIAG_SQLSTATE) : nullptr;
    return state != nullptr ? state : "";
}

CString PgResult::message() const
{
    if (m_result == nullptr)
        return CString();
    CString text(cp1252::fromUtf8(PQresultErrorMessage(m_result)).c_str());
    text.TrimRight();
    return text;
}
