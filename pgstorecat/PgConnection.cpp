#include "pgstorecat/PgConnection.h"

#include <libpq-fe.h>

#include <string>
#include <utility>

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
