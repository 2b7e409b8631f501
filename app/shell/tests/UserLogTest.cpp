// The user log: records from any thread, the trace window's view of them,
// the throttle of failure boxes and the export.
#include <gtest/gtest.h>

#include <regex>
#include <sys/stat.h>
#include <thread>

#include "app/shell/QorTracer.h"
#include "app/shell/SysEventLogTracer.h"
#include "app/shell/SysLogExportDlg.h"
#include "app/shell/UserLogViewDlg.h"
#include "app/shell/tests/ShellFixture.h"
#include "platform/EventLog.h"
#include "platform/Module.h"
#include "platform/tests/PipeGuard.h"
#include "ui/Grid.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"

namespace {

// Records on which thread the lines arrive.
class ThreadCheckingTracer : public QorTracer {
public:
    using QorTracer::QorTracer;
    // Counts the calls that come on another thread, then lets the real window handle the line, so
    // the test sees both the thread and the text.
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        offGuiThread += ui::GuiThread::isGuiThread() ? 0 : 1;
        QorTracer::updateWithHint(source, hint);
    }
    std::atomic<int> offGuiThread{0};
};

class UserLogTest : public ShellFixture {
protected:
    // The tracer is one shared instance, and the functions a test sets capture its local variables
    // by reference. Empty functions take them out before the next test could call into variables
    // that are gone; this also happens when an assertion ended the test early.
    void TearDown() override
    {
        SysEventLogTracer::getInstance()->setWriterForTesting({});
        SysEventLogTracer::getInstance()->setClockForTesting({});
        ShellFixture::TearDown();
    }
    // Dates, times, the tick count and the user's name as the golden file
    // writes them.
    std::string normalised(std::string text) const
    {
        // The folder becomes a single byte first and is spelled out as <root> last, so the steps
        // between work on text without the path.
        for (size_t at = text.find(m_root); at != std::string::npos; at = text.find(m_root, at))
            text.replace(at, m_root.size(), "\x01");
        // The two blanks between date and time belong to the pattern: "17.12.2026  23:59:59"
        // becomes "DD.MM.YYYY  hh:mm:ss", while a date standing alone is left.
        text = std::regex_replace(text, std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}"),
                                  "DD.MM.YYYY  hh:mm:ss");
        // The name may be empty: a user with no entry in the system's list
        // of users and no USER.
        const std::string user = "User: " + SysEventLogTracer::getInstance()->getUserName().str() + "\t";
        const std::string placeholder = "User: <user>\t";
        // The search goes on behind the placeholder. For a user whose name is itself "<user>" it
        // would otherwise find its own replacement again without end.
        for (size_t at = text.find(user); at != std::string::npos; at = text.find(user, at + placeholder.size()))
            text.replace(at, user.size(), placeholder);
        for (size_t at = text.find('\x01'); at != std::string::npos; at = text.find('\x01', at))
            text.replace(at, 1, "<root>");
        return text;
    }
    // Two records of the program's, and one of another tool's that the
    // program never shows.
    static void reportRecords()
    {
        // The viewer test reads the record of type 3 back as INFO and that of type 1 as ERROR.
        SysEventLogTracer& log = *SysEventLogTracer::getInstance();
        log.reportEvent("Application start up", 3);
        log.reportEvent("Activate new parameters (Software reset)!", 1);
        HEVENTLOG other = RegisterEventSource(nullptr, "OtherTool");
        LPCSTR strings[1] = {"User: x\nAction: y"};
        // A failed assertion leaves this function but not the test that called it.
        ASSERT_TRUE(ReportEvent(other, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 1, 0, strings, nullptr));
        DeregisterEventSource(other);
    }
};

