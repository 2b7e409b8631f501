/*
 * Keeps the tables in one SQLite file and the holds on data sets in a second file beside it. A
 * writable open runs in a fixed order: file made owner-only, connection opened, contents checked,
 * tables made or upgraded, schema verified; a failure after connecting closes the connection
 * again. SQLite's result codes pass through mapResult, so callers see DBError codes. Holds are
 * byte locks on the check-out file and do not depend on the database connection, so they outlast
 * close() and end when unheld or when the store is destroyed.
 */
#include "dbstorecat/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "dbstorecat/SqliteStatement.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/Folders.h"
#include "platform/OtherProgramWait.h"

namespace {
// Empty when there is no user data folder; openWith then refuses with an error.
std::string defaultPath()
{
    const std::string folder = platform::userDataFolder();
    return folder.empty() ? std::string() : folder + "/" + SqliteStore::kFileName;
}

// SQLite gives its journals the file's mode, so an owner-only file keeps
// them owner-only too; made here, the umask has no say.
bool makeOwnerOnly(const std::string& path, bool exists)
{
    // An existing file only loses the rights of group and others: 0644 & 0700 gives 0600. A file
    // of another user is left alone, as its mode cannot be changed from here.
    if (exists) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return true; // SQLite says what is wrong with it
        return (st.st_mode & 077) == 0 || st.st_uid != ::geteuid() || ::chmod(path.c_str(), st.st_mode & 0700) == 0;
    }
    // O_EXCL makes sure the file is created here or not at all. EEXIST counts as success: another
    // program made it since the caller looked.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, platform::kOwnerOnlyFileMode);
    if (fd < 0)
        return errno == EEXIST;
    const bool ok = ::fchmod(fd, platform::kOwnerOnlyFileMode) == 0;
    return ::close(fd) == 0 && ok;
}

// The journals first: a database moved aside without them leaves a hot
// journal that a new file of the same name would take as its own.
const char* const kJournalEndings[] = {"-journal", "-wal", "-shm", ""};
} // namespace

SqliteStore::SqliteStore(std::string path) : m_path(path.empty() ? defaultPath() : std::move(path)) {}

SqliteStore::~SqliteStore()
{
    close();
    // Closing the descriptor drops the byte locks, and with them the holds this store still has.
    if (m_checkOutFile >= 0)
        ::close(m_checkOutFile);
}

std::unique_ptr<SqlStatement> SqliteStore::prepare(const char* sql)
{
    return std::make_unique<SqliteStatement>(m_db, sql);
}

CString SqliteStore::getInfo() const
{
    CString text;
    text.Format("SQLite %s, tables version %d", sqlite3_libversion(), getUserVersion());
    return text;
}

CString SqliteStore::getSupportInfo() const
{
    CString text;
    text.Format("Database file: %s\nSQLite library: %s\nTables version: %d\nOpen: %s\nRead-only: %s",
                m_path.c_str(), sqlite3_libversion(), getUserVersion(), isOpen() ? "yes" : "no",
                isReadOnly() ? "yes" : "no");
    return text;
}

int SqliteStore::mapResult(int sqliteResult)
{
    // The low byte is the primary code, the rest a refinement: 2067 (SQLITE_CONSTRAINT_UNIQUE) &
    // 0xFF is 19, SQLITE_CONSTRAINT. The full value is compared inside that case so that only a
    // duplicate key reads as already stored; other constraint failures, such as a foreign key,
    // give 1.
    switch (sqliteResult & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (sqliteResult == SQLITE_CONSTRAINT_UNIQUE || sqliteResult == SQLITE_CONSTRAINT_PRIMARYKEY)
            return static_cast<int>(DBError::kHeaderAlreadyStored);
        return 1;
    case SQLITE_READONLY: return static_cast<int>(DBError::kConnectionReadOnly);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return static_cast<int>(DBError::kCommandTimeout);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return static_cast<int>(DBError::kDatabaseDamaged);
    case SQLITE_SCHEMA: return static_cast<int>(DBError::kWrongTableSchema);
    default: return 1;
    }
}

