/*
 * Holds the database schema with its upgrade steps, repeats operations that meet a busy database,
 * and counts the check-outs this program holds. The entries in m_checkOuts tie the check-out
 * methods together: the first take of a row calls hold, the last give-back calls unhold, and
 * holdAgain goes through them after a lost connection. Reads and writes share whileBusy, which may
 * run an operation several times and so needs one that can start again from its beginning.
 */
#include "dbstorecat/SqlStore.h"

#include "dbinterfacecat/DBError.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <iterator>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "dbstorecat/DataSetRows.h"
#include "platform/OtherProgramWait.h"
#include "platform/User.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "views/dialogs/MessageBoxA.h"

namespace {
// The tables of the current version; {id}, {time} and {bytes} are the back
// end's words for a generated key, a 64-bit time and binary data, {holders}
// the columns both tables share.
const char* const kSchema =
    "CREATE TABLE DeviceDescriptions ("
    " DeviceDescID {id},"
    " DeviceDescName TEXT NOT NULL UNIQUE,"
    " Type INTEGER NOT NULL DEFAULT 0,"
    " LogicalModelID TEXT NOT NULL DEFAULT '',"
    " UpdateVersion INTEGER NOT NULL DEFAULT 0,"
    " CreationTime {time} NOT NULL DEFAULT 0,"
    " CreatorName TEXT NOT NULL DEFAULT '',"
    " ModificationTime {time} NOT NULL DEFAULT 0,"
    " ModificatorName TEXT NOT NULL DEFAULT '',"
    " LockLevel INTEGER NOT NULL DEFAULT 0,"
    " IsReadOnly INTEGER NOT NULL DEFAULT 0,"
    " IsConsistent INTEGER NOT NULL DEFAULT 1,"
    " IsArticle INTEGER NOT NULL DEFAULT 0,"
    " IsTemplate INTEGER NOT NULL DEFAULT 0,"
    " TreeType TEXT NOT NULL DEFAULT '',"
    " OrderFlag INTEGER NOT NULL DEFAULT 0,"
    " SoftwareVersion TEXT NOT NULL DEFAULT '',"
    " MeterType TEXT NOT NULL DEFAULT '',"
    " Firmware TEXT NOT NULL DEFAULT '',"
    " CuType TEXT NOT NULL DEFAULT '',"
    " CuFirmware TEXT NOT NULL DEFAULT '',"
    " Country INTEGER NOT NULL DEFAULT 0,"
    " SecondaryVoltage TEXT NOT NULL DEFAULT '',"
    " SecondaryCurrent TEXT NOT NULL DEFAULT '',"
    " OwnerMarkLabel TEXT NOT NULL DEFAULT '',"
    " DeviceSeries INTEGER NOT NULL DEFAULT -1,"
    " CheckedOut INTEGER NOT NULL DEFAULT 0,"
    " Body {bytes}{holders});"
    "CREATE TABLE DeviceDescriptionMasks ("
    " DeviceDescID INTEGER NOT NULL REFERENCES DeviceDescriptions(DeviceDescID) ON DELETE CASCADE,"
    " Layer INTEGER NOT NULL,"
    " MaskName TEXT NOT NULL,"
    " PRIMARY KEY (DeviceDescID, Layer));"
    "CREATE INDEX DeviceDescriptionMasksByName ON DeviceDescriptionMasks(MaskName);"
    "CREATE INDEX DeviceDescriptionsByTime ON DeviceDescriptions(ModificationTime);"
    "CREATE TABLE ViewMasks ("
    " ViewMaskID {id},"
    " ViewMaskName TEXT NOT NULL UNIQUE,"
    " Type INTEGER NOT NULL DEFAULT 0,"
    " Generation INTEGER NOT NULL DEFAULT 0,"
    " LockLevel INTEGER NOT NULL DEFAULT 0,"
    " RootViewModel TEXT NOT NULL DEFAULT '',"
    " CheckedOut INTEGER NOT NULL DEFAULT 0,"
    " Body {bytes}{holders});"
    "CREATE INDEX ViewMasksByModel ON ViewMasks(RootViewModel);";

// What both tables have had since version 3: the version a save must
// find, and who holds a check-out or a lock.
const char* const kHolderColumns[] = {"RowVersion INTEGER NOT NULL DEFAULT 1", "CheckOutUser TEXT NOT NULL DEFAULT ''",
                                      "CheckOutMachine TEXT NOT NULL DEFAULT ''", "LockUser TEXT NOT NULL DEFAULT ''",
                                      "LockMachine TEXT NOT NULL DEFAULT ''"};

std::string holderColumns()
{
    std::string text;
    for (const char* column : kHolderColumns)
        text += std::string(", ") + column;
    return text;
}

// Step n takes tables of version n to version n + 1.
const std::string* upgrades()
{
    static const std::string steps[] = {
        // The description's own Locked flag, which the row's lock level does
        // not carry (a locked description is still written by its import).
        "ALTER TABLE DeviceDescriptions ADD COLUMN IsReadOnly INTEGER NOT NULL DEFAULT 0",
        // Several programs on one database.
        [] {
            // Ten ALTER statements, five columns for each of two tables, joined by semicolons. New
            // databases take the same array through the schema. A column added to it later would
            // not reach tables already at version 3; that needs a step of its own.
            std::string text;
            for (const char* table : {"DeviceDescriptions", "ViewMasks"})
                for (const char* column : kHolderColumns)
                    text += std::string(text.empty() ? "" : ";") + "ALTER TABLE " + table + " ADD COLUMN " + column;
            return text;
        }(),
    };
    // Two steps lead from version 1 to 3, so a step added here has to raise kSchemaVersion with
    // it.
    static_assert(std::size(steps) == SqlStore::kSchemaVersion - 1);
    return steps;
}
} // namespace