TEST_F(UserLogTest, ARecordOfAWorkerReachesTheWindowOnTheGuiThread)
{
    // Stored before the window is made, which takes its selection from it: 1 is on, 0 is off.
    write("ZuraViv", "TracerSysLog", DWORD{1});
    ThreadCheckingTracer tracer(&mainFrame(), std::make_unique<NoSessions>());
    ASSERT_TRUE(tracer.createModeless());
    EXPECT_EQ(tracer.getItemAs<ui::ComboBox>(QorTracer::IDC_USERLOG)->getCurSel(), 1);
    // The GUI thread joins the worker before it handles any events, so reportEvent must return
    // without waiting for the window. The line arrives later, while waitUntil runs the event loop.
    std::thread worker([] { SysEventLogTracer::getInstance()->reportEvent("Connected\t\tMTR7   (17)", 3); });
    worker.join();
    ASSERT_TRUE(ui::test::waitUntil([&] { return tracer.getLog()->getLineCount() > 0; }));
    EXPECT_EQ(tracer.offGuiThread.load(), 0);
    const std::string line = tracer.getLog()->lines().back().text;
    // Source, tick count, then the record with the line feed turned into a
    // tab; the trace line keeps the action's tabs.
    EXPECT_EQ(line.rfind(platform::moduleTitle().str() + ": -- ", 0), 0u) << line;
    EXPECT_NE(line.find(" ms -- User: " + SysEventLogTracer::getInstance()->getUserName().str()
                        + "\tAction: Connected\t\tMTR7   (17)"),
              std::string::npos)
        << line;

    // Switched off: the window leaves the log and stores the choice.
    ui::test::key(*tracer.getItem(QorTracer::IDC_USERLOG), ui::VK_UP);
    EXPECT_EQ(readNumber("ZuraViv", "TracerSysLog"), 0u);
    SysEventLogTracer::getInstance()->reportEvent("Disconnect from meter", 3);
    // The condition can't come true, so this just handles events for 50 ms, time for a line to
    // arrive if the window were still listening. The last line must then be the old one.
    ui::test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(tracer.getLog()->lines().back().text, line);
}

TEST_F(UserLogTest, FailureBoxesPerWholeErrorCodeAndQuietForFiveMinutes)
{
    SysEventLogTracer& log = *SysEventLogTracer::getInstance();
    DWORD code = 0;
    DWORD now = 1000;
    // The writer's return value is the error code of the write. Both functions read their
    // variables at the time of the call, so changing code or now steers the next record.
    log.setWriterForTesting([&](const CString&, WORD) { return code; });
    log.setClockForTesting([&] { return now; });
    // The count lives in the shared tracer and may already include boxes of other tests, so the
    // difference is what is checked.
    const int before = log.getFailureBoxCount();
    ui::test::MessageBoxScript boxes({ui::IDOK, ui::IDOK, ui::IDOK, ui::IDOK});
    // Boxes come for "a" (1500, first time), "b" (5, first time) and "d" (1500, one millisecond
    // past the quiet time). "c" falls exactly on the end of the quiet time and stays silent, which
    // makes three.
    code = 1500;
    log.reportEvent("a", 3);
    // 5 occurs inside "1500" but is an error of its own.
    code = 5;
    log.reportEvent("b", 3);
    code = 1500;
    now += SysEventLogTracer::kErrorQuietMs; // exactly five minutes: still quiet
    log.reportEvent("c", 3);
    now += 1;
    log.reportEvent("d", 3);
    EXPECT_EQ(log.getFailureBoxCount() - before, 3);
    ASSERT_EQ(boxes.requests().size(), 3u);

    // A failure on a worker: the box is shown by the GUI thread while the
    // worker waits.
    code = 77;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        log.reportEvent("e", 3);
        done = true;
    });
    // Events must be handled before the join. The worker waits for a box that this thread has to
    // show, so joining at once would leave both waiting for each other.
    EXPECT_TRUE(ui::test::waitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(boxes.requests().size(), 4u);
    EXPECT_NE(boxes.requests()[0].text.find("Please inform your system manager."), std::string::npos);
}

