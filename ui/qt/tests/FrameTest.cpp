#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Frame.h"
#include "ui/GuiThread.h"
#include "ui/qt/tests/Hosts.h"
#include "ui/testing/UiTest.h"
#include "platform/Sync.h"

namespace {

using namespace ui;

struct Command {
    int id;
    CommandSource source;
    friend bool operator==(const Command&, const Command&) = default;
};

class MainFrame : public MdiFrame {
public:
    bool onCommand(int id, CommandSource source) override
    {
        commands.push_back({id, source});
        return true;
    }
    void onMenuOpening(int index) override { opened.push_back(index); }
    void onUpdateCommand(int id, CommandState& state) override
    {
        asked.push_back(id);
        if (id == 57603)
            state.enabled = saveEnabled;
    }
    void onChildActivated(MdiChild* child) override { active.push_back(child); }
    std::vector<Command> commands;
    std::vector<int> opened;
    std::vector<int> asked;
    std::vector<MdiChild*> active;
    bool saveEnabled = false;
};

class Child : public MdiChild {
public:
    bool onCommand(int id, CommandSource source) override
    {
        if (id != 48030)
            return false;
        commands.push_back({id, source});
        return true;
    }
    bool onClose() override
    {
        ++closeAsks;
        return allowClose;
    }
    std::vector<Command> commands;
    int closeAsks = 0;
    bool allowClose = false;
};

Menu mainMenu()
{
    Menu m;
    m.items = {{0, "&File", {{57600, "&New\tCtrl+N"}, {57603, "&Save\tCtrl+S"}, MenuItem::separator(), {57665, "E&xit"}}},
               {0, "&Window", {{57650, "&Cascade"}, {57651, "&Tile"}}}};
    return m;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.create("Quorla", Rect::fromSize(0, 0, 800, 600)));
        frame.setMenu(mainMenu());
        frame.setAccelerators({{'N', MOD_CONTROL, 57600}, {'U', MOD_CONTROL, 48030}});
        frame.setStatusPanes({-1, 120, 60});
        frame.show();
        test::pump();
    }
    MainFrame frame;
};

TEST_F(FrameTest, AMenuPickAndAnAcceleratorOfOneCommandAreToldApart)
{
    test::key(frame, 'N', MOD_CONTROL);
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], (Command{57600, CommandSource::Accelerator}));
    // The menu: open File with Alt+F, pick New with its mnemonic.
    test::key(frame, 'F', MOD_ALT);
    test::keyToFocus('N');
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[1], (Command{57600, CommandSource::Menu}));
    ASSERT_FALSE(frame.opened.empty());
    EXPECT_EQ(frame.opened[0], 0);
    // Before it showed, Save was asked for its state.
    EXPECT_NE(std::find(frame.asked.begin(), frame.asked.end(), 57603), frame.asked.end());
}

TEST_F(FrameTest, StatusPanes)
{
    frame.setPaneText(1, "Connected");
    EXPECT_EQ(frame.getPaneText(1), "Connected");
    EXPECT_EQ(frame.getPaneText(7), "");
    EXPECT_EQ(test::shownPane(frame, 1).width, 120);
    // A text longer than the pane's width shows whole; a short one again
    // in the pane's own width.
    frame.setPaneText(2, "Parameterisation Tree (Communication Unit)");
    const test::ShownPane longer = test::shownPane(frame, 2);
    EXPECT_EQ(longer.text, "Parameterisation Tree (Communication Unit)");
    EXPECT_GE(longer.width, longer.textWidth);
    frame.setPaneText(2, "Empty");
    EXPECT_EQ(test::shownPane(frame, 2).width, 60);
    // The pane that stretches wraps a text longer than it is wide, on as
    // many lines as it needs, and is one line high again for a short one.
    const test::ShownPane line = test::shownPane(frame, 0);
    frame.setPaneText(0, "The modem did not confirm the hang-up: it gave no OK to ATH, and DTR was dropped where the "
                         "port has it. The call may still stand: check the modem.");
    const test::ShownPane wrapped = test::shownPane(frame, 0);
    EXPECT_GT(wrapped.textWidth, wrapped.width);
    EXPECT_TRUE(wrapped.whole()) << wrapped.height << " for " << wrapped.textHeight;
    EXPECT_GT(wrapped.height, line.height);
    frame.setPaneText(0, "Ready");
    EXPECT_EQ(test::shownPane(frame, 0).height, line.height);
}

