#pragma once
// The result of one statement on the server: its rows read back as
// Windows-1252 texts and bytes, every access checked against the result's
// bounds.
#include <string>

#include "platform/CString.h"

struct pg_result;

class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result);
    PgResult(PgResult&&) noexcept;
    PgResult& operator=(PgResult&&) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult();

    // The statement ran (with or without rows).
    bool ok() const;
    int rows() const;
    int columns() const;
    bool isNull(int row, int column) const;
    // The value: a text in Windows-1252, a binary column decoded.
    std::string value(int row, int column) const;
    // Rows changed, and the command's tag ("COMMIT", "ROLLBACK" ...).
    int changes() const;
    std::string commandTag() const;
    // The five-character SQLSTATE ("" without one) and the server's text.
    std::string sqlState() const;
    CString message() const;

private:
    pg_result* m_result = nullptr;
};
