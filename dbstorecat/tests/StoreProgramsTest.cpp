// Several programs on one database, each a process of its own: this test
// program started again as one program of the store, told line by line what
// to do by the test that started it, on the local file and on the server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/BrowserRowState.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

// The tests here start copies of their own test binary as separate processes and let them work on
// one database at the same time. A started copy runs a single disabled test that reads command
// lines, hands them to run() and writes one answer line for each. ProgramProcess owns such a copy
// and its two pipes, and StorePrograms starts the copies and compares their answers with what this
// process then reads from the store. A copy must get "install" before any command that uses the
// store, and every line sent needs its answer read before the next answer can be understood.
extern char** environ;

namespace {

// Where the started program finds the database.
constexpr const char* kFileVariable = "QUORLA_STORE_PROGRAM_FILE";
constexpr const char* kDatabaseVariable = "QUORLA_STORE_PROGRAM_DATABASE";
// Its commands come in on one descriptor, its answers go out on the other.
constexpr int kCommandFd = 3;
// Both numbers are fixed because the starter places the pipe ends on exactly these descriptors
// before the program runs.
constexpr int kAnswerFd = 4;
// Passed as the test filter, so it must match the suite and test name of the serving test below.
// The DISABLED_ part keeps that test out of ordinary runs.
constexpr const char* kProgramTest = "StoreProgram.DISABLED_ServesTheTestThatStartedIt";
// A body value the programs count up or stamp.
constexpr const char* kCounterPart = "CFG01.MaxBaudRate.0";

// An answer ends at its first line break. A break inside an error text would cut the answer short
// and leave the rest to be taken for the next command's answer.
std::string oneLine(const CString& text)
{
    std::string line = text.GetString();
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

// --- the started program

class StoreProgram : public StoreTest {
protected:
    // Arguments are read in stages, as each command needs them: a name for "store", an id for the
    // others, then a count for the loops. Words end at blanks, so "save 7 second" gives id 7 and
    // name "second", and a name can't contain a space. A missing number stays 0. Every path
    // answers with a line that starts with "ok" or "fail".
    std::string run(const std::string& line)
    {
        std::istringstream in(line);
        std::string command;
        std::string name;
        int id = 0;
        int rounds = 0;
        in >> command;
        if (command == "install")
            return install();
        if (command == "store") {
            in >> name;
            auto d = makeFixture(name.c_str());
            return d->store(false) ? "ok " + std::to_string(d->getPersistenceId()) : failure(*d);
        }
        in >> id;
        if (command == "open" || command == "load") {
            auto d = makeMini();
            d->setPersistenceId(id);
            if (!(command == "open" ? d->open(false) : d->load(false)))
                return failure(*d);
            // Kept only after success, so a refused open or load leaves an earlier description of
            // that id in place. A later "save" stores this copy as it was read, however much the
            // row has changed since, which is how a stale save is brought about.
            m_kept[id] = std::move(d);
            return "ok";
        }
        if (command == "save") {
            in >> name;
            DeviceDescription* d = kept(id);
            d->setModifierName(name.c_str());
            return d->store(false) ? "ok" : failure(*d);
        }
        if (command == "close") {
            // A program that never opened the id closes an unread description here. The tests rely
            // on that answering "ok" without ending another program's check-out.
            const bool closed = kept(id)->close();
            m_kept.erase(id);
            return closed ? "ok" : "fail";
        }
        if (command == "remove") {
            // The answer comes from the shared error because the fetch may have given no
            // description to ask.
            auto d = fetchById(id, true);
            return d && d->deleteDataSet(0) ? "ok" : sharedFailure();
        }
        in >> rounds;
        if (command == "count")
            return count(id, rounds);
        if (command == "write")
            return write(id, rounds);
        if (command == "read") {
            int resave = 0;
            in >> resave;
            return read(id, rounds, resave != 0);
        }
        return "fail unknown command " + line;
    }

private:
    std::string install()
    {
        // The descriptions go before the store is released, so none read from the previous
        // database is left to be saved into the next one.
        m_kept.clear();
        releasePersistence();
        // The file variable decides. Without it the program takes the server, with the database
        // name from its own variable and the socket folder from the inherited environment.
        if (const char* file = std::getenv(kFileVariable)) {
            installPersistenceFactory(new SqlitePersistenceFactory(file));
        } else {
            PgSettings settings;
            settings.database = std::getenv(kDatabaseVariable);
            settings.connection = PgConnection::keyword("host", std::getenv("QUORLA_PG_SOCKET")) + " user=postgres";
            installPersistenceFactory(new PgPersistenceFactory(settings));
        }
        return "ok";
    }
    DeviceDescription* kept(int id)
    {
        // Not read first: a save of that id as it is here, under a name of
        // its own, as every description the program saves has one.
        auto& d = m_kept[id];
        // The reference points into the map, so filling it here also keeps the new description.
        // The returned pointer stays owned by m_kept and ends with a "close", an "install" or a
        // new load of the id.
        if (!d) {
            d = makeMini();
            d->setPersistenceId(id);
            d->setName("Unread");
        }
        return d.get();
    }
    // The database's error that a description's failure carries.
    static int causeCode(const DeviceDescription& d)
    {
        // An inner error is preferred to the one wrapped around it, and only one level down is
        // looked at. Without any error the code is 0.
        const RealError* error = d.getError();
        const RealError* cause = error != nullptr && error->getInner() != nullptr ? error->getInner() : error;
        return cause != nullptr ? static_cast<int>(cause->getCode()) : 0;
    }
    static std::string failure(const DeviceDescription& d)
    {
        const RealError* error = d.getError();
        const RealError* cause = error != nullptr && error->getInner() != nullptr ? error->getInner() : error;
        return "fail " + std::to_string(causeCode(d)) + " " + (cause ? oneLine(cause->getDetailText()) : std::string());
    }
    std::string sharedFailure()
    {
        const std::string text = "fail " + std::to_string(shared()->getErrorCode()) + " " +
                                 oneLine(shared()->getDetailText());
        // Cleared once reported, so that a later failure isn't answered with this one's text.
        shared()->resetError();
        return text;
    }
    // Refused as changed meanwhile (or busy): read again and repeat.
    static bool repeatable(const DeviceDescription& d)
    {
        const int code = causeCode(d);
        return code == static_cast<int>(DBError::kChangedByAnotherUser) ||
               code == static_cast<int>(DBError::kCommandTimeout);
    }
    static MorivaNumValue& counter(DeviceDescription& d)
    {
        // The cast is unchecked: the description must have this part, and as a numeric value.
        return *static_cast<MorivaNumValue*>(d.findPart(kCounterPart));
    }

    // Reads, counts up and saves, rounds times; a refused save is read
    // again. Answers the saves it was told were stored, and the refusals.
    std::string count(int id, int rounds)
    {
        int saves = 0;
        int refused = 0;
        for (int round = 0; round < rounds; ++round) {
            // Only a refusal that a new read can cure is repeated; another failure ends the
            // command at once. Attempts 0 to 200 may be refused, and a refusal of attempt 201 is
            // answered as the failure.
            for (int attempt = 0;; ++attempt) {
                // Read again on each attempt, so the one is added to the value now stored. Adding
                // to the old copy would be refused again or wipe out another program's count.
                auto d = fetchById(id);
                if (!d)
                    return sharedFailure();
                counter(*d).setValue64(counter(*d).getValue64() + 1);
                if (d->store(false)) {
                    ++saves;
                    break;
                }
                if (!repeatable(*d) || attempt > 200)
                    return failure(*d);
                ++refused;
            }
        }
        return "ok " + std::to_string(saves) + " " + std::to_string(refused);
    }
    // Saves the round in three places of one description: a header text,
    // a mask name and a body value.
    std::string write(int id, int rounds)
    {
        // Rounds start at 1 because the stored description already carries round 0. All three
        // places change in one save, so a reader should find for example "v7", "M7" and 7
        // together.
        for (int round = 1; round <= rounds; ++round) {
            for (int attempt = 0;; ++attempt) {
                auto d = fetchById(id);
                if (!d)
                    return sharedFailure();
                const std::string n = std::to_string(round);
                d->setModifierName(("v" + n).c_str());
                d->setViewMaskName(("M" + n).c_str(), DeviceDescription::kArticleMaskLayer);
                counter(*d).setValue64(round);
                if (d->store(false))
                    break;
                if (!repeatable(*d) || attempt > 200)
                    return failure(*d);
            }
        }
        return "ok";
    }
    // Reads the description rounds times and counts the reads whose three
    // places tell different rounds; with resave each is saved back as read.
    std::string read(int id, int rounds, bool resave)
    {
        int torn = 0;
        int resaved = 0;
        for (int round = 0; round < rounds; ++round) {
            auto d = fetchById(id);
            if (!d)
                return sharedFailure();
            // The body value sets the round that the two texts must match: 7 with "v6" counts as
            // torn, and so does 7 with "M8".
            const std::string n = std::to_string(counter(*d).getValue64());
            if (d->getModifierName() != CString(("v" + n).c_str()) ||
                d->getArticleViewMaskName() != CString(("M" + n).c_str()))
                ++torn;
            if (!resave)
                continue;
            // A refused save back is passed over, not repeated, since the next round reads afresh
            // anyway. The second number of the answer can therefore be lower than the rounds.
            if (d->store(false))
                ++resaved;
            else if (!repeatable(*d))
                return failure(*d);
        }
        return "ok " + std::to_string(torn) + " " + std::to_string(resaved);
    }

    // Descriptions by id, kept from one command to the next. They last as long as the serving
    // test, which handles all commands on one fixture object.
    std::map<int, std::unique_ptr<DeviceDescription>> m_kept;
};

TEST_F(StoreProgram, DISABLED_ServesTheTestThatStartedIt)
{
    // Someone who runs disabled tests by hand has neither variable set and gets a skip instead of
    // a read from a descriptor that nobody opened.
    if (std::getenv(kFileVariable) == nullptr && std::getenv(kDatabaseVariable) == nullptr)
        GTEST_SKIP() << "started by a test of several programs only";
    FILE* commands = ::fdopen(kCommandFd, "r");
    ASSERT_NE(commands, nullptr);
    // A command and its line break must fit in 511 characters; a longer one would be taken as two
    // commands.
    char buffer[512];
    // Ends on "exit", or when the starter's end of the pipe is closed, so a program doesn't
    // outlive a starter that died.
    while (std::fgets(buffer, sizeof buffer, commands) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // "exit" is answered before the loop ends, because the starter waits for that line before
        // it waits for the process.
        const std::string answer = line == "exit" ? "ok" : run(line);
        const std::string out = answer + "\n";
        ASSERT_EQ(::write(kAnswerFd, out.data(), out.size()), static_cast<ssize_t>(out.size()));
        if (line == "exit")
            break;
    }
    std::fclose(commands);
}

// --- the tests that start programs

// A descriptor above the ones the started program gets.
int above(int fd)
{
    // Gives the lowest free descriptor from 16 up. Were a pipe end itself 3 or 4, placing the
    // first one on 3 could overwrite the other before it was copied.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 16);
    ::close(fd);
    return moved;
}

// One started program.
class ProgramProcess {
public:
    // Starts the program and leaves the pipes ready, without waiting for it. SIGPIPE is ignored
    // first, so that writing to a program that has ended fails a check in send() instead of ending
    // the whole test run.
    explicit ProgramProcess(const std::vector<std::string>& variables)
    {
        ::signal(SIGPIPE, SIG_IGN);
        int commands[2];
        int answers[2];
        // Close-on-exec keeps these ends out of programs started later. A sibling holding a copy
        // of a write end would hide the end of the pipe from its reader.
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        for (int* fd : {&commands[0], &commands[1], &answers[0], &answers[1]})
            *fd = above(*fd);
        std::vector<std::string> environment = variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            // The started program runs its one test, not this one's share.
            if (text.rfind("GTEST_", 0) != 0 && text.rfind("XML_OUTPUT_FILE=", 0) != 0)
                environment.push_back(text);
        }
        // Pointers are taken only once the list of strings is complete, since growing it can move
        // the texts they point to. The list must also stay alive until the spawn.
        std::vector<char*> envp;
        for (std::string& text : environment)
            envp.push_back(text.data());
        // The null pointer marks the end of the list for the spawn.
        envp.push_back(nullptr);
        std::string filter = std::string("--gtest_filter=") + kProgramTest;
        // The filter alone would select the serving test but not run it, because of its DISABLED_
        // name.
        std::string disabled = "--gtest_also_run_disabled_tests";
        // The link leads to the running binary, so the programs are the same build as this test,
        // whatever the working directory.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The test framework's own output is dropped; answers travel only through the pipe. Error
        // output still goes where this program's does.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // The copies on 3 and 4 don't inherit close-on-exec, so they stay open in the started
        // program while the originals close.
        posix_spawn_file_actions_adddup2(&actions, commands[0], kCommandFd);
        posix_spawn_file_actions_adddup2(&actions, answers[1], kAnswerFd);
        const int rc = ::posix_spawn(&m_pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(commands[0]);
        ::close(answers[1]);
        // The program's ends were closed here just before, which leaves it the only writer of
        // answers. When it dies, reading gives the end of the pipe at once instead of running into
        // the time limit.
        m_commands = commands[1];
        m_answers = answers[0];
        // The spawn returns the error number itself. The id is set back so that the destructor
        // neither asks nor waits for a program that isn't there.
        if (rc != 0) {
            ADD_FAILURE() << "the program did not start: " << std::strerror(rc);
            m_pid = -1;
        }
    }
    // A copy would close the descriptors and wait for the process a second time.
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    // Ends the program in order: "exit", its answer, then its exit status. A check that failed
    // inside the program makes that status nonzero and so fails the starting test too. An answer
    // still unread at this point would be taken for the one to "exit".
    ~ProgramProcess()
    {
        if (m_pid > 0) {
            EXPECT_EQ(ask("exit"), "ok");
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program ended with " << status;
        }
        ::close(m_commands);
        ::close(m_answers);
    }

    void send(const std::string& line)
    {
        const std::string out = line + "\n";
        EXPECT_EQ(::write(m_commands, out.data(), out.size()), static_cast<ssize_t>(out.size())) << line;
    }
    std::string answer()
    {
        // The two minutes cover the whole answer, not each piece of it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (;;) {
            // One read may bring part of a line or more than one. From "ok 25 3\nok" this returns
            // "ok 25 3" and leaves "ok" in the buffer for later.
            if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            pollfd ready{m_answers, POLLIN, 0};
            char chunk[512];
            ssize_t n = 0;
            // Time run out, a failed wait, a closed pipe and a read error all end here. The text
            // returned matches no expected answer, so the caller's comparison fails as well.
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
                (n = ::read(m_answers, chunk, sizeof chunk)) <= 0) {
                ADD_FAILURE() << "no answer from the program";
                return "no answer";
            }
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    std::string ask(const std::string& line)
    {
        send(line);
        return answer();
    }
    // The program ends at once, as a killed one does.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // The process has already been waited for, so the destructor only closes the pipes.
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_commands = -1;
    int m_answers = -1;
    std::string m_buffer;
};

using Programs = std::vector<std::unique_ptr<ProgramProcess>>;

class StorePrograms : public StoreSuite {
protected:
    Programs start(int count)
    {
        const std::vector<std::string> variables = {
            onServer() ? std::string(kDatabaseVariable) + "=" + TestServer::instance().databaseName()
                       : std::string(kFileVariable) + "=" + store_path()};
        Programs programs;
        for (int i = 0; i < count; ++i) {
            programs.push_back(std::make_unique<ProgramProcess>(variables));
            // Waiting for each "install" means all programs are up before a test sends its first
            // line, so start-up time doesn't spread out commands meant to overlap.
            EXPECT_EQ(programs.back()->ask("install"), "ok");
        }
        return programs;
    }
    // Every program is told its line before any answers: they go at once.
    static std::vector<std::string> atOnce(Programs& programs, const std::vector<std::string>& lines)
    {
        // With fewer lines than programs the lines repeat from the start, so a single line goes to
        // all of them.
        for (size_t i = 0; i < programs.size(); ++i)
            programs[i]->send(lines[i % lines.size()]);
        // Collected in the order of the programs, not of finishing: answer i belongs to program i.
        std::vector<std::string> answers;
        for (auto& program : programs)
            answers.push_back(program->answer());
        return answers;
    }
    // The numbers of an "ok" answer.
    static std::vector<int> numbers(const std::string& answer)
    {
        // "ok 25 3" gives 25 and 3. Reading stops at the first word that isn't a number.
        std::istringstream in(answer);
        std::string ok;
        in >> ok;
        EXPECT_EQ(ok, "ok") << answer;
        std::vector<int> out;
        for (int n; in >> n;)
            out.push_back(n);
        return out;
    }
    std::string held()
    {
        // The names are asked for in this process, yet fit a check-out of any started program, as
        // they run under the same user on the same machine.
        return "open for editing by " + SqlStore::getHolderUser().str() + " on " + SqlStore::getHolderMachine().str();
    }
    // A description stamped with round 0 (see the programs' write).
    int storeStamped(const char* name)
    {
        // Stamping all three places makes a read before the first write count as whole, and
        // starting at 0 makes the final count equal the number of saves.
        auto d = makeFixture(name);
        d->setModifierName("v0");
        d->setViewMaskName("M0", DeviceDescription::kArticleMaskLayer);
        static_cast<MorivaNumValue*>(d->findPart(kCounterPart))->setValue64(0);
        EXPECT_TRUE(d->store(false)) << d->getErrorText().GetString();
        return d->getPersistenceId();
    }
    // The programs start afresh and store their first description at once.
    void storeFirstAtOnce(Programs& programs)
    {
        // All programs leave the old database before any of them stores, so the stores that follow
        // meet at the making or upgrading of the tables.
        for (auto& program : programs)
            ASSERT_EQ(program->ask("install"), "ok");
        for (const std::string& answer : atOnce(programs, {"store A", "store B", "store C"}))
            EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    }
    // The database as a program sees it that starts now.
    void startAfresh()
    {
        // This process lets go of the database first, before its file is removed or its tables are
        // dropped.
        sqlStore().close();
        if (onServer()) {
            TestServer::instance().empty();
        } else {
            std::filesystem::remove(store_path());
            std::filesystem::create_directories(std::filesystem::path(store_path()).parent_path());
        }
    }
};

TEST_P(StorePrograms, EachReadSeesOneSaveWholeAndASaveOfWhatWasReadLeavesTheRowWhole)
{
    const int id = storeStamped("Stamped");
    const std::string rounds = std::to_string(40);
    Programs programs = start(3);
    // One program writes, one only reads, and one saves back what it read, so the writer also
    // meets competing saves.
    const auto answers = atOnce(programs, {"write " + std::to_string(id) + " " + rounds,
                                           "read " + std::to_string(id) + " " + rounds + " 0",
                                           "read " + std::to_string(id) + " " + rounds + " 1"});
    EXPECT_EQ(answers[0], "ok");
    EXPECT_EQ(numbers(answers[1]).at(0), 0) << "reads that mixed two saves";
    EXPECT_EQ(numbers(answers[2]).at(0), 0) << "reads that mixed two saves";
    auto last = fetchById(id);
    ASSERT_NE(last, nullptr);
    // Which round was saved last doesn't matter here; the three places only have to agree.
    const std::string n = std::to_string(static_cast<MorivaNumValue*>(last->findPart(kCounterPart))->getValue64());
    EXPECT_EQ(last->getModifierName(), CString(("v" + n).c_str()));
    EXPECT_EQ(last->getArticleViewMaskName(), CString(("M" + n).c_str()));
}

TEST_P(StorePrograms, ReadChangeAndSaveByThreeProgramsLosesNoUpdate)
{
    const int id = storeStamped("Counted");
    Programs programs = start(3);
    const auto answers = atOnce(programs, {"count " + std::to_string(id) + " 25"});
    int saves = 0;
    int refused = 0;
    for (const std::string& answer : answers) {
        const std::vector<int> counts = numbers(answer);
        ASSERT_EQ(counts.size(), 2u) << answer;
        saves += counts[0];
        refused += counts[1];
    }
    // Three programs with 25 rounds each. Since the value began at 0, one overwritten update would
    // leave it below 75.
    EXPECT_EQ(saves, 75);
    // Without a single refusal the programs may have run one after another, and the total would
    // prove nothing.
    EXPECT_GT(refused, 0) << "the programs never met";
    auto last = fetchById(id);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(static_cast<MorivaNumValue*>(last->findPart(kCounterPart))->getValue64(), saves)
        << "every save reported stored is in the count";

    // A refusal says what happened.
    const std::string ids = std::to_string(id);
    // Both programs hold the same state when the second saves, which makes the first one's copy
    // stale.
    EXPECT_EQ(programs[0]->ask("load " + ids), "ok");
    EXPECT_EQ(programs[1]->ask("load " + ids), "ok");
    EXPECT_EQ(programs[1]->ask("save " + ids + " second"), "ok");
    const std::string stale = programs[0]->ask("save " + ids + " first");
    // Compares only the beginning of the answer; the message may go on after these words.
    EXPECT_EQ(stale.rfind("fail " + std::to_string(DBError::kChangedByAnotherUser) +
                              " Device description 'Counted' was changed by another user",
                          0),
              0u)
        << stale;
    // The refused save has left nothing behind.
    EXPECT_EQ(fetchById(id)->getModifierName(), "second");
}

TEST_P(StorePrograms, ACheckOutHoldsAgainstEveryProgramButItsHolderUntilItsHolderClosesIt)
{
    const int id = storeStamped("Held");
    const std::string ids = std::to_string(id);
    Programs programs = start(3);
    ProgramProcess& a = *programs[0];
    ProgramProcess& b = *programs[1];
    ProgramProcess& c = *programs[2];
    // One program has read the description before it is checked out and the third never does, so
    // the saves below are refused both for a read copy and for an unread one.
    ASSERT_EQ(b.ask("load " + ids), "ok");
    ASSERT_EQ(a.ask("open " + ids), "ok");

    // The message names 'Held' even to the program whose own copy is called "Unread".
    const std::string refused = "fail " + std::to_string(DBError::kDeviceDescriptionLockedByOther) +
                                " Device description 'Held' is " + held();
    for (ProgramProcess* other : {&b, &c}) {
        EXPECT_EQ(other->ask("open " + ids), refused);
        EXPECT_EQ(other->ask("save " + ids + " other"), refused);
        EXPECT_EQ(other->ask("close " + ids), "ok");
        EXPECT_EQ(other->ask("remove " + ids),
                  "fail " + std::to_string(DBError::kDeviceDescriptionOpen) + " Device description 'Held' is " + held());
    }
    // The others' closes left it checked out: seen here, and still refused.
    DDMainList list;
    // This process is one more program without the check-out, and the list's first row is the only
    // description stored.
    int image = -1;
    ASSERT_TRUE(list.getStateImage(0, 0, image));
    EXPECT_EQ(image, 4);
    EXPECT_EQ(list.removeRow(0), static_cast<int>(DBError::kDeviceDescriptionOpen));
    shared()->resetError();

    // Saving doesn't give up the check-out; only the close after it lets the next program open the
    // description.
    EXPECT_EQ(a.ask("save " + ids + " holder"), "ok");
    EXPECT_EQ(a.ask("close " + ids), "ok");
    EXPECT_EQ(b.ask("open " + ids), "ok");
    EXPECT_EQ(c.ask("open " + ids), refused);
    EXPECT_EQ(b.ask("close " + ids), "ok");
    EXPECT_EQ(fetchById(id)->getModifierName(), "holder");
    EXPECT_EQ(c.ask("remove " + ids), "ok");
}

TEST_P(StorePrograms, AKilledHoldersCheckOutEndsWithIt)
{
    const int id = storeStamped("Orphan");
    const std::string ids = std::to_string(id);
    Programs programs = start(2);
    ASSERT_EQ(programs[0]->ask("open " + ids), "ok");
    // A new list for each look, so the answer doesn't rest on rows filled earlier.
    const auto shownCheckedOut = [] {
        DDMainList list;
        int image = -1;
        return list.getStateImage(0, 0, image) && image == 4;
    };
    // Shows that the mark was there, without which its absence later would mean nothing.
    ASSERT_TRUE(shownCheckedOut());

    programs[0]->kill();
    // Nobody touches it: the server notices the closed connection on its
    // own time, the file at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Stops as soon as the mark is gone. If it never goes, the check after the loop fails.
    while (shownCheckedOut() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DDMainList list;
    RecordsetInterface* rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr && rows->moveFirst());
    EXPECT_EQ(BrowserRowState(0).readStateImage(*rows), 0) << "no mark is left";
    EXPECT_EQ(programs[1]->ask("open " + ids), "ok");
    EXPECT_EQ(programs[1]->ask("save " + ids + " survivor"), "ok");
    EXPECT_EQ(programs[1]->ask("close " + ids), "ok");
    EXPECT_EQ(list.removeRow(0), 0);
}

TEST_P(StorePrograms, ThreeProgramsMakeTheTablesOfANewDatabaseAtOnce)
{
    Programs programs = start(3);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        startAfresh();
        storeFirstAtOnce(programs);
    }
    // Each round starts from an empty database, so only the three descriptions of the last round
    // are counted.
    EXPECT_EQ(DDFilters().getCount(), 3);
}

TEST_P(StorePrograms, ThreeProgramsUpgradeTablesOfTheFirstVersionAtOnce)
{
    Programs programs = start(3);
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        startAfresh();
        // Storing makes the tables in their present form, with one row that has to come through
        // the upgrade.
        auto d = makeFixture("Old");
        ASSERT_TRUE(d->store(false));
        downgradeTo(1);
        storeFirstAtOnce(programs);
    }
    // The old description and the three new ones of the last round.
    EXPECT_EQ(DDFilters().getCount(), 4);
    EXPECT_EQ(sqlStore().getSchemaVersion(), SqlStore::kSchemaVersion);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StorePrograms, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

} // namespace
