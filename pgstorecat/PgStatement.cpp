/*
 * Collects parameters through bind(), sends them with the text at the first step(), and from then
 * on only moves m_row over the rows already fetched. A value bound after that first step is not
 * sent; reset() must come before the next run, and it drops every parameter. A bad parameter
 * number is remembered by param() and surfaces in step() and fail().
 */
#include "pgstorecat/PgStatement.h"

#include <cstdlib>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "pgstorecat/PgStore.h"

namespace {
// More than any statement of the tables binds.
constexpr int kMaxParams = 64;
} // namespace

PgStatement::PgStatement(PgStore& store, const char* sql) : m_store(store), m_sql(numberParameters(sql)) {}

std::string PgStatement::numberParameters(const char* sql)
{
    std::string out;
    bool quoted = false;
    for (const char* p = sql; *p != '\0'; ++p) {
        // A doubled quote inside a literal flips the flag twice and leaves it as it was. "a = ?1
        // AND b = '?'" becomes "a = $1 AND b = '?'".
        if (*p == '\'')
            quoted = !quoted;
        out += (*p == '?' && !quoted) ? '$' : *p;
    }
    return out;
}

PgConnection::Param& PgStatement::param(int index)
{
    // Takes the value of a bad index so that bind() can still chain; step() then refuses to send
    // anything.
    static PgConnection::Param spare;
    if (index < 1 || index > kMaxParams) {
        m_badIndex = true;
        return spare;
    }
    if (static_cast<int>(m_params.size()) < index)
        m_params.resize(static_cast<size_t>(index));
    return m_params[static_cast<size_t>(index - 1)];
}

SqlStatement& PgStatement::bind(int index, std::int64_t value)
{
    param(index) = {std::to_string(value), false};
    return *this;
}

SqlStatement& PgStatement::bind(int index, const CString& text)
{
    param(index) = {std::string(text.GetString(), static_cast<size_t>(text.GetLength())), false};
    return *this;
}

SqlStatement& PgStatement::bindBytes(int index, const std::string& bytes)
{
    param(index) = {bytes, true};
    return *this;
}

SqlStatement::Step PgStatement::step()
{
    if (m_badIndex)
        return Step::Failed;
    if (!m_run) {
        // Set before the call, so a statement that failed is not sent again by another step().
        m_run = true;
        m_result = m_store.connection().execParams(m_sql, m_params);
        m_row = -1;
    }
    if (!m_result.ok())
        return Step::Failed;
    // From -1, two rows give Row at 0 and 1, then Done at 2.
    return ++m_row < m_result.rows() ? Step::Row : Step::Done;
}

void PgStatement::reset()
{
    m_params.clear();
    m_result = PgResult();
    m_run = false;
    m_badIndex = false;
    m_row = -1;
}

int PgStatement::changes() const
{
    return m_result.changes();
}

bool PgStatement::isNull(int column) const
{
    return m_result.isNull(m_row, column);
}

std::int64_t PgStatement::getInt64(int column) const
{
    const std::string text = m_result.value(m_row, column);
    // NULL, or no current row, gives an empty text and so 0.
    return std::strtoll(text.c_str(), nullptr, 10);
}

CString PgStatement::getText(int column) const
{
    const std::string bytes = m_result.value(m_row, column);
    return bytes.empty() ? CString() : CString(bytes.data(), static_cast<int>(bytes.size()));
}

bool PgStatement::fail(StoreErrorState& error) const
{
    if (m_badIndex)
        return error.fail(1, "A parameter number out of range");
    return m_store.fail(m_result, error);
}