TEST_F(FrameTest, CommandsGoToTheActiveChildFirst)
{
    Child a;
    ASSERT_TRUE(a.create(&frame, "one.prd", Rect::fromSize(0, 0, 300, 200)));
    a.show();
    frame.activateChild(&a);
    test::pump();
    EXPECT_EQ(frame.getActiveChild(), &a);
    ASSERT_FALSE(frame.active.empty());
    EXPECT_EQ(frame.active.back(), &a);
    test::key(frame, 'U', MOD_CONTROL);
    ASSERT_EQ(a.commands.size(), 1u);
    EXPECT_EQ(a.commands[0], (Command{48030, CommandSource::Accelerator}));
    EXPECT_TRUE(frame.commands.empty());
    test::key(frame, 'N', MOD_CONTROL); // the child does not take it
    ASSERT_EQ(frame.commands.size(), 1u);
    // A control inside a child reports to the child, then up to the frame.
    Button b;
    ASSERT_TRUE(b.create(&a, 42, Rect::fromSize(5, 5, 60, 20), WS_CHILD | WS_VISIBLE, "Go"));
    EXPECT_EQ(b.getParent(), &a);
    EXPECT_EQ(a.getParent(), &frame);
}

// The state can change without a command (a meter drops its line): the
// tool bar shows it once the program is idle; a grayed command's key does
// nothing.
TEST_F(FrameTest, TheToolBarFollowsItsRulesWhenIdleAndAGrayedCommandsKeyDoesNothing)
{
    frame.setAccelerators({{'S', MOD_CONTROL, 57603}});
    frame.setToolBar({{57600, 0, "New"}, {0, 0, ""}, {57603, 0, "Save"}});
    const auto saveShown = [&] {
        for (const test::ShownMenuItem& b : test::shownToolBar(frame))
            if (b.id == 57603)
                return b.enabled;
        return true;
    };
    EXPECT_FALSE(saveShown());
    test::key(frame, 'S', MOD_CONTROL);
    EXPECT_TRUE(frame.commands.empty());
    frame.saveEnabled = true;
    EXPECT_TRUE(saveShown());
    test::key(frame, 'S', MOD_CONTROL);
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], (Command{57603, CommandSource::Accelerator}));
}