bool SqlStore::moveAside(StoreErrorState& error)
{
    return error.fail(static_cast<int>(DBError::kFunctionNotSupported), "Only a database file can be set aside");
}

// Whole seconds, so two saves within one second can carry the same time; RowVersion is what tells
// them apart.
std::int64_t SqlStore::now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string SqlStore::schema(const char* id, const char* time, const char* bytes)
{
    std::string text = kSchema;
    const std::string holders = holderColumns();
    const std::pair<const char*, const char*> words[] = {
        {"{id}", id}, {"{time}", time}, {"{bytes}", bytes}, {"{holders}", holders.c_str()}};
    // Replaces each token until none is left, so a word must not contain its own token or the loop
    // would not end. With BLOB for bytes, Body {bytes}{holders} becomes Body BLOB, RowVersion
    // INTEGER and so on.
    for (const auto& [token, word] : words)
        for (std::size_t at; (at = text.find(token)) != std::string::npos;)
            text.replace(at, std::strlen(token), word);
    return text;
}

const char* SqlStore::upgradeStep(int version)
{
    // Version 1 gives the first step and 2 the second; 0, the current version and newer ones give
    // null. The text is in a static array, so the pointer stays good.
    return version >= 1 && version < kSchemaVersion ? upgrades()[version - 1].c_str() : nullptr;
}

bool SqlStore::repeatWhileBusy(StoreErrorState& error, const std::function<bool()>& write)
{
    return whileBusy(error, write, true);
}

bool SqlStore::readWhileBusy(StoreErrorState& error, const std::function<bool()>& read)
{
    return whileBusy(error, read, false);
}

bool SqlStore::whileBusy(StoreErrorState& error, const std::function<bool()>& operation, bool writes)
{
    // A nested call runs its operation once without waiting. Only the outermost call waits, and it
    // repeats its operation as a whole.
    if (m_triesUnderWay > 0)
        return operation();
    // Counts down on every way out, an exception included; a count left above 0 would switch off
    // the waiting for later calls.
    struct UnderWay {
        int& count;
        explicit UnderWay(int& c) : count(c) { ++count; }
        ~UnderWay() { --count; }
    } underWay(m_triesUnderWay);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    bool done = false;
    const std::string what = "The database " + getName().str() + " is busy: another program's write holds it at this "
                             "moment. This " + (writes ? "write" : "read") + " waits until that one is done; stopped, "
                             + (writes ? "nothing is written." : "nothing is read.");
    const platform::WaitEnd end = platform::waitForOtherProgram(
        what,
        [&] {
            // Only kCommandTimeout means busy. Another failure ends the wait just as a success
            // does, and done is then returned with the operation's own error left in place.
            done = operation();
            return done || error.getCode() != static_cast<int>(DBError::kCommandTimeout);
        },
        m_busyRetryMs, [this] { pauseBeforeRetry(); });
    if (end == platform::WaitEnd::Done)
        return done;
    // Told in rounded seconds: 2600 ms become 3 s, 400 ms become 0 s. The text is put together
    // before error.fail because it quotes the error already recorded.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - first).count();
    const char* outcome = writes ? ", and nothing was written" : "";
    CString text;
    if (end == platform::WaitEnd::Stopped)
        text.Format("The wait for the store was stopped after %d s: other programs' writes kept it locked%s (%s)",
                    static_cast<int>((waited + 500) / 1000), outcome, error.getText().GetString());
    else
        text.Format("The store is busy: other programs' writes kept it locked for %d s%s (%s)",
                    static_cast<int>((waited + 500) / 1000), outcome, error.getText().GetString());
    return error.fail(static_cast<int>(DBError::kCommandTimeout), text);
}

