#pragma once
// The one place that speaks libpq: a connection to the server and the
// result of one statement. Values go as parameters, never into the text;
// texts travel as Windows-1252 (the server converts). No libpq type leaves
// this pair of classes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CString.h"

struct pg_conn;
struct pg_result;

// Where the database is and who connects.
struct PgSettings {
    CString database;
    // A host name, or the folder of the server's Unix socket (starts with /).
    CString host;
    int port = 5432;
    CString user;
    CString password;
};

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
    // The value's bytes; binary columns are decoded.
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

class PgConnection {
public:
    // A parameter: text or bytes, or null.
    struct Param {
        std::optional<std::string> value;
        bool binary = false;
    };

    PgConnection() = default;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection();

    // False with the reason in text.
    bool connect(const PgSettings& settings, CString& text);
    void close();
    // Connected and the connection still good.
    bool isGood() const;
    bool inTransaction() const;
    int serverVersion() const;
    CString lastMessage() const;

    // Statements without parameters (several in one text are allowed).
    PgResult exec(const char* sql) const;
    // One statement; its parameters written $1, $2 ...
    PgResult execParams(const std::string& sql, const std::vector<Param>& params) const;

private:
    pg_conn* m_conn = nullptr;
};