// Must run before the connection is closed or used again, because the message is taken from it.
// Without a connection the text comes from the code alone. Damage gets a text that names the file.
bool SqliteStore::fail(int sqliteResult, StoreErrorState& error) const
{
    CString text = m_db != nullptr ? CString(sqlite3_errmsg(m_db)) : CString(sqlite3_errstr(sqliteResult));
    if (text.IsEmpty())
        text = sqlite3_errstr(sqliteResult);
    if (mapResult(sqliteResult) == static_cast<int>(DBError::kDatabaseDamaged))
        return damaged(text, error);
    return error.fail(mapResult(sqliteResult), text);
}

bool SqliteStore::damaged(const CString& why, StoreErrorState& error) const
{
    CString text;
    text.Format("The database file %s is damaged (%s). It is left as it is.", m_path.c_str(), why.GetString());
    return error.fail(static_cast<int>(DBError::kDatabaseDamaged), text);
}

bool SqliteStore::checkIntact(StoreErrorState& error)
{
    // Reads every page once: a cut or overwritten file shows here, before
    // anything is written into it.
    sqlite3_stmt* statement = nullptr;
    // The argument 1 stops at the first problem found. An intact file gives the single row "ok";
    // another text is the problem itself and goes into the error message.
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    CString verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        return fail(rc, error);
    return verdict == "ok" || damaged(verdict, error);
}

bool SqliteStore::exec(const char* sql, StoreErrorState& error)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || fail(rc, error);
}

bool SqliteStore::openWith(int flags, StoreErrorState& error)
{
    if (m_path.empty())
        return error.fail(1, "No user data folder for the database file");
    // Local files only: no URI names, no shared cache.
    const int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                                   nullptr);
    // SQLite can hand out a connection even when opening fails. It holds the message, so fail()
    // reads it first and close() then releases it.
    if (rc != SQLITE_OK) {
        fail(rc, error);
        close();
        return false;
    }
    // Without extended codes mapResult could not tell a duplicate key from other constraint
    // failures.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &SqliteStore::onBusy, this);
    // SQLite keeps this setting per connection, so each new one needs it.
    if (!exec("PRAGMA foreign_keys = ON", error)) {
        close();
        return false;
    }
    return true;
}

// SQLite calls this while a lock is taken, with the number of earlier calls for the same wait; 0
// gives up with SQLITE_BUSY, 1 tries again. With a timeout of 50 ms, counts 0 to 4 sleep 10 ms
// each and count 5 gives up. Where the thread may not block it gives up at once, and the wait is
// left to the retries of SqlStore.
int SqliteStore::onBusy(void* store, int count)
{
    constexpr int kStepMs = 10;
    if (!platform::mayBlockOnOtherPrograms()
        || static_cast<long long>(count) * kStepMs >= static_cast<SqliteStore*>(store)->m_busyTimeoutMs)
        return 0;
    sqlite3_sleep(kStepMs);
    return 1;
}

// An open connection is kept as it is, even a read-only one, so a caller who needs write access
// closes first.
bool SqliteStore::open(bool create, StoreErrorState& error)
{
    if (m_db != nullptr)
        return true;
    struct stat info {};
    const bool exists = !m_path.empty() && ::stat(m_path.c_str(), &info) == 0;
    if (!create && !exists)
        return false;
    if (!exists) {
        const std::size_t slash = m_path.rfind('/');
        if (slash != std::string::npos && slash > 0)
            platform::makeFolders(m_path.substr(0, slash));
    }
    if (!makeOwnerOnly(m_path, exists))
        return error.fail(1, CString("Cannot make the database file ") + m_path.c_str() + " owner-only");
    if (!openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error))
        return false;
    // exists was read before makeOwnerOnly created the file. A new file is empty, which SQLite
    // takes as an empty database, so there is nothing to check.
    if (exists && !checkIntact(error)) {
        close();
        return false;
    }
    // SQLite falls back to a read-only connection when the file cannot be written. Tables are not
    // upgraded then, and checkMissingTables refuses an old version.
    if (!isReadOnly() && getUserVersion() < kSchemaVersion && !makeTables(error)) {
        close();
        return false;
    }
    if (!checkMissingTables(error)) {
        close();
        return false;
    }
    return true;
}

