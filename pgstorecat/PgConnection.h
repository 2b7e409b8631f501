#pragma once
// With PgResult, the one place that speaks libpq: a connection to the
// server. Values go as parameters, never into the text;
// texts travel as Windows-1252 (the server converts). No libpq type leaves
// this pair of classes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pgstorecat/PgResult.h"
#include "pgstorecat/PgSettings.h"
#include "platform/CString.h"

struct pg_conn;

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
