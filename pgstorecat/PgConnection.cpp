#include "pgstorecat/PgConnection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {
constexpr unsigned kByteaType = 17;
}

PgResult::PgResult(pg_result* result) : m_result(result) {}

PgResult::PgResult(PgResult&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}

PgResult& PgResult::operator=(PgResult&& other) noexcept
{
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
    return row < 0 || row >= rows() || column < 0 || column >= columns() || PQgetisnull(m_result, row, column) == 1;
}

std::string PgResult::value(int row, int column) const
{
    if (isNull(row, column))
        return std::string();
    const char* text = PQgetvalue(m_result, row, column);
    const int length = PQgetlength(m_result, row, column);
    if (PQftype(m_result, column) != kByteaType)
        return std::string(text, static_cast<size_t>(length));
    size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (bytes == nullptr)
        return std::string();
    std::string decoded(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return decoded;
}

int PgResult::changes() const
{
    const char* count = m_result != nullptr ? PQcmdTuples(m_result) : "";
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
    CString text = PQresultErrorMessage(m_result);
    text.TrimRight();
    return text;
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::connect(const PgSettings& settings, CString& text)
{
    close();
    const std::string port = std::to_string(settings.port);
    const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "connect_timeout",
                          "application_name", nullptr};
    const char* values[] = {settings.host.GetString(), port.c_str(), settings.database.GetString(),
                            settings.user.GetString(), settings.password.GetString(), "WIN1252", "10", "Quorla",
                            nullptr};
    // Empty values fall back to libpq's defaults.
    m_conn = PQconnectdbParams(keys, values, 0);
    if (m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK) {
        // The server's notices are not the user's business (nor stderr's).
        PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
        return true;
    }
    text = lastMessage();
    if (text.IsEmpty())
        text = "No connection to the database server";
    close();
    return false;
}

void PgConnection::close()
{
    if (m_conn != nullptr)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool PgConnection::isGood() const
{
    return m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK;
}

bool PgConnection::inTransaction() const
{
    if (m_conn == nullptr)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

int PgConnection::serverVersion() const
{
    return m_conn != nullptr ? PQserverVersion(m_conn) : 0;
}

CString PgConnection::lastMessage() const
{
    if (m_conn == nullptr)
        return CString();
    CString text = PQerrorMessage(m_conn);
    text.TrimRight();
    return text;
}

PgResult PgConnection::exec(const char* sql) const
{
    return PgResult(m_conn != nullptr ? PQexec(m_conn, sql) : nullptr);
}

PgResult PgConnection::execParams(const std::string& sql, const std::vector<Param>& params) const
{
    if (m_conn == nullptr)
        return PgResult();
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& p : params) {
        values.push_back(p.value ? p.value->c_str() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    // Types are left to the server (taken from where each parameter is used).
    return PgResult(PQexecParams(m_conn, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                 lengths.data(), formats.data(), 0));
}