// Skips the check of the contents, so that a damaged file can still be opened for what is
// readable. A missing file is an error here, as no create flag is given.
bool SqliteStore::openReadOnly(StoreErrorState& error)
{
    close();
    if (!openWith(SQLITE_OPEN_READONLY, error))
        return false;
    // A file cut short is read as far as it goes; nothing is written
    // through this connection.
    if (!exec("PRAGMA writable_schema = ON", error)) {
        close();
        return false;
    }
    if (!checkMissingTables(error)) {
        // Tables that cannot even be read are told as damage.
        StoreErrorState probe;
        // An unreadable file reports version 0 and would be told as a wrong schema; the probe
        // replaces that error only when the file proves damaged.
        if (!checkIntact(probe) && probe.getCode() == static_cast<int>(DBError::kDatabaseDamaged))
            error = probe;
        close();
        return false;
    }
    return true;
}

bool SqliteStore::moveAside(StoreErrorState& error)
{
    close();
    if (m_path.empty())
        return error.fail(1, "No user data folder for the database file");
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The endings are added after the new name, so the journals still match the moved database.
    const std::string aside = m_path + ".damaged-" + stamp;
    // Every name taken first, so that nothing moves when one is; the rename
    // itself never replaces a file that came in between.
    for (const char* ending : kJournalEndings) {
        struct stat st {};
        if (::lstat((aside + ending).c_str(), &st) == 0)
            return error.fail(1, CString("The file ") + (aside + ending).c_str() + " is there already");
    }
    // The database itself has the empty ending and goes last. ENOENT is passed over because the
    // journals often do not exist.
    for (const char* ending : kJournalEndings) {
        const std::string from = m_path + ending;
        const int e = platform::renameNoReplace(from, aside + ending);
        if (e != 0 && e != ENOENT) {
            CString text;
            text.Format("Cannot rename %s: %s", from.c_str(), std::strerror(e));
            return error.fail(1, text);
        }
    }
    return open(true, error);
}

