#include <gtest/gtest.h>

#include <gtest/gtest-spi.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "ui/qt/testing/Guard.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;

constexpr int kAsk = 7100;
constexpr int kPageOne = 7101;
constexpr int kPageTwo = 7102;

void registerTemplates()
{
    DialogTemplate t;
    t.id = kAsk;
    t.cx = 160;
    t.cy = 60;
    t.caption = "Session";
    t.items = {
        {ItemKind::Edit, 1000, "", 7, 7, 146, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {ItemKind::Button, IDOK, "OK", 48, 38, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON},
        {ItemKind::Button, IDCANCEL, "Cancel", 103, 38, 50, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
    };
    registerDialogTemplate(t);
    DialogTemplate p;
    p.id = kPageOne;
    p.cx = 180;
    p.cy = 80;
    p.caption = "General";
    p.style = WS_CHILD;
    p.items = {{ItemKind::Edit, 1100, "", 7, 7, 100, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP}};
    registerDialogTemplate(p);
    p.id = kPageTwo;
    p.caption = "Trace";
    p.items = {{ItemKind::Button, 1200, "Trace on", 7, 7, 100, 10, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX}};
    registerDialogTemplate(p);
}

class AskDialog : public Dialog {
public:
    AskDialog() : Dialog(kAsk) {}
    bool onInitDialog() override
    {
        setItemText(1000, "COM1");
        return true;
    }
    void onOK() override
    {
        answer = getItemText(1000);
        Dialog::onOK();
    }
    std::string answer;
};

class Page : public PropertyPage {
public:
    explicit Page(int id) : PropertyPage(id) {}
    bool onKillActive() override { return allowLeave; }
    bool onApply() override
    {
        ++applied;
        return PropertyPage::onApply();
    }
    bool allowLeave = true;
    int applied = 0;
};

TEST(Modal, AScriptActsInsideTheDialogsLoop)
{
    registerTemplates();
    AskDialog dialog;
    test::ModalScript script([](Dialog& d) {
        Window* edit = d.getItem(1000);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(test::shownText(*edit), "COM1");
        test::click(*edit);
        test::key(*edit, 'A', MOD_CONTROL);
        test::type(*edit, "COM3");
        test::click(*d.getItem(IDOK));
    });
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(script.runs(), 1);
    EXPECT_EQ(dialog.answer, "COM3");
    EXPECT_FALSE(dialog.hasWindow()); // the window goes when the loop ends
}

TEST(Modal, TheGuardCanRefuseADialog)
{
    registerTemplates();
    int seen = 0;
    ModalGuard previous = setModalGuard([&](Dialog& d) {
        ++seen;
        EXPECT_EQ(d.getTemplateId(), kAsk);
        return false;
    });
    const int before = modalDialogCount();
    AskDialog dialog;
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    setModalGuard(previous);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(modalDialogCount(), before + 1);
    EXPECT_TRUE(dialog.answer.empty());
    // No template: nothing to run.
    Dialog none(6543);
    EXPECT_EQ(none.doModal(), IDCANCEL);
}

TEST(Modal, PropertySheetPagesApplyOnOk)
{
    registerTemplates();
    Page one(kPageOne);
    Page two(kPageTwo);
    PropertySheet sheet("Options");
    sheet.addPage(&one);
    sheet.addPage(&two);
    test::ModalScript script([&](Dialog& d) {
        EXPECT_EQ(d.getText(), "Options");
        auto* tabs = d.getItemAs<TabControl>(PropertySheet::kTabId);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->getItemCount(), 2);
        EXPECT_TRUE(one.isVisible());
        EXPECT_FALSE(two.isVisible());
        one.setModified();
        // Refused leave keeps the page.
        one.allowLeave = false;
        EXPECT_FALSE(sheet.setActivePage(1));
        EXPECT_EQ(sheet.getActiveIndex(), 0);
        one.allowLeave = true;
        test::key(*tabs, VK_RIGHT);
        EXPECT_EQ(sheet.getActiveIndex(), 1);
        EXPECT_TRUE(two.isVisible());
        test::click(*two.getItem(1200));
        test::click(*d.getItem(IDOK));
    });
    EXPECT_EQ(sheet.doModalSheet(), IDOK);
    EXPECT_EQ(one.applied, 1);
    EXPECT_EQ(two.applied, 0); // not modified
}

// F1 in a dialog asks for the help of its template's topic, wherever the
// focus is; in a sheet for the topic of the page shown, as its Help button
// does. Without a handler it shows nothing and the dialog stays.
TEST(Modal, F1AsksForTheDialogsTopicAndInASheetForThePageShown)
{
    registerTemplates();
    std::vector<unsigned> topics;
    auto previous = std::exchange(helpTopicHandler(), [&](Window*, unsigned topic) { topics.push_back(topic); });
    AskDialog dialog;
    test::ModalScript ask([](Dialog& d) {
        test::key(*d.getItem(1000), VK_F1);
        test::key(*d.getItem(IDOK), VK_F1);
        // F1 with a modifier is not help.
        test::key(*d.getItem(1000), VK_F1, MOD_SHIFT);
        EXPECT_TRUE(d.isVisible());
        test::click(*d.getItem(IDCANCEL));
    });
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    EXPECT_EQ(topics, (std::vector<unsigned>{kHelpTopicBase + kAsk, kHelpTopicBase + kAsk}));

    topics.clear();
    Page one(kPageOne);
    Page two(kPageTwo);
    PropertySheet sheet("Options");
    sheet.setHelpButton(true);
    sheet.addPage(&one);
    sheet.addPage(&two);
    test::ModalScript options([&](Dialog& d) {
        test::key(*one.getItem(1100), VK_F1);
        test::click(*d.getItem(IDHELP));
        test::key(*d.getItemAs<TabControl>(PropertySheet::kTabId), VK_RIGHT);
        test::key(*two.getItem(1200), VK_F1);
        test::key(*d.getItem(IDOK), VK_F1);
        test::click(*d.getItem(IDCANCEL));
    });
    EXPECT_EQ(sheet.doModalSheet(), IDCANCEL);
    EXPECT_EQ(topics, (std::vector<unsigned>{kHelpTopicBase + kPageOne, kHelpTopicBase + kPageOne,
                                             kHelpTopicBase + kPageTwo, kHelpTopicBase + kPageTwo}));

    helpTopicHandler() = {};
    AskDialog quiet;
    test::ModalScript none([](Dialog& d) {
        test::key(*d.getItem(1000), VK_F1);
        EXPECT_TRUE(d.isVisible());
        test::click(*d.getItem(IDCANCEL));
    });
    EXPECT_EQ(quiet.doModal(), IDCANCEL);
    helpTopicHandler() = previous;
}

// What the guard does with a window no script expects: the test fails and
// goes on at once, answered with Cancel.
int g_answer = 0;
AskDialog* g_dialog = nullptr;

TEST(Modal, AnUnexpectedDialogOrBoxFailsTheTestInsteadOfWaiting)
{
    registerTemplates();
    AskDialog dialog;
    g_dialog = &dialog;
    const int before = test::unexpectedModalCount();
    EXPECT_NONFATAL_FAILURE(g_answer = g_dialog->doModal(), "unexpected modal dialog 7100");
    EXPECT_EQ(g_answer, IDCANCEL);
    EXPECT_NONFATAL_FAILURE(g_answer = messageBox(MessageBoxRequest{"Overwrite?", "", MB_YESNO, 0, nullptr}),
                            "unexpected message box \"Overwrite?\"");
    EXPECT_EQ(g_answer, IDCANCEL);
    EXPECT_EQ(test::unexpectedModalCount(), before + 2);
    test::detail::setUnexpectedCount(before); // raised on purpose
    g_dialog = nullptr;
}

TEST(Modal, ScriptedServices)
{
    {
        test::MessageBoxScript boxes({IDNO});
        MessageBoxRequest r;
        r.text = "Save changes?";
        r.type = MB_YESNO | MB_ICONQUESTION;
        EXPECT_EQ(messageBox(r), IDNO);
        EXPECT_EQ(boxes.requests().at(0).text, "Save changes?");
    }
    {
        FileDialogResult picked;
        picked.ok = true;
        picked.paths = {"/tmp/meter.prd"};
        test::FileDialogScript files({picked});
        FileDialogRequest r;
        r.title = "Open";
        r.filter = "Parameter files (*.prd)|*.prd|All files (*.*)|*.*";
        const FileDialogResult got = fileDialog(r);
        EXPECT_TRUE(got.ok);
        EXPECT_EQ(got.paths, picked.paths);
        EXPECT_EQ(files.requests().at(0).title, "Open");
    }
    {
        test::PopupMenuScript menus({48030});
        Menu m;
        m.items = {{48030, "Read"}, {48031, "Write"}};
        EXPECT_EQ(trackPopupMenu(m, {10, 10}, nullptr), 48030);
        EXPECT_EQ(menus.menus().at(0).items.size(), 2u);
    }
}

// Nobody answers a box with a time-out: it closes itself as Escape would.
TEST(Modal, ABoxWithATimeOutClosesItself)
{
    // The real box, not the guard's.
    const MessageBoxSink guard = setMessageBoxSink({});
    struct Case {
        unsigned type;
        int answer;
    } cases[] = {{MB_YESNO, IDCANCEL}, {MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK}};
    for (const Case& c : cases) {
        MessageBoxRequest request{"Go on?", "", c.type, 0, nullptr};
        request.timeoutMs = 50;
        EXPECT_EQ(messageBox(request), c.answer) << c.type;
    }
    setMessageBoxSink(guard);
}

// A report of many lines (a refused Send names each attribute) is read in
// a scrolled pane: the box fits the screen and its OK takes a click. The
// lines that the box wraps count as the box lays them out: 40 lines of a
// refusal wrap in a box of half a tall screen's width, though not in a
// wider one.
TEST(Modal, ABoxTallerThanTheScreenFitsItAndItsButtonsTakeAClick)
{
    const MessageBoxSink guard = setMessageBoxSink({});
    std::string shortLines = "Downloading Model to Meter failed.\n";
    for (int i = 1; i <= 200; ++i)
        shortLines += "Register / CosemObject_Nr_" + std::to_string(i) + "\n";
    std::string refusals = "Downloading Model to Meter failed.\n";
    for (int i = 1; i <= 40; ++i)
        refusals += "  Attribute_" + std::to_string(i)
                    + ": not written, the meter's association view grants this client no write access to it\n";
    struct Case {
        const std::string& text;
        unsigned type;
        const char* button;
        int answer;
    } cases[] = {{shortLines, MB_OK | MB_ICONSTOP, "OK", IDOK},
                 {shortLines, MB_YESNO, "No", IDNO},
                 {refusals, MB_OK | MB_ICONSTOP, "OK", IDOK}};
    for (const Case& c : cases) {
        test::ShownBox shown;
        bool clicked = false;
        GuiThread::post([&] {
            shown = test::shownMessageBox();
            clicked = test::clickMessageBoxButton(c.button);
        });
        MessageBoxRequest request{c.text, "Quorla", c.type, 0, nullptr};
        request.timeoutMs = 5000; // a box whose button cannot be reached still ends
        EXPECT_EQ(messageBox(request), c.answer) << c.button;
        ASSERT_TRUE(shown.open);
        EXPECT_TRUE(clicked) << c.button;
        EXPECT_TRUE(shown.scrolled);
        EXPECT_GE(shown.frame.left, shown.screenArea.left);
        EXPECT_GE(shown.frame.top, shown.screenArea.top);
        EXPECT_LE(shown.frame.right, shown.screenArea.right);
        EXPECT_LE(shown.frame.bottom, shown.screenArea.bottom) << shown.frame.bottom - shown.frame.top;
    }
    // A short box keeps its own size.
    const Image small = test::messageBoxPicture(MessageBoxRequest{"Go on?", "", MB_YESNO, 0, nullptr});
    EXPECT_LT(small.size().cy, 200);
    setMessageBoxSink(guard);
}

// A worker that holds a meter's line asks a question through the GUI
// thread: the dialog, and a box as well, closes itself as cancelled once
// the worker's bound has passed, on the test's clock, so the worker waits
// no longer than its bound.
TEST(Bridge, ADialogThatABoundedWorkerAskedForClosesByTheWorkersBound)
{
    registerTemplates();
    platform::ManualClock clock(1000);
    platform::setClockForTesting(&clock);
    constexpr DWORD kBoundMs = 5000;
    EXPECT_EQ(GuiThread::modalDeadlineMs(), 0u);

    // The dialog: the user does not answer it.
    AskDialog dialog;
    std::atomic<int> answer{-1};
    platform::Event finished(true, false);
    std::thread worker([&] {
        const GuiThread::WaitBound bound(nullptr, kBoundMs);
        GuiThread::runInGuiThread([&] { answer = dialog.doModal(); });
        finished.set();
    });
    test::ModalScript script([&](Dialog& d) {
        EXPECT_EQ(GuiThread::modalDeadlineMs(), 1000u + kBoundMs);
        clock.advance(kBoundMs - 1);
        test::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        test::pump();
        EXPECT_TRUE(d.isVisible());
        clock.advance(1);
        EXPECT_TRUE(test::waitUntil([&] { return !d.isVisible(); }));
    });
    EXPECT_EQ(GuiThread::waitWithLoop(finished.handle(), 60000), WAIT_OBJECT_0);
    worker.join();
    EXPECT_EQ(answer.load(), IDCANCEL);
    EXPECT_EQ(GuiThread::modalDeadlineMs(), 0u);

    // The real box, asked for inside such a call, and nobody answers it.
    const MessageBoxSink guard = setMessageBoxSink({});
    finished.reset();
    std::atomic<int> boxAnswer{-1};
    std::thread asker([&] {
        const GuiThread::WaitBound bound(nullptr, kBoundMs);
        GuiThread::runInGuiThread([&] { boxAnswer = messageBox(MessageBoxRequest{"Go on?", "", MB_YESNO, 0, nullptr}); });
        finished.set();
    });
    std::thread time([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        clock.advance(kBoundMs);
    });
    EXPECT_EQ(GuiThread::waitWithLoop(finished.handle(), 60000), WAIT_OBJECT_0);
    asker.join();
    time.join();
    EXPECT_EQ(boxAnswer.load(), IDCANCEL);
    setMessageBoxSink(guard);
    platform::setClockForTesting(nullptr);
}

TEST(Bridge, AWorkerIsServedWhileTheGuiThreadWaitsInItsLoop)
{
    // The toolkit's loop is woken by the post itself: the wait ends as soon
    // as the worker's call has run on the GUI thread.
    platform::Event finished(true, false);
    std::atomic<DWORD> ranOn{0};
    std::thread worker([&] {
        GuiThread::runInGuiThread([&] { ranOn = GetCurrentThreadId(); });
        finished.set();
    });
    EXPECT_EQ(GuiThread::waitWithLoop(finished.handle(), 10000), WAIT_OBJECT_0);
    worker.join();
    EXPECT_EQ(ranOn.load(), GuiThread::threadId());

    // A modal dialog's loop serves the queue as well.
    registerTemplates();
    AskDialog dialog;
    std::atomic<bool> served{false};
    test::ModalScript script([&](Dialog& d) {
        std::thread w([&] { GuiThread::runInGuiThread([&] { served = true; }); });
        EXPECT_TRUE(test::waitUntil([&] { return served.load(); }));
        w.join();
        d.endDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    EXPECT_TRUE(served.load());
}

TEST(Bridge, AWidgetCallOrABoxFromAWorkerFailsTheTest)
{
    registerTemplates();
    AskDialog dialog;
    ASSERT_TRUE(dialog.createModeless());
    Window* edit = dialog.getItem(1000);
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* reported;
    };
    const Case cases[] = {
        // Only reads here: the check reports the call and lets it go on.
        {"text", [&] { edit->getText(); }, "off the GUI thread"},
        {"enabled", [&] { edit->isEnabled(); }, "off the GUI thread"},
        {"box",
         [] {
             test::MessageBoxScript boxes({IDYES});
             messageBox(MessageBoxRequest{"Go on?", "", MB_YESNO, 0, nullptr});
         },
         "messageBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread(c.call).join(), c.reported);
    }
    // The same calls on the GUI thread pass.
    edit->setText("from the GUI");
    EXPECT_EQ(test::shownText(*edit), "from the GUI");
    dialog.destroyWindow();
}

} // namespace