// While code waits in the GUI thread's loop with the window's input held,
// the main window and what it owns take none, so that nothing frees what
// the waiting code keeps: its menu, its keys, a field's typing and both
// close boxes are refused. A window of its own (a run's progress) stays
// live, and a dialog that the waiting code opens takes input until a hold
// of its own. Afterwards each takes its input again.
TEST_F(FrameTest, WhileInputIsHeldTheWindowTakesNoneButWhatTheWaitingCodeOpens)
{
    struct MainWindow {
        explicit MainWindow(Window* w) : previous(Application::mainWindow()) { Application::setMainWindow(w); }
        ~MainWindow() { Application::setMainWindow(previous); }
        Window* previous;
    } main(&frame);
    NotifyHost progress;
    ASSERT_NO_FATAL_FAILURE(progress.open(120, 40));
    Button cancel;
    ASSERT_TRUE(cancel.create(&progress, 2, Rect::fromSize(5, 5, 60, 20), WS_CHILD | WS_VISIBLE, "Cancel"));
    Child a;
    a.allowClose = true;
    ASSERT_TRUE(a.create(&frame, "one.prd", Rect::fromSize(10, 10, 300, 200)));
    a.show();
    frame.activateChild(&a);
    Edit field;
    ASSERT_TRUE(field.create(&a, 43, Rect::fromSize(5, 5, 120, 20), WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    DialogTemplate t;
    t.id = 7300;
    t.cx = 120;
    t.cy = 40;
    t.items = {{ItemKind::Button, IDOK, "OK", 35, 20, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    registerDialogTemplate(t);
    frame.activate();
    test::pump();

    platform::Event finished(true, false);
    int asked = -1;
    ASSERT_TRUE(GuiThread::post([&] {
        EXPECT_TRUE(Application::isInputHeld());
        test::key(field, 'N', MOD_CONTROL);
        EXPECT_FALSE(test::pickMenuItem(frame, 57600));
        test::type(field, "COM1");
        test::closeWindow(a);
        test::closeWindow(frame);
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_EQ(field.getText(), "");
        EXPECT_EQ(a.closeAsks, 0);
        EXPECT_TRUE(a.isVisible());
        EXPECT_TRUE(frame.isVisible());
        // What it shows stays as it is.
        EXPECT_TRUE(frame.isEnabled());
        test::click(cancel);
        EXPECT_EQ(progress.count(2, BN_CLICKED), 1);

        Dialog dialog(7300, &frame);
        test::ModalScript script([&](Dialog& d) {
            platform::Event inner(true, false);
            GuiThread::post([&] {
                test::click(*d.getItem(IDOK));
                EXPECT_TRUE(d.isVisible());
                inner.set();
            });
            {
                const Application::InputHold nested;
                EXPECT_EQ(GuiThread::waitWithLoop(inner.handle(), 60000), WAIT_OBJECT_0);
            }
            test::click(*d.getItem(IDOK));
        });
        asked = dialog.doModal();
        finished.set();
    }));
    {
        const Application::InputHold hold;
        EXPECT_EQ(GuiThread::waitWithLoop(finished.handle(), 60000), WAIT_OBJECT_0);
    }
    EXPECT_EQ(asked, IDOK);
    EXPECT_FALSE(Application::isInputHeld());
    frame.activate();
    test::pump();
    test::key(field, 'N', MOD_CONTROL);
    EXPECT_EQ(frame.commands, (std::vector<Command>{{57600, CommandSource::Accelerator}}));
    test::type(field, "COM1");
    EXPECT_EQ(field.getText(), "COM1");
    test::closeWindow(a);
    EXPECT_EQ(a.closeAsks, 1);
}

// A pick that puts another menu on the bar (a window opened, the last one
// closed): each menu shows its own entries only, and both keep working.
TEST_F(FrameTest, MenusSwappedOnTheBarShowTheirOwnEntries)
{
    Menu document;
    document.items = {{0, "&File", {{57600, "&New\tCtrl+N"}}}, {0, "&Developer", {{48070, "Show Node Info"}}}};
    const auto texts = [&](int popup) {
        std::vector<std::string> out;
        for (const test::ShownMenuItem& item : test::shownMenu(frame, popup))
            out.push_back(item.text);
        return out;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frame.setMenu(document);
        EXPECT_EQ(test::shownMenuBar(frame), (std::vector<std::string>{"&File", "&Developer"}));
        EXPECT_EQ(texts(0), std::vector<std::string>{"&New\tCtrl+N"});
        EXPECT_FALSE(test::pickMenuItem(frame, 57665)) << "the other menu's entry";
        ASSERT_TRUE(test::pickMenuItem(frame, 48070));
        frame.setMenu(mainMenu());
        EXPECT_EQ(test::shownMenuBar(frame), (std::vector<std::string>{"&File", "&Window"}));
        EXPECT_EQ(texts(0), (std::vector<std::string>{"&New\tCtrl+N", "&Save\tCtrl+S", "E&xit"}));
        ASSERT_TRUE(test::pickMenuItem(frame, 57665));
    }
    EXPECT_EQ(frame.commands, (std::vector<Command>{{48070, CommandSource::Menu}, {57665, CommandSource::Menu},
                                                    {48070, CommandSource::Menu}, {57665, CommandSource::Menu}}));
}

TEST_F(FrameTest, OwnCascadeAndTile)
{
    Child c[3];
    for (Child& child : c) {
        ASSERT_TRUE(child.create(&frame, "doc", Rect::fromSize(0, 0, 200, 150)));
        child.show();
    }
    test::pump();
    const Rect area = frame.getClientArea();
    ASSERT_GT(area.width(), 0);

    frame.tile();
    test::pump();
    // Three children: two columns, the last row shared by the one left.
    EXPECT_EQ(c[0].getRect(), Rect::fromSize(0, 0, area.width() / 2, area.height() / 2));
    EXPECT_EQ(c[1].getRect().left, area.width() / 2);
    EXPECT_EQ(c[2].getRect(), Rect::fromSize(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
    frame.tile(true);
    test::pump();
    EXPECT_EQ(c[1].getRect(), Rect::fromSize(0, area.height() / 3, area.width(), area.height() * 2 / 3 - area.height() / 3));

    frame.cascade();
    test::pump();
    const int step = c[1].getRect().left - c[0].getRect().left;
    EXPECT_GT(step, 0);
    EXPECT_EQ(c[0].getRect().topLeft(), (Point{0, 0}));
    EXPECT_EQ(c[1].getRect().top, step);
    EXPECT_EQ(c[2].getRect().topLeft(), (Point{2 * step, 2 * step}));
    EXPECT_EQ(c[2].getRect().width(), c[0].getRect().width());
    // The normal rectangle follows moves while the child is normal.
    EXPECT_EQ(c[2].getNormalRect(), c[2].getRect());
}

TEST_F(FrameTest, AChildsCloseBoxAsksTheChildNormalAndMaximised)
{
    Child a;
    ASSERT_TRUE(a.create(&frame, "one.prd", Rect::fromSize(10, 10, 300, 200)));
    a.show();
    test::pump();
    test::closeWindow(a);
    EXPECT_EQ(a.closeAsks, 1);
    EXPECT_TRUE(a.isVisible()) << "the child refused";
    a.showMaximized();
    test::pump();
    ASSERT_TRUE(a.isMaximized());
    test::closeWindow(a);
    EXPECT_EQ(a.closeAsks, 2);
    a.allowClose = true;
    test::closeWindow(a);
    EXPECT_EQ(a.closeAsks, 3);
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(frame.isVisible()) << "only the child closed";
}

// A click on an inactive child's close box closes it, as long as the box
// shows: where another child covers it, the click lands on that one, also
// right after a double click.
TEST_F(FrameTest, AClickOnAnInactiveChildsCloseBoxClosesItWhereItShows)
{
    Child below;
    Child above;
    for (Child* c : {&below, &above}) {
        const int width = c == &below ? 300 : 400;
        ASSERT_TRUE(c->create(&frame, "doc", Rect::fromSize(0, 0, width, 200)));
        c->show();
        c->allowClose = true;
    }
    frame.activateChild(&above);
    test::pump();
    test::doubleClick(above);
    test::closeWindow(below);
    EXPECT_EQ(below.closeAsks, 0) << "the box lies under the other child";
    EXPECT_EQ(frame.getActiveChild(), &above);

    frame.tile();
    test::pump();
    ASSERT_EQ(frame.getActiveChild(), &above);
    test::closeWindow(below);
    EXPECT_EQ(below.closeAsks, 1);
    EXPECT_FALSE(below.isVisible());
    EXPECT_TRUE(above.isVisible());
    EXPECT_EQ(frame.getActiveChild(), &above);
}

// A child that goes away, hidden by the program or closed by its box,
// hands the activation to the one used before it; the last leaves none.
TEST_F(FrameTest, AChildThatGoesAwayHandsTheActivationBack)
{
    Child c[3];
    for (Child& child : c) {
        ASSERT_TRUE(child.create(&frame, "doc", Rect::fromSize(0, 0, 200, 150)));
        child.show();
        child.allowClose = true;
        frame.activateChild(&child);
        test::pump();
    }
    frame.activateChild(&c[0]);
    frame.activateChild(&c[2]);
    c[2].showMaximized();
    test::pump();
    // The next one takes the maximised state over; the hidden one stays so.
    c[2].show(false);
    test::pump();
    EXPECT_EQ(frame.getActiveChild(), &c[0]);
    EXPECT_TRUE(c[0].isMaximized());
    EXPECT_FALSE(c[2].isVisible());
    test::closeWindow(c[0]);
    EXPECT_EQ(frame.getActiveChild(), &c[1]);
    EXPECT_TRUE(c[1].isMaximized());
    EXPECT_FALSE(c[0].isVisible());
    c[1].show(false);
    test::pump();
    EXPECT_EQ(frame.getActiveChild(), nullptr);
    ASSERT_FALSE(frame.active.empty());
    EXPECT_EQ(frame.active.back(), nullptr);
}

// A frame that refills its second popup as it opens, and again from the
// update of one of the new entries, as the program's communication popup is.
class RefillingFrame : public MdiFrame {
public:
    bool onCommand(int id, CommandSource source) override
    {
        commands.push_back({id, source});
        return true;
    }
    void onMenuOpening(int index) override
    {
        if (index == 1)
            setPopupItems(1, onOpening);
    }
    void onUpdateCommand(int id, CommandState& state) override
    {
        if (id == 48078 && !onUpdate.empty())
            setPopupItems(1, onUpdate);
        if (id == 48069)
            state.enabled = disconnectEnabled;
    }
    std::vector<MenuItem> onOpening;
    std::vector<MenuItem> onUpdate;
    bool disconnectEnabled = false;
    std::vector<Command> commands;
};

std::vector<std::string> shownTexts(Window& frame, int popup)
{
    std::vector<std::string> out;
    for (const test::ShownMenuItem& item : test::shownMenu(frame, popup))
        out.push_back(item.text + (item.enabled ? "" : " (grayed)"));
    return out;
}

TEST(PopupRefillTest, APopupTakesNewEntriesInPlaceWhileItOpens)
{
    RefillingFrame frame;
    ASSERT_TRUE(frame.create("Quorla", Rect::fromSize(0, 0, 800, 600)));
    Menu menu;
    menu.items = {{0, "&File", {{57600, "&New"}}}, {0, "&Communication", {{48078, "Communication Center..."}}}};
    frame.setMenu(menu);
    frame.show();
    test::pump();

    const MenuItem disconnect(48069, "Disconnect &from Device\tCtrl+D");
    const MenuItem centre(48078, "Communication &Center...");
    frame.onOpening = {disconnect, MenuItem::separator(), centre};
    // Opened by its mnemonic, picked by the mnemonic of a new entry.
    test::key(frame, 'C', MOD_ALT);
    test::keyToFocus('C');
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], (Command{48078, CommandSource::Menu}));
    EXPECT_EQ(shownTexts(frame, 1),
              (std::vector<std::string>{"Disconnect &from Device\tCtrl+D (grayed)", "Communication &Center..."}));
    EXPECT_EQ(frame.getMenu().items[1].items.size(), 3u);

    // The update of an entry refills the popup under the update pass: the
    // entries it puts there are updated too.
    frame.onUpdate = {centre, MenuItem(48073, "Close all Sess&ions"), disconnect};
    frame.disconnectEnabled = true;
    EXPECT_EQ(shownTexts(frame, 1), (std::vector<std::string>{"Communication &Center...", "Close all Sess&ions",
                                                              "Disconnect &from Device\tCtrl+D"}));
    frame.disconnectEnabled = false;
    EXPECT_EQ(shownTexts(frame, 1).back(), "Disconnect &from Device\tCtrl+D (grayed)");
    frame.onUpdate.clear();

    // Emptied, the popup stays on the bar (also through a new setMenu) and
    // fills again when it next opens.
    frame.onOpening.clear();
    EXPECT_TRUE(shownTexts(frame, 1).empty());
    frame.setMenu(frame.getMenu());
    frame.onOpening = {centre};
    test::key(frame, 'C', MOD_ALT);
    test::keyToFocus('C');
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[1].id, 48078);

    EXPECT_FALSE(frame.setPopupItems(2, {centre}));
    EXPECT_FALSE(frame.setPopupItems(-1, {centre}));
}

void expectInside(const test::ShownOnScreen& shown, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(shown.open);
    EXPECT_GE(shown.frame.left, shown.screenArea.left);
    EXPECT_GE(shown.frame.top, shown.screenArea.top);
    EXPECT_LE(shown.frame.right, shown.screenArea.right);
    EXPECT_LE(shown.frame.bottom, shown.screenArea.bottom) << shown.frame.bottom - shown.screenArea.bottom;
}

// Places made for a larger screen (a default size, a saved one, centring
// over a window near the edge): every window and dialog opens inside the
// free area of the screen of now, and one the user may size is made to
// fit; a dialog centred anew while it shows stays inside too.
TEST(FreeAreaTest, WindowsAndDialogsOpenInsideTheFreeArea)
{
    const Rect area = Application::workArea();
    MainFrame main;
    ASSERT_TRUE(main.create("Quorla", Rect::fromSize(area.left + 40, area.top + 40, area.width() + 100,
                                                     area.height() + 120)));
    main.setStatusPanes({-1, 120});
    main.show();
    const test::ShownOnScreen framed = test::shownOnScreen(main);
    expectInside(framed, "the main window");
    EXPECT_EQ(framed.frame.height(), area.height()) << "made as high as the screen lets it";

    // A frame not shown, whose middle lies near the screen's bottom edge.
    MainFrame low;
    ASSERT_TRUE(low.create("low", Rect::fromSize(area.left, area.bottom - 100, 400, 400)));
    DialogTemplate t;
    t.cx = 200;
    t.cy = 180;
    t.caption = "Communication Center";
    Dialog dialog(0, &low);
    ASSERT_TRUE(dialog.createFromTemplate(t, false));
    dialog.centerOver(&low);
    dialog.show();
    expectInside(test::shownOnScreen(dialog), "a dialog centred before it shows");
    dialog.setPosition({area.right - 20, area.bottom - 20});
    dialog.centerOver(&low);
    expectInside(test::shownOnScreen(dialog), "a dialog centred while it shows");
    dialog.destroyWindow();
}

} // namespace