// May be called at any time, also when nothing is open. With sqlite3_close_v2 a statement still
// alive keeps the connection until it is finalised. The check-out file is left open on purpose of
// the holds.
void SqliteStore::close()
{
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteStore::isReadOnly() const
{
    return m_db != nullptr && sqlite3_db_readonly(m_db, "main") == 1;
}

// 0 stands for a new file, a closed store and a failed read alike, so it alone does not prove that
// the file is empty.
int SqliteStore::getUserVersion() const
{
    if (m_db == nullptr)
        return 0;
    sqlite3_stmt* statement = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

bool SqliteStore::createTables(StoreErrorState& error)
{
    if (m_db == nullptr)
        return error.fail(static_cast<int>(DBError::kConnectionClosed), "The database is not open");
    return makeTables(error) && checkMissingTables(error);
}

bool SqliteStore::makeTables(StoreErrorState& error)
{
    if (!begin(error))
        return false;
    // Another program may have made or upgraded them while this one waited
    // for the lock: the version is read under it. One transaction: a failed
    // step leaves the file at its old version.
    int version = getUserVersion();
    bool ok = true;
    if (version == 0) {
        ok = exec(schema("INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER", "BLOB").c_str(), error) &&
             setUserVersion(kSchemaVersion, error);
        version = kSchemaVersion;
    }
    // A file at version 1 runs step 1 and becomes 2, then step 2 and becomes 3. Tables just
    // created are at the current version and skip the loop, as do newer ones, which
    // checkMissingTables then refuses.
    for (; ok && version > 0 && version < kSchemaVersion; ++version)
        ok = exec(upgradeStep(version), error) && setUserVersion(version + 1, error);
    if (!ok) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SqliteStore::setUserVersion(int version, StoreErrorState& error)
{
    // A pragma takes no bound value; the text is a number of ours.
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    return exec(sql.c_str(), error);
}

// Demands the exact version, so a file written by a newer program is refused as well. A lookup
// that cannot be prepared or run counts as a missing table.
bool SqliteStore::checkMissingTables(StoreErrorState& error)
{
    if (m_db == nullptr)
        return error.fail(static_cast<int>(DBError::kConnectionClosed), "The database is not open");
    const int version = getUserVersion();
    if (version != kSchemaVersion) {
        CString text;
        text.Format("The database file has table version %d, this program knows %d", version, kSchemaVersion);
        return error.fail(static_cast<int>(DBError::kWrongTableSchema), text);
    }
    for (const char* table : kTables) {
        sqlite3_stmt* statement = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
            found = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
        if (!found)
            return error.fail(static_cast<int>(DBError::kWrongTableSchema), CString("Missing table ") + table);
    }
    return true;
}

bool SqliteStore::begin(StoreErrorState& error)
{
    // IMMEDIATE takes the write lock at the start. A busy database is thus noticed here, before
    // any change, and not at the first write in the middle of the work.
    return exec("BEGIN IMMEDIATE", error);
}

bool SqliteStore::beginRead(StoreErrorState& error)
{
    // The first read takes the file's shared lock for the whole transaction.
    return exec("BEGIN DEFERRED", error);
}

bool SqliteStore::commit(StoreErrorState& error)
{
    if (exec("COMMIT", error))
        return true;
    // A COMMIT refused as busy leaves the transaction open; without the rollback the next BEGIN
    // would fail.
    rollback();
    return false;
}

void SqliteStore::rollback()
{
    // Some errors make SQLite roll back by itself. Autocommit is then on again, and a second
    // ROLLBACK would only fail.
    if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {
// One byte of the check-out file per data set: the tables alternate.
off_t checkOutByte(int table, int id)
{
    // For id 5, table 0 gives byte 10 and table 1 gives byte 11; id 6 starts at 12. Table numbers
    // one apart therefore never share a byte.
    return static_cast<off_t>(id) * 2 + table;
}

struct flock checkOutLock(short type, int table, int id)
{
    // The braces also zero l_pid, which the F_OFD commands require.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = checkOutByte(table, id);
    lock.l_len = 1;
    return lock;
}
} // namespace

// Opened once and kept until the store is destroyed, since closing it would drop its locks. With
// create false, a missing file leaves the descriptor negative and a later call tries again.
bool SqliteStore::openCheckOutFile(bool create)
{
    if (m_checkOutFile >= 0)
        return true;
    if (m_path.empty())
        return false;
    const std::string path = m_path + kCheckOutSuffix;
    m_checkOutFile = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    return m_checkOutFile >= 0;
}

bool SqliteStore::hold(int table, int id, StoreErrorState& error)
{
    if (!openCheckOutFile(true))
        return error.fail(1, CString("The check-out file cannot be opened: ") + std::strerror(errno));
    // A lock of the open file, not of the process: another store of this
    // process is another holder, and the lock goes with the last close.
    struct flock lock = checkOutLock(F_WRLCK, table, id);
    // SETLK does not wait. Locking a byte this store already holds succeeds again, so repeated
    // holds are not counted here, and one unhold releases the byte.
    if (::fcntl(m_checkOutFile, F_OFD_SETLK, &lock) == 0)
        return true;
    // Another holder is an ordinary answer: false with no error set, as SqlStore expects.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    return error.fail(1, CString("The check-out cannot be taken: ") + std::strerror(errno));
}

void SqliteStore::unhold(int table, int id)
{
    if (m_checkOutFile < 0)
        return;
    struct flock lock = checkOutLock(F_UNLCK, table, id);
    ::fcntl(m_checkOutFile, F_OFD_SETLK, &lock);
}

bool SqliteStore::isHeldElsewhere(int table, int id)
{
    // Without a check-out file nobody can hold anything, and a mere question should not create it.
    if (!openCheckOutFile(false))
        return false;
    struct flock lock = checkOutLock(F_WRLCK, table, id);
    // GETLK takes no lock; it reports one that would conflict, or sets l_type to F_UNLCK when the
    // byte is free. This store's own lock does not conflict, so only other holders show.
    return ::fcntl(m_checkOutFile, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}
