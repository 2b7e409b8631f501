#include "pgstorecat/PgStore.h"

#include <cstdlib>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "pgstorecat/PgStatement.h"
#include "platform/OtherProgramWait.h"

namespace {
// The advisory lock that making and upgrading the tables hold, and the
// first key of the check-outs' locks (plus the table; the id is the
// second key).
const char* const kSchemaLock = "SELECT pg_advisory_xact_lock(7163021)";
constexpr int kCheckOutKey = 7163022;

int code(DWORD value)
{
    return static_cast<int>(value);
}
} // namespace

PgStore::PgStore(PgSettings settings) : m_settings(std::move(settings)) {}

PgStore::~PgStore()
{
    close();
}

void PgStore::useAccount(const CString& name, const CString& user)
{
    if (!name.IsEmpty() && name != m_settings.database) {
        m_settings.database = name;
        close();
    }
    if (!user.IsEmpty() && user != m_settings.user) {
        m_settings.user = user;
        close();
    }
}

int PgStore::mapState(const std::string& sqlState)
{
    if (sqlState == "23505")
        return code(DBError::kHeaderAlreadyStored);
    if (sqlState == "25006")
        return code(DBError::kConnectionReadOnly);
    if (sqlState == "42501")
        return code(DBError::kServerPermissionDenied);
    // Another program's write of the same rows came first.
    if (sqlState == "40001")
        return code(DBError::kChangedByAnotherUser);
    // Another program's write took too long.
    if (sqlState == "40P01" || sqlState == "55P03" || sqlState == "57014")
        return code(DBError::kCommandTimeout);
    if (sqlState.rfind("08", 0) == 0 || sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03")
        return code(DBError::kConnectionClosed);
    // Tables or columns missing or foreign.
    if (sqlState == "42P01" || sqlState == "42703" || sqlState == "42P07" || sqlState == "42804")
        return code(DBError::kWrongTableSchema);
    return 1;
}

int PgStore::mapFailure(PgConnection::Failure failure)
{
    switch (failure) {
    case PgConnection::Failure::Setting: return code(DBError::kServerSettingInvalid);
    case PgConnection::Failure::Unreachable: return code(DBError::kServerUnreachable);
    case PgConnection::Failure::Silent: return code(DBError::kServerNotAnswering);
    case PgConnection::Failure::Refused: return code(DBError::kServerRefused);
    case PgConnection::Failure::Starting: return code(DBError::kServerStarting);
    case PgConnection::Failure::Closed: return code(DBError::kServerClosedConnect);
    case PgConnection::Failure::None: break;
    }
    return code(DBError::kConnectionClosed);
}

bool PgStore::fail(const PgResult& result, StoreErrorState& error) const
{
    if (m_connection.wasSilent())
        return error.fail(code(DBError::kServerNotAnswering), m_connection.lastMessage());
    // The server's words may quote what it was given.
    CString text = PgConnection::maskPasswords(result.message());
    if (text.IsEmpty())
        text = m_connection.lastMessage();
    if (!m_connection.isGood()) {
        if (text.IsEmpty())
            text = "The connection to the database server is lost";
        return error.fail(code(DBError::kConnectionClosed), text);
    }
    int mapped = mapState(result.sqlState());
    // The write of a role whose rights say it may only read.
    if (mapped == code(DBError::kServerPermissionDenied) && m_roleReadOnly)
        mapped = code(DBError::kConnectionReadOnly);
    if (mapped == code(DBError::kChangedByAnotherUser))
        text = "Another program saved the same data set while this one saved it";
    return error.fail(mapped, text.IsEmpty() ? CString("The statement failed") : text);
}

bool PgStore::run(const char* sql, StoreErrorState& error) const
{
    const PgResult result = m_connection.exec(sql);
    return result.ok() || fail(result, error);
}

bool PgStore::connectSession(StoreErrorState& error)
{
    CString text;
    if (!m_connection.connect(m_settings, text))
        return error.fail(mapFailure(m_connection.getFailure()), text);
    // The server ends a statement at the bound the program waits for, and
    // a wait for another program's rows at its own; a shorter one that the
    // session has already (options of the connection string, the role's)
    // stays. On a thread that may not block (the window's) the wait for
    // rows ends at once: the store's tries again wait with the window live.
    const int lockWaitMs = platform::mayBlockOnOtherPrograms() ? kLockTimeoutMs : 1;
    const std::string wait =
        "SELECT set_config(name, CASE WHEN setting::bigint BETWEEN 1 AND bound THEN setting ELSE bound::text END, false)"
        " FROM (VALUES ('lock_timeout', " + std::to_string(lockWaitMs) + "), ('statement_timeout', " +
        std::to_string(m_settings.answerTimeoutMs) + ")) AS bounds(name, bound) JOIN pg_settings USING (name)";
    if (!run(wait.c_str(), error) ||
        (m_sessionReadOnly && !run("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY", error))) {
        m_connection.close();
        return false;
    }
    return true;
}

bool PgStore::open(bool create, StoreErrorState& error)
{
    if (isOpen())
        return true;
    // Lost inside a transaction: the rest of it must not go to a new
    // connection.
    if (m_inTransaction)
        return error.fail(code(DBError::kConnectionClosed),
                          "The connection to the database server was lost during a transaction");
    if (!connectSession(error))
        return false;
    const int version = readVersion(error);
    if (version == 0 && !create) {
        // No tables yet: nothing stored, as a missing local file.
        m_connection.close();
        return false;
    }
    bool ok = version >= 0 && (version >= kSchemaVersion || m_sessionReadOnly || makeTables(error)) &&
              checkMissingTables(error) && readRights();
    if (!ok) {
        m_connection.close();
        return false;
    }
    holdAgain();
    return true;
}

bool PgStore::openReadOnly(StoreErrorState& error)
{
    close();
    m_sessionReadOnly = true;
    if (!connectSession(error))
        return false;
    if (!checkMissingTables(error) || !readRights()) {
        m_connection.close();
        return false;
    }
    holdAgain();
    return true;
}

bool PgStore::tryOut(StoreErrorState& error)
{
    close();
    bool ok = connectSession(error);
    if (ok) {
        const int version = readVersion(error);
        // An older version is the first writer's to upgrade; a newer one no
        // use to this program.
        ok = version == 0 || (version > 0 && (version > kSchemaVersion ? checkMissingTables(error) : readTables(error)));
    }
    close();
    return ok;
}

bool PgStore::readTables(StoreErrorState& error) const
{
    // Rights are checked at the start of a statement, rows or none.
    return run("SELECT 1 FROM DeviceDescriptions, DeviceDescriptionMasks, ViewMasks LIMIT 0", error);
}

void PgStore::close()
{
    rollback();
    m_connection.close();
    m_sessionReadOnly = false;
    m_roleReadOnly = false;
}

bool PgStore::readRights()
{
    // A role that may only read is refused every write by the server; the
    // browser is told beforehand.
    const PgResult result = m_connection.exec(
        "SELECT has_table_privilege('devicedescriptions', 'INSERT') AND has_table_privilege('devicedescriptions', 'UPDATE')"
        " AND has_table_privilege('devicedescriptions', 'DELETE') AND has_table_privilege('viewmasks', 'UPDATE')");
    m_roleReadOnly = !result.ok() || result.value(0, 0) != "t";
    return true;
}

bool PgStore::isReadOnly() const
{
    return isOpen() && (m_sessionReadOnly || m_roleReadOnly);
}

std::unique_ptr<SqlStatement> PgStore::prepare(const char* sql)
{
    return std::make_unique<PgStatement>(*this, sql);
}

bool PgStore::beginWith(const char* sql, StoreErrorState& error)
{
    if (!run(sql, error))
        return false;
    m_inTransaction = true;
    return true;
}

bool PgStore::begin(StoreErrorState& error)
{
    return beginWith("BEGIN ISOLATION LEVEL REPEATABLE READ", error);
}

bool PgStore::beginRead(StoreErrorState& error)
{
    return beginWith("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", error);
}

bool PgStore::commit(StoreErrorState& error)
{
    const PgResult result = m_connection.exec("COMMIT");
    // A transaction that failed answers COMMIT with ROLLBACK.
    const bool ok = result.ok() && result.commandTag() == "COMMIT";
    if (!ok) {
        if (!result.ok())
            fail(result, error);
        else
            error.fail(1, "The transaction was rolled back");
        rollback();
    }
    m_inTransaction = false;
    return ok;
}

void PgStore::rollback()
{
    if (m_connection.isGood() && m_connection.inTransaction())
        m_connection.exec("ROLLBACK");
    m_inTransaction = false;
}

int PgStore::readVersion(StoreErrorState& error) const
{
    // The catalog read as a table: what another program committed since
    // this session last looked up the name is seen.
    const PgResult exists = m_connection.exec(
        "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " WHERE c.relname = 'schemaversion' AND n.nspname = current_schema())");
    if (!exists.ok()) {
        fail(exists, error);
        return -1;
    }
    if (exists.value(0, 0) != "t")
        return 0;
    const PgResult result = m_connection.exec("SELECT MAX(Version) FROM SchemaVersion");
    if (!result.ok()) {
        fail(result, error);
        return -1;
    }
    return std::atoi(result.value(0, 0).c_str());
}

int PgStore::getSchemaVersion() const
{
    StoreErrorState ignored;
    return isOpen() ? readVersion(ignored) : 0;
}

bool PgStore::createTables(StoreErrorState& error)
{
    if (!m_connection.isGood())
        return error.fail(code(DBError::kConnectionClosed), "The database is not open");
    return makeTables(error) && checkMissingTables(error);
}

bool PgStore::makeTables(StoreErrorState& error)
{
    // Each statement sees what was committed before it, so the version read
    // after the lock is the one the program before left (a snapshot of the
    // whole transaction would be older than the lock).
    if (!beginWith("BEGIN ISOLATION LEVEL READ COMMITTED", error))
        return false;
    int version = 0;
    bool ok = run(kSchemaLock, error) && (version = readVersion(error)) >= 0;
    if (ok && version == 0) {
        const std::string schema =
            SqlStore::schema("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY", "BIGINT", "BYTEA") +
            ";CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);"
            "INSERT INTO SchemaVersion (Version) VALUES (" +
            std::to_string(kSchemaVersion) + ")";
        ok = run(schema.c_str(), error);
        version = kSchemaVersion;
    }
    // One transaction: a failed step leaves the tables at their old version.
    for (; ok && version > 0 && version < kSchemaVersion; ++version) {
        ok = run(upgradeStep(version), error);
        const std::string next = "UPDATE SchemaVersion SET Version = " + std::to_string(version + 1);
        ok = ok && run(next.c_str(), error);
    }
    if (!ok || !commit(error)) {
        rollback();
        return false;
    }
    return true;
}

bool PgStore::checkMissingTables(StoreErrorState& error)
{
    if (!m_connection.isGood())
        return error.fail(code(DBError::kConnectionClosed), "The database is not open");
    const int version = readVersion(error);
    if (version < 0)
        return false;
    if (version != kSchemaVersion) {
        CString text;
        text.Format("The database has table version %d, this program knows %d", version, kSchemaVersion);
        return error.fail(code(DBError::kWrongTableSchema), text);
    }
    for (const char* table : kTables) {
        PgStatement s(*this, "SELECT to_regclass(lower(?1)) IS NOT NULL");
        s.bind(1, CString(table));
        if (s.step() != SqlStatement::Step::Row)
            return s.fail(error);
        if (s.getText(0) != "t")
            return error.fail(code(DBError::kWrongTableSchema), CString("Missing table ") + table);
    }
    return true;
}

CString PgStore::getName() const
{
    return isOpen() ? m_connection.describeServer() : PgConnection::describe(m_settings);
}

CString PgStore::getInfo() const
{
    CString text;
    text.Format("PostgreSQL %d, tables version %d", m_connection.serverVersion(), getSchemaVersion());
    return text;
}

CString PgStore::getSupportInfo() const
{
    CString text;
    text.Format("Connection: %s\nServer: %s\nServer version: %d\nTables version: %d\nOpen: %s\nRead-only: %s",
                PgConnection::describe(m_settings).GetString(), m_connection.describeServer().GetString(),
                m_connection.serverVersion(), getSchemaVersion(), isOpen() ? "yes" : "no", isReadOnly() ? "yes" : "no");
    return text;
}

bool PgStore::hold(int table, int id, StoreErrorState& error)
{
    PgStatement s(*this, "SELECT pg_try_advisory_lock(?1, ?2)");
    s.bind(1, kCheckOutKey + table).bind(2, id);
    if (s.step() != SqlStatement::Step::Row)
        return s.fail(error);
    return s.getText(0) == "t";
}

void PgStore::unhold(int table, int id)
{
    PgStatement s(*this, "SELECT pg_advisory_unlock(?1, ?2)");
    s.bind(1, kCheckOutKey + table).bind(2, id);
    s.step();
}

bool PgStore::isHeldElsewhere(int table, int id)
{
    // The locks of every database are listed; the keys are this one's.
    PgStatement s(*this, "SELECT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted"
                         " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"
                         " AND classid = ?1 AND objid = ?2 AND objsubid = 2 AND pid <> pg_backend_pid())");
    s.bind(1, kCheckOutKey + table).bind(2, id);
    return s.step() == SqlStatement::Step::Row && s.getText(0) == "t";
}
