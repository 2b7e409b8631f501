#pragma once
// What the tests that drive the program through its windows share: the
// machine the communication centre lists (one serial port, one network
// adapter on loopback), picking entries of its lists with the keyboard, and
// the program's fixture that finds, clicks and reads the tree's items and
// the detail view's edits and notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/DetailView.h"
#include "app/shell/TreeFramePanes.h"
#include "app/start/ProgramServices.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "comm/physical/Network_Adapter.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/StatusDialog.h"
#include "views/generic/TextView.h"

namespace devicedocsTest {

// The machine as the communication centre lists it: one serial port and
// one network adapter on loopback.
class LoopbackAdapter : public Network_Adapter {
protected:
    bool readAdapters(std::vector<platform::NetworkAdapter>& adapters) override
    {
        platform::NetworkAdapter a;
        a.name = "lo";
        a.description = "Loopback";
        a.type = 6;
        a.index = 1;
        a.hardwareAddress = {0, 0, 0, 0, 0, 1};
        a.addresses.push_back({"127.0.0.2", "255.0.0.0"});
        adapters = {a};
        return true;
    }
};

class LoopbackMachine : public ConnectorInterfaces {
public:
    CStringArray serialPorts() override
    {
        CStringArray ports;
        ports.Add("COM1");
        return ports;
    }
    CStringArray modemLines() override { return {}; }
    Network_Adapter& adapters() override { return m_adapters; }

private:
    LoopbackAdapter m_adapters;
};

inline ui::ComboBox& comboOf(ui::Dialog& d, int id)
{
    return *d.getItemAs<ui::ComboBox>(id);
}

// The first entry that holds the text, -1 when none does.
inline int indexOfEntry(ui::Dialog& d, int id, const std::string& text)
{
    ui::ComboBox& box = comboOf(d, id);
    for (int i = 0; i < box.getCount(); ++i)
        if (box.getLBText(i).find(text) != std::string::npos)
            return i;
    return -1;
}

// Opens the list and picks the entry with the keyboard.
inline void pickEntry(ui::Dialog& d, int id, int index)
{
    ui::ComboBox& box = comboOf(d, id);
    ASSERT_GE(index, 0);
    box.setFocus();
    for (int i = 0; i < box.getCount(); ++i)
        ui::test::key(box, ui::VK_UP);
    for (int i = 0; i <= box.getCount() && box.getCurSel() < index; ++i)
        ui::test::key(box, ui::VK_DOWN);
    ui::test::pump();
    ASSERT_EQ(box.getCurSel(), index);
}

inline void pickEntry(ui::Dialog& d, int id, const std::string& text)
{
    const int index = indexOfEntry(d, id, text);
    ASSERT_GE(index, 0) << text;
    pickEntry(d, id, index);
}

// Types the text over what the box shows and leaves the box, which takes it.
inline void retypeAndLeave(ui::Dialog& d, int id, const std::string& text, int leaveTo)
{
    ui::ComboBox& box = comboOf(d, id);
    ASSERT_TRUE(box.isVisible());
    ui::test::click(box);
    ui::test::key(box, 'A', ui::MOD_CONTROL);
    ui::test::type(box, text);
    ui::test::click(*d.getItem(leaveTo), {5, 5});
    ui::test::click(*d.getItem(leaveTo), {5, 5});
}

inline void collectEdits(ui::Window& w, std::vector<ui::Window*>& out)
{
    for (ui::Window* c : w.getChildren()) {
        if (c->getClassName() == "Edit" && c->isVisible())
            out.push_back(c);
        collectEdits(*c, out);
    }
}

// The program on a machine of the test's, with its own environment (not
// the fixture's): its communication centre, sessions and runs.
class ProgramWindowsTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        m_previousEnvironment = ServiceDocEnvironment::install(nullptr);
        ConnectorInterfaces::set(&m_machine);
    }
    void TearDown() override
    {
        closeProgram();
        if (StatusDialog* dialog = StatusDialog::getInstance(false))
            dialog->deleteInstance();
        // The trace window the user opened, for the next program.
        NonModalDialogManager::getInstance()->deleteInstance();
        ConnectorInterfaces::set(nullptr);
        ServiceDocEnvironment::install(m_previousEnvironment);
        RunningProgramTest::TearDown();
    }

    // The first item whose text begins so.
    ui::TreeItem itemNamed(const std::string& start)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at))
            if (tree.getItemText(at).rfind(start, 0) == 0)
                return at;
        return nullptr;
    }
    // The texts of the tree's items, in order.
    std::vector<std::string> treeTexts()
    {
        std::vector<std::string> out;
        CAdvancedTreeCtrl& tree = *treeCtrl();
        for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at))
            out.push_back(tree.getItemText(at));
        return out;
    }
    void clickItem(ui::TreeItem item)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        tree.ensureVisible(item);
        ui::test::pump();
        const ui::Rect r = tree.getItemRect(item);
        ui::test::click(tree, {r.left + 20, (r.top + r.bottom) / 2});
        ui::test::pump();
    }
    // Types the text over what the edit shows and leaves it, which takes it.
    static void retype(ui::Window& edit, const std::string& text)
    {
        ui::test::click(edit);
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::type(edit, text);
        ui::test::key(edit, ui::VK_TAB);
        ui::test::pump();
    }
    // Marks the item with the keyboard and runs the command on the marks.
    void markAndRun(ui::TreeItem item, int command)
    {
        clickItem(item);
        ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
        ui::test::pump();
        ASSERT_TRUE(document()->hasMarkedItems());
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        ui::test::pump();
    }
    // File → Save As to the path, File → Close, File → Open of the path:
    // the tree shows again, and no box was shown.
    void saveCloseAndOpen(const std::string& path)
    {
        answers.push_back(path);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
        ASSERT_TRUE(std::filesystem::exists(path)) << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        answers.push_back(path);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
        // The root's children, not a count of every item, which would make
        // the items of a long profile's rows that nobody opened.
        ASSERT_TRUE(ui::test::waitUntil(
            [this] { return treeCtrl() && treeCtrl()->getChildCount(treeCtrl()->getRoot()) > 0; }))
            << ::testing::PrintToString(boxes);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    std::vector<ui::Window*> shownEditWindows()
    {
        std::vector<ui::Window*> edits;
        collectEdits(*panes()->getDetailView(), edits);
        return edits;
    }
    // The detail view's edit that shows the text, null when none does.
    ui::Window* editShowing(const std::string& text)
    {
        for (ui::Window* e : shownEditWindows())
            if (ui::test::shownText(*e) == text)
                return e;
        return nullptr;
    }
    // The texts of the notes beside refused fields that the detail view shows.
    std::vector<std::string> shownNotes()
    {
        std::vector<std::string> out;
        for (ui::Window* w : panes()->getDetailView()->getChildren())
            if (w->getId() == TextView::kNoteId && w->isVisible())
                out.push_back(ui::test::shownText(*w));
        return out;
    }
    std::string shownEdits()
    {
        std::string out = "edits:";
        for (ui::Window* e : shownEditWindows())
            out += " [" + ui::test::shownText(*e) + "]";
        return out;
    }

private:
    LoopbackMachine m_machine;
    ServiceDocEnvironment* m_previousEnvironment = nullptr;
};

} // namespace devicedocsTest
