#pragma once
// One statement on the server: the ?n of the shared statements become $n;
// run at the first step, its rows then stepped through.
#include <string>
#include <vector>

#include "dbstorecat/SqlStore.h"
#include "pgstorecat/PgConnection.h"

class PgStore;

class PgStatement : public SqlStatement {
public:
    PgStatement(PgStore& store, const char* sql);

    using SqlStatement::bind;
    SqlStatement& bind(int index, std::int64_t value) override;
    SqlStatement& bind(int index, const CString& text) override;
    SqlStatement& bindBytes(int index, const std::string& bytes) override;
    Step step() override;
    void reset() override;
    int changes() const override;

    bool isNull(int column) const override;
    std::int64_t getInt64(int column) const override;
    CString getText(int column) const override;
    bool fail(StoreErrorState& error) const override;

    // The text with ?n outside quoted literals written $n.
    static std::string numberParameters(const char* sql);

private:
    PgConnection::Param& param(int index);

    PgStore& m_store;
    std::string m_sql;
    std::vector<PgConnection::Param> m_params;
    PgResult m_result;
    bool m_run = false;
    bool m_badIndex = false;
    int m_row = -1;
};