TEST_F(UserLogTest, TheExportMatchesTheGoldenFileAndItsFilters)
{
    SysEventLogTracer& log = *SysEventLogTracer::getInstance();
    reportRecords();
    // A third record, with a tab inside its action and another type, so that the golden file
    // covers both.
    log.reportEvent("Reparameterisation\tLN association", 0);

    const std::string path = tempPath("export/UserLog.txt");
    std::filesystem::create_directories(tempPath("export"));
    // Empty user and dates mean no filter.
    ASSERT_TRUE(log.exportLog(path.c_str(), "", "", "", false));
    EXPECT_EQ(normalised(readFile(path)), readFile(QUORLA_SHELL_TESTDATA "/userlog-export.txt"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask cuts off the file type bits; what remains gives the owner reading and writing and
    // everyone else nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Today as both bounds keeps every record (and the first export's own);
    // a user that is not there none.
    const auto lines = [&] {
        const std::string text = readFile(path);
        return std::count(text.begin(), text.end(), '\n');
    };
    const auto goldenLines = lines();
    // The file begins with a date, and its first ten characters, DD.MM.YYYY, have the form the
    // bounds take.
    const std::string today = readFile(path).substr(0, 10);
    ASSERT_TRUE(log.exportLog(path.c_str(), "", today.c_str(), today.c_str(), false));
    // The first export logged itself after writing its file, so the second one finds one record
    // more.
    EXPECT_EQ(lines(), goldenLines + 1);
    ASSERT_TRUE(log.exportLog(path.c_str(), "nobody-of-this-name", "", "", false));
    // Two lines remain that are not records. They also show that an export replaces the file
    // instead of adding to it.
    EXPECT_EQ(lines(), 2);
}

TEST_F(UserLogTest, DateBoundsIncludeTheirWholeDay)
{
    // The dates start with the day, so comparing them as text would go wrong: "18.11.2026" sorts
    // behind "17.12.2026" though it is a month earlier, and "01.01.2027" sorts before it though it
    // is later. The rows at 00:00:00 and 23:59:59 hold the bound's day at both ends, and an empty
    // bound lets everything through.
    struct Case {
        const char* bound;
        const char* record;
        bool after;
        bool before;
    } cases[] = {
        {"17.12.2026", "17.12.2026  00:00:00", true, true},
        {"17.12.2026", "17.12.2026  23:59:59", true, true},
        {"17.12.2026", "16.12.2026  23:59:59", false, true},
        {"17.12.2026", "01.01.2027  00:00:00", true, false},
        {"17.12.2026", "18.11.2026  10:00:00", false, true},
        {"", "01.01.1970  00:00:00", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysEventLogTracer::isOnOrAfter(c.bound, c.record), c.after) << c.bound << " " << c.record;
        EXPECT_EQ(SysEventLogTracer::isOnOrBefore(c.bound, c.record), c.before) << c.bound << " " << c.record;
    }
}

TEST_F(UserLogTest, TheExportDialogExportsToTheBrowsedFile)
{
    SysEventLogTracer::getInstance()->reportEvent("Application start up", 3);
    const std::string chosen = tempPath("chosen.txt");
    // Stands ready before the dialog runs and answers the file dialog that Browse opens with the
    // chosen path.
    ui::test::FileDialogScript files({{true, {chosen}, 1}});
    CSysLogExportDlg dialog(&mainFrame());
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - User Log Export");
        EXPECT_FALSE(d.getItem(CSysLogExportDlg::IDC_USER)->isEnabled());
        ui::test::click(*d.getItem(CSysLogExportDlg::IDC_USER_CHECK));
        EXPECT_TRUE(d.getItem(CSysLogExportDlg::IDC_USER)->isEnabled());
        // The name the record was written under, so the filter is switched on and still lets the
        // record through.
        ui::test::type(*d.getItem(CSysLogExportDlg::IDC_USER), SysEventLogTracer::getInstance()->getUserName().str());
        ui::test::click(*d.getItem(CSysLogExportDlg::IDC_BROWSE));
        EXPECT_EQ(ui::test::shownText(*d.getItem(CSysLogExportDlg::IDC_FILE)), chosen);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDOK);
    const std::string text = readFile(chosen);
    EXPECT_NE(text.find("Action: Application start up"), std::string::npos);
    // The path is also kept in the settings.
    EXPECT_EQ(readString("ZuraViv", "UserLog"), chosen.c_str());
}

// A report file the user types that is a named pipe is refused at once, and
// the box says what stands there; nothing waits for a reader.
TEST_F(UserLogTest, AnExportToANamedPipeIsRefusedAtOnceInWords)
{
    SysEventLogTracer::getInstance()->reportEvent("Application start up", 3);
    const std::string pipe = tempPath("report.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ui::test::MessageBoxScript boxes({ui::IDOK});
    CSysLogExportDlg dialog(&mainFrame());
    ui::test::ModalScript script([&](ui::Dialog& d) {
        // Selects the text already in the field, so that typing replaces it instead of adding to
        // it.
        ui::test::key(*d.getItem(CSysLogExportDlg::IDC_FILE), 'A', ui::MOD_CONTROL);
        ui::test::type(*d.getItem(CSysLogExportDlg::IDC_FILE), pipe);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    // Set up before the dialog runs, since an export that opened the pipe for writing would block
    // this very thread. A true result from stop() means that this happened.
    PipeGuard guard(pipe);
    // The dialog closes with OK although nothing was exported; the message box is what tells the
    // user.
    EXPECT_EQ(dialog.doModal(), ui::IDOK);
    EXPECT_FALSE(guard.stop()) << "the export waited for a reader";
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "Could not open Log File\n\n" + pipe +
                                            " is a named pipe, not a file, and nothing is written into it.");
}

// The program's own event viewer: its records, newest last, with their
// type; Refresh reads what came since, Export opens the export.
TEST_F(UserLogTest, TheViewerShowsTheProgramsRecordsAndExportsThem)
{
    SysEventLogTracer& log = *SysEventLogTracer::getInstance();
    reportRecords();

    const std::string exported = tempPath("viewed.txt");
    CUserLogViewDlg viewer(&mainFrame());
    // The script runs twice, once for the viewer and once for the export dialog opened from it, so
    // it first looks at which dialog it was given.
    ui::test::ModalScript script(
        [&](ui::Dialog& d) {
            if (d.getTemplateId() == CSysLogExportDlg::kTemplateId) {
                ui::Window& file = *d.getItem(CSysLogExportDlg::IDC_FILE);
                ui::test::click(file);
                ui::test::key(file, 'A', ui::MOD_CONTROL);
                ui::test::type(file, exported);
                ui::test::click(*d.getItem(ui::IDOK));
                return;
            }
            EXPECT_EQ(d.getText(), "Quorla - User Log");
            auto& grid = *d.getItemAs<ui::Grid>(CUserLogViewDlg::IDC_RECORDS);
            const auto cell = [&grid](int row, int column) { return grid.model().text(row, column); };
            const std::string action = "Action: ";
            // The heading in row 0 and the program's two records; the one reported by OtherTool is
            // left out.
            ASSERT_EQ(grid.model().rowCount(), 3);
            EXPECT_EQ(cell(0, CUserLogViewDlg::ColumnText), "Entry");
            EXPECT_EQ(cell(1, CUserLogViewDlg::ColumnType), "INFO");
            EXPECT_NE(cell(1, CUserLogViewDlg::ColumnText).find(action + "Application start up"), std::string::npos);
            EXPECT_EQ(cell(2, CUserLogViewDlg::ColumnType), "ERROR");
            EXPECT_EQ(normalised(cell(2, CUserLogViewDlg::ColumnWhen)), "DD.MM.YYYY  hh:mm:ss");
            EXPECT_EQ(normalised(cell(2, CUserLogViewDlg::ColumnText)),
                      "User: <user>\tAction: Activate new parameters (Software reset)!");

            log.reportEvent("Disconnect from meter", 3);
            ui::test::click(*d.getItem(CUserLogViewDlg::IDC_REFRESH));
            ASSERT_EQ(grid.model().rowCount(), 4);
            EXPECT_NE(cell(3, CUserLogViewDlg::ColumnText).find(action + "Disconnect from meter"), std::string::npos);
            // Starts at 0 so that the 3 must come from the grid: after Refresh the focus stands on
            // the newest record.
            int row = 0;
            int column = 0;
            grid.getFocusCell(row, column);
            EXPECT_EQ(row, 3);

            // The export dialog is modal, so the nested run of this script is over before the next
            // line cancels the viewer.
            ui::test::click(*d.getItem(CUserLogViewDlg::IDC_EXPORT));
            ui::test::click(*d.getItem(ui::IDCANCEL));
        },
        2);
    EXPECT_EQ(viewer.doModal(), ui::IDCANCEL);
    // The checks stand inside the script, so a dialog that did not open would skip them unnoticed
    // without this count.
    EXPECT_EQ(script.runs(), 2);
    EXPECT_NE(readFile(exported).find("Action: Disconnect from meter"), std::string::npos);
}

} // namespace