// Waits 10 to 49 ms; the random part keeps two waiting programs from trying again in step.
void SqlStore::pauseBeforeRetry()
{
    static std::minstd_rand jitter(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + jitter() % 40));
}

bool SqlStore::takeCheckOut(const DataSetRows& rows, int id, StoreErrorState& error)
{
    const std::pair<int, int> key{rows.getTable(), id};
    // The lookup creates an entry if there is none. It is erased again when hold fails, so that
    // entries stand only for check-outs really taken. Two takes of one row call hold once; the
    // second just raises the count to 2.
    CheckOut& held = m_checkOuts[key];
    if (held.count == 0) {
        if (!hold(key.first, id, error)) {
            m_checkOuts.erase(key);
            return false;
        }
        // holdAgain calls takeBack through this pointer, so the rows object has to outlive the
        // check-out.
        held.rows = &rows;
    }
    ++held.count;
    return true;
}

void SqlStore::giveBackCheckOut(int table, int id)
{
    const auto held = m_checkOuts.find({table, id});
    // No entry is no error: holdAgain drops a check-out it could not take back, and its user may
    // still give it back later.
    if (held == m_checkOuts.end())
        return;
    if (--held->second.count > 0)
        return;
    m_checkOuts.erase(held);
    unhold(table, id);
}

int SqlStore::getCheckOutCount(int table, int id) const
{
    const auto held = m_checkOuts.find({table, id});
    return held != m_checkOuts.end() ? held->second.count : 0;
}

// holdAgain hands this version to takeBack. A row that is not checked out here has no entry and is
// passed over.
void SqlStore::noteCheckOutVersion(int table, int id, int version)
{
    if (const auto held = m_checkOuts.find({table, id}); held != m_checkOuts.end())
        held->second.version = version;
}

SqlStore::Holder SqlStore::getCheckOutHolder(int table, int id)
{
    if (getCheckOutCount(table, id) > 0)
        return Holder::Me;
    return isHeldElsewhere(table, id) ? Holder::Other : Holder::None;
}

// Takes each check-out again on the new connection and lets takeBack decide what became of it.
// Entries that stay keep their count, since each take still has its give-back to come; a lost one
// goes with its whole count.
void SqlStore::holdAgain()
{
    std::vector<CString> lost;
    for (auto held = m_checkOuts.begin(); held != m_checkOuts.end();) {
        const auto [table, id] = held->first;
        StoreErrorState error;
        const bool taken = hold(table, id, error);
        // The new connection failing too: the next one tries again.
        const DataSetRows::TakenBack answer =
            error.getCode() > 0 ? DataSetRows::TakenBack::NotNow
                                : held->second.rows->takeBack(*this, id, held->second.version, taken, error);
        if (answer != DataSetRows::TakenBack::Lost) {
            ++held;
            continue;
        }
        // hold may have succeeded although takeBack answers Lost. Without its entry nothing would
        // release that hold later, so it is released here.
        if (taken)
            unhold(table, id);
        lost.push_back(error.getText());
        held = m_checkOuts.erase(held);
    }
    if (lost.empty())
        return;
    // Each line says what became of it meanwhile: opened, changed or removed.
    CString text = "The connection to the database server was lost, and this program could not take back what it "
                   "had open for editing:\n";
    for (const CString& line : lost)
        text += "\n" + line;
    text += "\n\nA save from here is refused, so nothing of theirs is overwritten: close it and open it again.";
    // Told once the operation that found it is over, whatever it was doing.
    const auto tell = [text] { MessageBoxA::showMessageBox(text, ui::MB_OK, ui::MB_ICONEXCLAMATION, 0); };
    // tell has its own copy of the text, because a posted call may run after this function has
    // returned. If it cannot be posted, the message is shown right here.
    if (!ui::GuiThread::post(tell))
        tell();
}

CString SqlStore::getHolderUser()
{
    return CString(platform::userName().c_str());
}

CString SqlStore::getHolderMachine()
{
    return CString(platform::machineName().c_str());
}
