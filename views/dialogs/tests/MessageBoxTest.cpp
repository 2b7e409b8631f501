/*
 * Checks message boxes by intercepting the request that would be shown: text, caption, button and
 * icon bits, and help id. Most tests queue their answers in a script, call one of the MessageBoxA
 * functions and then read the recorded requests. Chain feeds invented error chains to the report
 * function, so the layout of the text and the choice of icon can be tested without real failures.
 * The remaining tests cover the cursor around a box, a call from another thread, and the drawn
 * picture.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/ErrorHandlerInterface.h"
#include "base/RealError.h"
#include "platform/Thread.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/tests/ViewsFixture.h"

namespace {

using namespace ui;

using MessageBoxTest = ViewsFixture;

// The tables below fill this by position, so the field order matters. The text pointers are not
// owned and must outlive the entry, which string literals do.
struct Entry {
    DWORD code;
    const char* category;
    BYTE severity;
    const char* text;
    const char* detail;
};

// An error chain with the texts given, index 0 the outermost.
class Chain : public ErrorHandlerInterface {
public:
    explicit Chain(std::vector<Entry> entries, DWORD helpId = 0) : m_entries(std::move(entries)), m_helpId(helpId)
    {
        // The loop reads the member because the parameter has already been moved from and can no
        // longer be relied on.
        for (const Entry& e : m_entries)
            m_errors.emplace_back(e.code, nullptr, e.category, e.severity);
    }
    WORD getErrorCount() const override { return static_cast<WORD>(m_entries.size()); }
    // An index past the end gives the last error: in a chain of two, index 5 becomes min(5, 1) =
    // 1. An empty chain gives null. The pointers stay good for the life of the chain, since the
    // vector is filled only in the constructor.
    const RealError* getErrorAt(WORD i) const override
    {
        if (m_errors.empty())
            return nullptr;
        return &m_errors[std::min<size_t>(i, m_errors.size() - 1)];
    }
    // Unlike getErrorAt, the text getters do not limit the index; at() throws when it is out of
    // range.
    CString getErrorTextAt(WORD i) const override { return m_entries.at(i).text; }
    CString getErrorCategoryAt(WORD i) const override { return m_entries.at(i).category; }
    CString getDetailTextAt(WORD i) const override { return m_entries.at(i).detail; }
    DWORD getResourceId() const override { return m_helpId; }

private:
    std::vector<Entry> m_entries;
    std::vector<RealError> m_errors;
    DWORD m_helpId;
};

TEST_F(MessageBoxTest, TextByIdTakesItsIdAsHelp)
{
    test::MessageBoxScript script({MessageBoxA::AnswerYes});
    // The help id passed is 0, so the id of the text, 5204, takes its place in the request.
    EXPECT_EQ(MessageBoxA::showMessageBoxById(5204, MessageBoxA::ButtonsYesNo, MessageBoxA::IconQuestion, 0),
              MessageBoxA::AnswerYes);
    ASSERT_EQ(script.requests().size(), 1u);
    const ui::MessageBoxRequest& r = script.requests()[0];
    EXPECT_EQ(r.text, "Delete the selected entries?");
    EXPECT_EQ(r.helpId, 5204u);
    EXPECT_EQ(r.type, MessageBoxA::ButtonsYesNo | MessageBoxA::IconQuestion);
    EXPECT_EQ(r.caption, "Quorla");
}

TEST_F(MessageBoxTest, FormatsAndGivenHelpIds)
{
    // The answers are used up in order, one for each of the three boxes below.
    test::MessageBoxScript script({MessageBoxA::AnswerOk, MessageBoxA::AnswerOk, MessageBoxA::AnswerRetry});
    MessageBoxA::showInfoMessageF(5300, {3, "ten"});
    // A help id other than 0 wins over the text's own id, so 777 is expected and not 5204.
    MessageBoxA::showMessageBoxById(5204, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 777);
    EXPECT_EQ(MessageBoxA::showMessageBoxF(5400, MessageBoxA::ButtonsRetryCancel, MessageBoxA::IconExclamation),
              MessageBoxA::AnswerRetry);
    ASSERT_EQ(script.requests().size(), 3u);
    EXPECT_EQ(script.requests()[0].text, "3 of ten read");
    EXPECT_EQ(script.requests()[0].helpId, 5300u);
    EXPECT_EQ(script.requests()[0].caption, "Quorla - Information");
    EXPECT_EQ(script.requests()[1].helpId, 777u);
    EXPECT_EQ(script.requests()[2].text, "Do you want to retry?");
    EXPECT_EQ(script.requests()[2].helpId, 5400u);
}

TEST_F(MessageBoxTest, CaptionAndIconFollowTheType)
{
    struct Case {
        UINT type;
        const char* title;
        UINT shownIcon;
        const char* caption;
    };
    // Without an icon, Yes/No and OK boxes are shown as warnings, while the two retry forms stay
    // without icon and keep the bare title. A question also adds no word to the title. With an
    // empty title the separator goes too, leaving just Error.
    const Case cases[] = {
        {MessageBoxA::ButtonsYesNo, "Quorla", MessageBoxA::IconExclamation, "Quorla - Warning"},
        {MessageBoxA::ButtonsOk, "Quorla", MessageBoxA::IconExclamation, "Quorla - Warning"},
        {MessageBoxA::ButtonsAbortRetryIgnore, "Quorla", 0, "Quorla"},
        {MessageBoxA::ButtonsRetryCancel, "Quorla", 0, "Quorla"},
        {MessageBoxA::ButtonsOk | MessageBoxA::IconStop, "Quorla", MessageBoxA::IconStop, "Quorla - Error"},
        {MessageBoxA::ButtonsOk | MessageBoxA::IconInformation, "Quorla", MessageBoxA::IconInformation,
         "Quorla - Information"},
        {MessageBoxA::ButtonsYesNo | MessageBoxA::IconQuestion, "Quorla", MessageBoxA::IconQuestion, "Quorla"},
        {MessageBoxA::ButtonsOk | MessageBoxA::IconStop, "", MessageBoxA::IconStop, "Error"},
    };
    for (const Case& c : cases) {
        // The title is set before the box is asked for, because the caption is built from it.
        setApplicationTitle(c.title);
        test::MessageBoxScript script({MessageBoxA::AnswerOk});
        // The low four bits of the type hold the buttons and the next four the icon; they are
        // split here because showMessageBox takes them separately.
        MessageBoxA::showMessageBox("x", c.type & 0x0F, c.type & 0xF0, 0);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].caption, c.caption) << c.type;
        EXPECT_EQ(script.requests()[0].type & 0xF0, c.shownIcon) << c.type;
    }
}

TEST_F(MessageBoxTest, ErrorReports)
{
    const Entry t1{5, "C1", SEVERITY_ERROR, "T1", "D1"};
    const Entry t2{7, "C2", SEVERITY_ERROR, "T2", ""};
    const Entry warn{7, "C2", SEVERITY_WARNING, "T2", ""};
    const Entry info{7, "C2", SEVERITY_INFO, "T2", ""};
    const Entry lower{1, "C1", SEVERITY_ERROR, "lower", ""};
    // Code 0 adds nothing to a report, and neither does code 1 in category C1. Code 1 in
    // DBInterfaceCat does, as the cases with lower show.
    const Entry none{0, "C2", SEVERITY_ERROR, "none", ""};
    const Entry dbLower{1, "DBInterfaceCat", SEVERITY_WARNING, "no table", ""};
    const Entry endsInLine{5, "C1", SEVERITY_ERROR, "T1\n", ""};
    struct Case {
        std::vector<Entry> chain;
        bool tabbed;
        const char* extra;
        const char* report;
        UINT icon;
    };
    // Tabbed reports put the category above its indented texts; plain ones leave it out. In the
    // chains of two, the icon agrees with the severity of the last entry, so t1 followed by warn
    // gives an exclamation mark. Extra text follows after a blank line, but directly if the report
    // already ends in a line break: "T1\n" becomes "T1\nRetry?\n\n". An empty chain gives the
    // extra text alone and the stop icon.
    const Case cases[] = {
        {{t1, t2}, true, "", "C1:\n\tT1\n\tD1\n\nC2:\n\tT2", MessageBoxA::IconStop},
        {{t1, t2}, false, "", "T1\nD1\n\nT2", MessageBoxA::IconStop},
        {{t1, warn}, false, "", "T1\nD1\n\nT2", MessageBoxA::IconExclamation},
        {{t1, info}, false, "", "T1\nD1\n\nT2", MessageBoxA::IconInformation},
        {{lower, none}, false, "", "", MessageBoxA::IconStop},
        {{lower, dbLower}, false, "", "no table", MessageBoxA::IconExclamation},
        {{t1}, false, "Retry?", "T1\nD1\n\nRetry?\n\n", MessageBoxA::IconStop},
        {{endsInLine}, false, "Retry?", "T1\nRetry?\n\n", MessageBoxA::IconStop},
        {{}, false, "Retry?", "Retry?\n\n", MessageBoxA::IconStop},
        {{}, false, "", "", MessageBoxA::IconStop},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The report call passes 0 as help id, so the chain's resource id 4711 has to appear in
        // the request.
        Chain chain(c.chain, 4711);
        test::MessageBoxScript script({MessageBoxA::AnswerOk});
        MessageBoxA::showErrorHandlerReport(&chain, MessageBoxA::ButtonsOkCancel, 0, c.extra, c.tabbed);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, c.report) << "case " << i;
        EXPECT_EQ(script.requests()[0].type, c.icon | MessageBoxA::ButtonsOkCancel) << "case " << i;
        EXPECT_EQ(script.requests()[0].helpId, 4711u) << "case " << i;
    }
    // The extra text by id, and a help id given wins.
    Chain chain({t1});
    test::MessageBoxScript script({MessageBoxA::AnswerOk});
    MessageBoxA::showErrorHandlerReportById(&chain, MessageBoxA::ButtonsOk, 99, 5400, false);
    EXPECT_EQ(script.requests()[0].text, "T1\nD1\n\nDo you want to retry?\n\n");
    EXPECT_EQ(script.requests()[0].helpId, 99u);
}

TEST_F(MessageBoxTest, TheCursorBeforeTheBoxComesBack)
{
    // A cursor other than the arrow is needed here; with the arrow before and after, a missing
    // restore would not be noticed.
    setAppCursor(Cursor::Wait);
    {
        test::MessageBoxScript script({MessageBoxA::AnswerOk});
        MessageBoxA::showMessageBox("Reading done", MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        ASSERT_EQ(script.cursors().size(), 1u);
        EXPECT_EQ(script.cursors()[0], Cursor::Arrow); // over the box itself
    }
    EXPECT_EQ(currentCursor(), Cursor::Wait);
    // The cursor belongs to the application and not to this test, so it is put back for the tests
    // that follow.
    setAppCursor(Cursor::Arrow);
}

TEST_F(MessageBoxTest, ABoxAskedForByAWorkerIsShownByTheGuiThread)
{
    std::vector<DWORD> threads;
    // A sink of its own replaces the script here because the test needs the id of the thread that
    // shows the box.
    ui::MessageBoxSink previous = ui::setMessageBoxSink([&](const ui::MessageBoxRequest&) {
        threads.push_back(GetCurrentThreadId());
        return int(ui::IDNO);
    });
    // 0 means that no answer has arrived yet, which works because the expected answer is not 0.
    std::atomic<int> answer{0};
    std::thread worker([&] {
        answer = MessageBoxA::showMessageBox("Overwrite?", MessageBoxA::ButtonsYesNo, MessageBoxA::IconQuestion, 0);
    });
    // Waiting comes before join, so this thread is not stuck in join while the worker's box is
    // still to be shown. The answer changes only when the worker's call has returned.
    EXPECT_TRUE(test::waitUntil([&] { return answer.load() != 0; }));
    worker.join();
    // The sink refers to the local vector and must be taken out before that goes out of scope.
    ui::setMessageBoxSink(previous);
    EXPECT_EQ(answer.load(), MessageBoxA::AnswerNo);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], ui::GuiThread::threadId());
}

TEST_F(MessageBoxTest, PictureOfAWarning)
{
    ui::MessageBoxRequest r;
    r.text = "The meter answered with an unknown object.\nContinue reading?";
    r.caption = "Quorla - Warning";
    r.type = MessageBoxA::ButtonsYesNo | MessageBoxA::IconExclamation;
    // The box is drawn from a hand-made request and compared with a stored picture. The line break
    // in the text makes the layout cover two lines.
    test::expectMatchesReference(test::messageBoxPicture(r), "message_box_warning");
}

} // namespace
