// The menu of a document window as the user meets it: the bar while a
// document window is active, each of the document's commands reached by a
// click on its entry with what it does, and grayed where its rule says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/devicedocs/DocumentDialogs.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/shell/ChildFrameTools.h"
#include "app/shell/NodeView.h"
#include "app/shell/NodeModelExplorerSE.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "views/dialogs/ListDialog.h"

namespace devicedocsTest {
namespace {

// Positions on the menu bar, counted from 0, as shownMenu and pickMenuItem take them. With a
// document open the bar reads &File 0, &View 1, &Communication 2, &Tools 3, &Window 4, &Help 5, HQ
// Menu 6, &Test 7, &Developer 8. The last stands there only while a document is open, so
// kDeveloper needs one. A popup put in before another shifts the numbers after it.
enum : int {
    kFile = 0,
    kView = 1,
    kTools = 3,
    kWindow = 4,
    kDeveloper = 8,
};

// Lays out the model, mask and document files, starts the program on them, and gives the tests
// their views of the result: menu entries as shown, tree items, and the parts of the active
// document's device description. The helpers go through document() and treeCtrl() at each call, so
// they answer for the window that is in front at that moment.
class DocumentMenuTest : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        // The base comes first and start() last: the files are written into folders the base
        // fixture names, and all of them are in place before the program runs.
        ProgramWindowsTest::SetUp();
        copyGolden("Param21.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Catalogue.dds", work);
        for (const char* name : {"Param21_Ppara.tvm", "Param21_Ppara_OP.tvm"})
            std::filesystem::copy_file(std::string(QUORLA_START_TESTDATA) + "/" + name, data + name);
        // The catalogue's default values go under the name Factory.ldd; the graying test opens it
        // as its factory data.
        std::filesystem::copy_file(documentsTest::catalogue("Param21_V3.def"), work + "Factory.ldd");
        writeParametrisationDocument(work + "Meter.dds");
        // The certification mask hides the identity group; the other two
        // hide nothing.
        for (const char* name : {"CertificationMask", "ExtendedMask", "SummaryMask"}) {
            // A new mask for each round, so that the element hidden for CertificationMask does not
            // reach the files of ExtendedMask and SummaryMask.
            ViewMask mask;
            mask.setName(name);
            if (std::string(name) == "CertificationMask")
                mask.findOrCreateElement(kIdentityKey)->setVisible(false, false);
            ViewMaskObjectInfo request((masks + name + ".ttm").c_str(), 1);
            ASSERT_TRUE(mask.writeToFile(request));
        }
        start();
    }
    // Mask key of the group the tree shows as "Identity". The case for the certification mask
    // expects that item gone, and the one for the extended mask expects it back.
    static constexpr std::uint32_t kIdentityKey = 110;

    // The catalogue meter with its defaults as the second-generation
    // parametrisation tree of firmware P05, whose tree names the three
    // certification masks (or of the tree and firmware given).
    void writeParametrisationDocument(const std::string& path, const char* treeType = "Ppara",
                                      const char* firmware = "P05")
    {
        // The model is created before the defaults are applied, as the handler works on that
        // description's parts. Tree type and firmware are set afterwards: "Ppara" with "P05" gives
        // the document that opens as ParamTree2, "BPara" with "B21" one with a different tree. The
        // ASSERT macros need the method to return void.
        DeviceDescription dd;
        ASSERT_TRUE(dd.createFromLogicalModel("Param21", false));
        DD_DefValueHandler defaults(&dd, documentsTest::catalogue("Param21.def").c_str(), false);
        ASSERT_TRUE(defaults.apply());
        dd.setTreeType(treeType);
        dd.setName("Meter");
        dd.getFileInfo().setValue("FirmwareVersion", firmware);
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        ASSERT_TRUE(dd.writeToFile(request));
    }

    // Goes through the popup as it is shown now and hands back a copy of the entry. An entry that
    // is not there comes back as a default item with id 0, so a test that expects something grayed
    // or absent compares the id as well.
    ui::test::ShownMenuItem shownIn(int popup, int id)
    {
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), popup))
            if (item.id == id)
                return item;
        return {};
    }
    bool isChecked(int popup, int id) { return shownIn(popup, id).checked; }
    std::string selectedText() { return treeCtrl()->getItemText(treeCtrl()->getSelected()); }
    // Window → the entry of the window whose caption holds the text.
    bool activateWindow(const std::string& caption)
    {
        // The popup has commands of its own too; ids from kFirstWindowEntry up are the open
        // windows. The first caption that holds the text wins, so the text must tell the windows
        // apart. False means that no window matched or that its entry could not be picked.
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), kWindow))
            if (item.id >= CMainFrame::kFirstWindowEntry && item.text.find(caption) != std::string::npos)
                return ui::test::pickMenuItem(frame(), item.id, kWindow);
        return false;
    }
    std::unique_ptr<ModelInfo> partsOf(const char* start)
    {
        // Collects the parts from the node's model, for comparison with what the program's own
        // message names. Without a view or a model the info stays as constructed, never null.
        auto* view = treeCtrl()->nodeViewOf(itemNamed(start));
        auto info = std::make_unique<ModelInfo>(document()->getDeviceDescription());
        if (view && view->getModel())
            view->getModel()->collectParts(*info);
        return info;
    }
    MorivaNumValue* voltagePart()
    {
        // Looked up anew at each call, since the active document changes during the tests. Null
        // when the part is not found or is of another type.
        return dynamic_cast<MorivaNumValue*>(document()->getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
    }
    // A missing part gives -1, which keeps it apart from the 0 that Remove Values leaves behind.
    std::int64_t nominalVoltage() { return voltagePart() ? voltagePart()->getValue64() : -1; }
    // Here a missing part gives 0, the same as a part without flags. The case that expects the
    // state cleared therefore first asserts that L_MODIFIED is set, which shows the part was
    // found.
    DWORD voltageFlags() { return voltagePart() ? voltagePart()->getFlags() : 0; }
    // The communication centre, left with Cancel; how often it opened.
    std::unique_ptr<ui::test::ModalScript> cancelTheCentre()
    {
        // Made before the command is picked, because the dialog is modal and has to be answered
        // while the pick is still under way. The Connect button tells that it is the centre and
        // not some other dialog. The caller keeps the script until it has read runs().
        return std::make_unique<ui::test::ModalScript>([](ui::Dialog& d) {
            EXPECT_NE(d.getItem(CSessionConnectorDlg::ID_CONNECT), nullptr) << d.getText();
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
    }
};

// The same bar is compared three times: before any document, with one open, and after the last has
// closed.
TEST_F(DocumentMenuTest, ADocumentWindowBringsItsMenuAndTheLastOneClosedTakesItAway)
{
    const std::vector<std::string> main = {"&File", "&View", "&Communication", "&Tools", "&Window",
                                           "&Help", "HQ Menu", "&Test"};
    std::vector<std::string> document = main;
    document.push_back("&Developer");
    EXPECT_EQ(ui::test::shownMenuBar(frame()), main);
    // Id 0 is shownIn's answer for an entry that is not in the popup: absent, not just grayed.
    EXPECT_EQ(shownIn(kFile, DeviceDoc::kSaveLogicalModel).id, 0);
    // Nothing serves the document's commands without one.
    for (const ui::test::ShownMenuItem& button : ui::test::shownToolBar(frame()))
        EXPECT_EQ(button.enabled, button.id == 57600 || button.id == 57601 || button.id == 50011 || button.id == 57664)
            << button.id << " " << button.text;

    // From here the bar has nine popups instead of eight, and the File popup holds the document's
    // entries.
    openDocument(work + "Meter.dds");
    EXPECT_EQ(ui::test::shownMenuBar(frame()), document);
    // The main menu's own entries stay, with the document's beside them.
    EXPECT_EQ(shownIn(kFile, 57600).text, "&New\tCtrl+N");
    EXPECT_EQ(shownIn(kFile, DeviceDoc::kSaveLogicalModel).text, "Save Logical Model...");
    EXPECT_EQ(shownIn(kTools, 48063).text, "Group Field Param");

    // Closes the document from the File popup. Nothing was changed in it, so no answer is queued
    // for a question about saving. The wait lets the document go before the bar is read again.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    EXPECT_EQ(ui::test::shownMenuBar(frame()), main);
}

// Each command picked from its popup, with what the user then sees; the
// cases run in turn on the one document.
TEST_F(DocumentMenuTest, EachCommandOfTheDocumentsMenuDoesWhatItsEntrySays)
{
    // The order of the cases is part of the test: the 400 typed for the Reset Tree Icon case is
    // what the file comparison later finds against the file's 230, and Remove Values and the IEC
    // tree come last because they take away the values and the tree that the others need.
    openDocument(work + "Meter.dds");
    ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::ParamTree2);
    // Counted while the leaves still show; the first case must fall below half of it, the second
    // must come back to it exactly.
    const int shownItems = treeCtrl()->getCount();
    // Shared by the cases that meet a modal dialog: before() fills it, after() reads its runs(),
    // and the loop clears it.
    std::unique_ptr<ui::test::ModalScript> script;
    std::vector<std::string> listed;
    const std::string documents = platform::userDocumentsFolder();

    // One command and what surrounds it. before() selects items and queues the answers that the
    // command will ask for, after() checks the outcome. The popup is named since one id can stand
    // in two: kCheckGuiRulesCommand is tried from Tools and from Developer.
    struct Case {
        int id;
        int popup;
        const char* effect;
        std::function<void()> before;
        std::function<void()> after;
    };
    // The closures capture by reference, so they share the locals above and see the state the
    // earlier cases left. The entries for the device mask and the rule mask are checked while the
    // mask is out of use, the reverse of the other entries.
    const Case cases[] = {
        {DeviceDoc::kShowTreeLeaves, kView, "the leaves go and the check mark with them", [] {},
         [&] {
             EXPECT_FALSE(isChecked(kView, DeviceDoc::kShowTreeLeaves));
             EXPECT_LT(treeCtrl()->getCount(), shownItems / 2);
         }},
        {DeviceDoc::kShowTreeLeaves, kView, "the leaves come back", [] {},
         [&] {
             // Second pick of the same toggle; the cases that follow look for leaves such as
             // NominalVoltage and need them shown.
             EXPECT_TRUE(isChecked(kView, DeviceDoc::kShowTreeLeaves));
             EXPECT_EQ(treeCtrl()->getCount(), shownItems);
         }},
        {ServiceDeviceDoc::kUseDeviceMask, kView, "the device mask is out of use", [] {},
         [&] { EXPECT_TRUE(isChecked(kView, ServiceDeviceDoc::kUseDeviceMask)); }},
        {ServiceDeviceDoc::kUseDeviceMask, kView, "the device mask is in use again", [] {},
         [&] { EXPECT_FALSE(isChecked(kView, ServiceDeviceDoc::kUseDeviceMask)); }},
        {ServiceDeviceDoc::kUseRuleMask, kView, "the rule mask is out of use", [] {},
         [&] { EXPECT_TRUE(isChecked(kView, ServiceDeviceDoc::kUseRuleMask)); }},
        {ServiceDeviceDoc::kUseRuleMask, kView, "the rule mask is in use again", [] {},
         [&] { EXPECT_FALSE(isChecked(kView, ServiceDeviceDoc::kUseRuleMask)); }},
        {DeviceDoc::kCertification, kView, "the certification mask is in force", [] {},
         [&] {
             EXPECT_TRUE(isChecked(kView, DeviceDoc::kCertification));
             // CertificationMask.ttm hides key 110, so the group's item is missing from the tree,
             // not merely empty.
             EXPECT_EQ(itemNamed("Identity"), nullptr);
         }},
        {DeviceDoc::kExtendedCertification, kView, "the extended mask takes its place", [] {},
         [&] {
             // The masks exclude one another: choosing this one also clears the check mark of the
             // one before, and Identity returns because ExtendedMask hides nothing.
             EXPECT_TRUE(isChecked(kView, DeviceDoc::kExtendedCertification));
             EXPECT_FALSE(isChecked(kView, DeviceDoc::kCertification));
             EXPECT_NE(itemNamed("Identity"), nullptr);
         }},
        {DeviceDoc::kSapSummary, kView, "the summary mask takes its place", [] {},
         [&] {
             EXPECT_TRUE(isChecked(kView, DeviceDoc::kSapSummary));
             EXPECT_FALSE(isChecked(kView, DeviceDoc::kExtendedCertification));
         }},
        {DeviceDoc::kSapSummary, kView, "the tree is unmasked again", [] {},
         [&] { EXPECT_FALSE(isChecked(kView, DeviceDoc::kSapSummary)); }},
        {DeviceDoc::kResetTreeIcon, kView, "the changed value's state is forgotten",
         [&] {
             // The value's field appears in the pane only once its item is selected. Typing 400
             // over 230 sets L_MODIFIED, which gives the command a state to forget.
             clickItem(itemNamed("NominalVoltage"));
             ui::Window* edit = editShowing("230");
             ASSERT_NE(edit, nullptr) << shownEdits();
             retype(*edit, "400");
             ASSERT_NE(voltageFlags() & MorivaPartFlags::L_MODIFIED, 0u);
         },
         [&] { EXPECT_EQ(voltageFlags() & MorivaPartFlags::L_STATE_FIELD, 0u); }},
        {DeviceDoc::kViewMaskInfo, kDeveloper, "the mask information window shows", [] {},
         [&] {
             ASSERT_NE(document()->getInfoDialog(), nullptr);
             EXPECT_TRUE(document()->getInfoDialog()->isVisible());
         }},
        {DeviceDoc::kSaveLogicalModel, kFile, "the logical model is written as a parametrisation tree",
         [&] { answers.push_back(work + "Logical.ddr"); },
         [&] {
             // The last file dialog is the one this command opened; the name queued in before()
             // answered it.
             EXPECT_NE(dialogs.back().filter.find("(*.ddr)"), std::string::npos) << dialogs.back().filter;
             EXPECT_NE(documentsTest::readFile(work + "Logical.ddr").find("ParametrisationTree"), std::string::npos);
         }},
        {DeviceDoc::kSaveDefFile, kFile, "the values are written as a default-value file",
         [&] { answers.push_back(work + "Meter.def"); },
         [&] {
             // The file must begin with its header text: rfind at position 0 matches at the start
             // only.
             EXPECT_NE(dialogs.back().filter.find("(*.def)"), std::string::npos) << dialogs.back().filter;
             EXPECT_EQ(documentsTest::readFile(work + "Meter.def").rfind("Default_Values_V_", 0), 0u);
         }},
        {DeviceDoc::kObjectTextFile, kFile, "the object texts are written beside the user's documents", [] {},
         [&] {
             // No name is queued here, as the command writes to a fixed file name in the user's
             // documents folder.
             const std::string text = documentsTest::readFile(documents + "/DDObjectText.csv");
             EXPECT_EQ(text.rfind("Objectname,DisplayListText,FrameText,ReferenceText,TreeText\r\nCFG01", 0), 0u)
                 << text.substr(0, 200);
         }},
        {ServiceDeviceDoc::kCompareToFile, kTools, "a compare window shows the value changed since the file",
         [&] { answers.push_back(work + "Meter.dds"); },
         [&] {
             EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
             // The comparison opens as a second document and comes to the front, so document() and
             // treeTexts() now speak of it.
             ASSERT_EQ(m_app->getDocTemplate()->getDocuments().size(), 2u);
             ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::Compare);
             std::vector<std::string> voltages;
             // The two values come in tree order. 400 was typed into the open document and never
             // saved, so Meter.dds still holds the default of 230, and the comparison has a
             // difference to show.
             for (const std::string& text : treeTexts())
                 if (text.rfind("NominalVoltage", 0) == 0)
                     voltages.push_back(text);
             // The open document's value, then the file's.
             EXPECT_EQ(voltages, (std::vector<std::string>{"NominalVoltage =  400", "NominalVoltage =  230"}));
             // The compare window goes unsaved.
             buttons.push_back(ui::IDNO);
             // The answer has to be queued before the close asks. The wait and the check of the
             // tree mode make sure that the parametrisation document is in front again, as the
             // cases after this one work on it.
             ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
             ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }));
             ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::ParamTree2);
         }},
        {ServiceDeviceDoc::kCompareToMeter, kTools, "the communication centre asks for the meter",
         [&] { script = cancelTheCentre(); },
         [&] {
             // One run means the centre opened once and was cancelled; the document count shows
             // that no compare window was left over from it.
             EXPECT_EQ(script->runs(), 1);
             EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u);
         }},
        {ServiceDeviceDoc::kCompareTrees, kTools, "the communication centre asks for the meter",
         [&] { script = cancelTheCentre(); }, [&] { EXPECT_EQ(script->runs(), 1); }},
        {ServiceDeviceDoc::kLoadServiceTree, kTools, "the communication centre asks for the meter",
         [&] { script = cancelTheCentre(); }, [&] { EXPECT_EQ(script->runs(), 1); }},
        {CAdvancedTreeView::kCheckGuiRulesCommand, kTools, "each second-generation node is shown in turn",
         [&] { clickItem(treeCtrl()->getRoot()); }, [&] { EXPECT_EQ(selectedText().rfind("Device ID", 0), 0u) ; }},
        {CAdvancedTreeView::kCheckGuiRulesCommand, kDeveloper, "the same from the developer's entry",
         [&] { clickItem(treeCtrl()->getRoot()); }, [&] { EXPECT_EQ(selectedText().rfind("Device ID", 0), 0u); }},
        {48012, kDeveloper, "the node takes the name typed",
         [&] {
             // The command works on the selected node. Ctrl+A selects the old text in the dialog's
             // field, so the typed name replaces it instead of being added to it.
             clickItem(itemNamed("Identity"));
             script = std::make_unique<ui::test::ModalScript>([](ui::Dialog& d) {
                 ui::Window& edit = *d.getItem(ChangeDesc::IDC_VAR_DESC);
                 ui::test::click(edit);
                 ui::test::key(edit, 'A', ui::MOD_CONTROL);
                 ui::test::type(edit, "Who it is");
                 ui::test::click(*d.getItem(ui::IDOK));
             });
         },
         [&] {
             EXPECT_EQ(script->runs(), 1);
             // The text of the node's first mask element, which is modified.
             NodeModel* node = treeCtrl()->nodeViewOf(itemNamed("Identity"))->getModel();
             // Read from the node's model and not from the tree's label, so this shows the name
             // was stored. Finding the node by "Identity" still works after the change.
             EXPECT_EQ(node->getElementText(0), "Who it is");
             EXPECT_TRUE(document()->isModified());
         }},
        {48028, kDeveloper, "the node's parts are told",
         [&] {
             clickItem(itemNamed("NominalVoltage"));
             buttons.push_back(ui::IDOK);
         },
         [&] {
             // The loop emptied boxes before this case, so the one message here belongs to this
             // command.
             ASSERT_EQ(boxes.size(), 1u);
             EXPECT_EQ(boxes.back(), "This Node has the Elements <" + std::string(partsOf("NominalVoltage")->getReferenceString())
                                         + "> on the logical Model");
         }},
        {48065, kDeveloper, "the node's mask layers are listed",
         [&] {
             clickItem(itemNamed("NominalVoltage"));
             script = std::make_unique<ui::test::ModalScript>([&](ui::Dialog& d) {
                 // The dialog is gone when after() runs, so its rows are copied out while it is
                 // open. If the list is not found, the loop is skipped, listed stays empty and the
                 // check in after() fails.
                 listed.clear();
                 EXPECT_NE(d.getText().find("Result"), std::string::npos) << d.getText();
                 auto* list = d.getItemAs<ui::ListBox>(CListDialog::kListId);
                 for (int i = 0; list && i < list->getCount(); ++i)
                     listed.push_back(list->getText(i));
                 ui::test::click(*d.getItem(ui::IDCANCEL));
             });
         },
         [&] {
             EXPECT_EQ(script->runs(), 1);
             ASSERT_FALSE(listed.empty());
             EXPECT_NE(listed[0].find(" Layer [00]"), std::string::npos) << listed[0];
         }},
        {48070, kDeveloper, "the node explorer shows the node", [&] { clickItem(itemNamed("NominalVoltage")); },
         [&] {
             // find() gives the explorer window, or null when there is none; the command must have
             // made it and shown it.
             ASSERT_NE(NodeModelExplorerSE::find(), nullptr);
             EXPECT_TRUE(NodeModelExplorerSE::find()->isVisible());
         }},
        {ServiceDeviceDoc::kRemoveValues, kTools, "after the question the values are gone",
         [&] { buttons.push_back(ui::IDYES); },
         [&] {
             ASSERT_FALSE(boxes.empty());
             EXPECT_EQ(boxes.back().rfind("ATTENTION:\nThis operation will remove all values", 0), 0u) << boxes.back();
             // The part must still be there with the value 0; -1 would mean that the part itself
             // was lost.
             EXPECT_EQ(nominalVoltage(), 0);
         }},
        {ServiceDeviceDoc::kLoadIecTree, kTools, "the IEC tree replaces the document's",
         [&] { set("ZuraViv", "IECTree", "Param21"); },
         [&] {
             // The root's text tells which tree is shown. The key set in before() names the model
             // for this command.
             EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()).rfind("IEC Tree", 0), 0u)
                 << treeCtrl()->getItemText(treeCtrl()->getRoot());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.effect);
        // Emptied for each case, so that a message counted in after() comes from that case alone.
        boxes.clear();
        // An ASSERT inside a closure leaves only the closure. This wrapper, here and around
        // after(), turns it into the end of the test, since the later cases build on the earlier
        // ones.
        ASSERT_NO_FATAL_FAILURE(c.before());
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), c.id, c.popup)) << "grayed or missing";
        // Lets the messages still waiting be handled, so that after() looks at the finished state.
        ui::test::pump();
        ASSERT_NO_FATAL_FAILURE(c.after());
        // Cleared only after after() has read runs(), and before the next case, so an old script
        // answers no dialog of a later one.
        script.reset();
    }
}

// Grayed where the rules say so, by document: a command without a handler
// always, the certification masks without their names in the tree, the
// comparisons for a production file, the browser's commands without it.
TEST_F(DocumentMenuTest, TheEntriesAreGrayedWhereTheirRulesSaySo)
{
    // A row for each command and a column for each document; a flag is true where the entry must
    // be enabled.
    struct Case {
        int id;
        int popup;
        bool meter;      // the parametrisation tree of firmware P05
        bool catalogue;  // the service document of no tree kind
        bool factory;    // the factory's default values (production flag)
    };
    // Read across: kCompareToFile is enabled for the parametrisation tree and grayed for the other
    // two. The last three rows are enabled in each document, which shows that the graying comes
    // from the rules and not from the menu as a whole.
    const Case cases[] = {
        {ServiceDeviceDoc::kCompleteTree, kView, false, false, false},
        {DeviceDoc::kCertification, kView, true, false, false},
        {DeviceDoc::kExtendedCertification, kView, true, false, false},
        {DeviceDoc::kSapSummary, kView, true, false, false},
        {ServiceDeviceDoc::kCompareToFile, kTools, true, false, false},
        {ServiceDeviceDoc::kCompareToMeter, kTools, true, false, false},
        {49002, kView, false, false, false},
        {49008, kView, false, false, false},
        {DeviceDoc::kShowTreeLeaves, kView, true, true, true},
        {DeviceDoc::kSaveLogicalModel, kFile, true, true, true},
        {ServiceDeviceDoc::kRemoveValues, kTools, true, true, true},
    };
    // The pointer to member picks the column, so one loop serves the three documents: &Case::meter
    // reads c.meter in each row.
    const auto check = [&](const char* what, bool Case::*expected) {
        for (const Case& c : cases) {
            const ui::test::ShownMenuItem item = shownIn(c.popup, c.id);
            // A missing entry has to stop the check here, as its default item says nothing about
            // graying.
            ASSERT_EQ(item.id, c.id) << what;
            EXPECT_EQ(item.enabled, c.*expected) << what << " " << item.text;
        }
    };
    openDocument(work + "Meter.dds");
    check("parametrisation tree", &Case::meter);
    // The earlier document stays open; the menu follows the window opened last, so the same
    // entries now obey the rules of this one.
    openDocument(work + "Catalogue.dds");
    check("service document", &Case::catalogue);
    openDocument(work + "Factory.ldd");
    check("factory data", &Case::factory);
}

// The main window's own entries: the bars shown and hidden, the find
// window; and an accelerator of a grayed command does nothing.
TEST_F(DocumentMenuTest, TheBarsTheFindWindowAndAGrayedCommandsKey)
{
    openDocument(work + "Meter.dds");
    // 59392 is the tool bar's entry and 59393 the status bar's, as shownNow reads them.
    for (const int bar : {59392, 59393}) {
        SCOPED_TRACE(bar);
        const auto shownNow = [&] { return bar == 59392 ? frame().isToolBarShown() : frame().isStatusBarShown(); };
        // Picked twice, off and then on. The bar must be showing at the start, and it is left
        // showing for the next round.
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), bar, kView));
        EXPECT_FALSE(shownNow());
        EXPECT_FALSE(isChecked(kView, bar));
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), bar, kView));
        EXPECT_TRUE(shownNow());
        EXPECT_TRUE(isChecked(kView, bar));
    }
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48046, kTools));
    ASSERT_NE(FindFullTxt::open(nullptr), nullptr);
    EXPECT_TRUE(FindFullTxt::open(nullptr)->isVisible());

    // A GSM installation tree is never saved: Save is grayed, and its key
    // asks for nothing and writes nothing.
    DeviceDescription gsm;
    // Built here and not in SetUp, as no other test opens it. The entry ServiceTreeType in the
    // file info names the tree kind, which the mode is checked for after opening.
    ASSERT_TRUE(gsm.createFromLogicalModel("Param21", false));
    gsm.setTreeType(CString());
    gsm.getFileInfo().setValue("ServiceTreeType", "GSMInstallTree");
    DDObjectInfo request(false, (work + "Gsm.ddg").c_str(), 1, true, false);
    ASSERT_TRUE(gsm.writeToFile(request));
    openDocument(work + "Gsm.ddg");
    ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::GsmInstall);
    // Marked as changed by hand, so Save is grayed because of the kind of tree and not because
    // there is nothing to save.
    document()->setModifiedFlag(true);
    EXPECT_FALSE(shownIn(kFile, 57603).enabled);
    // Time and dialog count are taken right before the key, so whatever differs afterwards was
    // caused by it.
    const auto written = std::filesystem::last_write_time(work + "Gsm.ddg");
    const size_t asked = dialogs.size();
    // Sent to the tree, where a user's focus would be; the accelerator has to go through the same
    // rule as the menu entry.
    ui::test::key(*treeCtrl(), 'S', ui::MOD_CONTROL);
    ui::test::pump();
    EXPECT_EQ(dialogs.size(), asked);
    EXPECT_EQ(std::filesystem::last_write_time(work + "Gsm.ddg"), written);
    // Still marked as changed: the key did not pass for a save either.
    EXPECT_TRUE(document()->isModified());
}

// The compared file has another tree: the compare window shows the open
// document's own leaves. That document closes first; the compare window
// keeps its file's side, and its items and its Close work on.
TEST_F(DocumentMenuTest, ACompareWindowOutlivesTheDocumentItComparedWith)
{
    std::filesystem::copy_file(std::string(QUORLA_DOCUMENTS_TESTDATA) + "/Param21_BPara.tvm", data + "Param21_BPara.tvm");
    // Another tree type and firmware than Meter.dds, but the same model and defaults, so its
    // voltage is 230 as well.
    writeParametrisationDocument(work + "Other.dds", "BPara", "B21");
    openDocument(work + "Meter.dds");
    clickItem(itemNamed("NominalVoltage"));
    ui::Window* edit = editShowing("230");
    ASSERT_NE(edit, nullptr) << shownEdits();
    // Makes the two sides differ, 400 against 230, and leaves the open document modified, so that
    // closing it brings a question.
    retype(*edit, "400");
    answers.push_back(work + "Other.dds");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kCompareToFile, kTools));
    ui::test::pump();
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::Compare);
    // A lambda and not a list, so the tree is read at the time of the call, when the compare
    // window is in front.
    const auto voltages = [this] {
        std::vector<std::string> shown;
        for (const std::string& text : treeTexts())
            if (text.rfind("NominalVoltage", 0) == 0)
                shown.push_back(text);
        return shown;
    };
    ASSERT_EQ(voltages(), (std::vector<std::string>{"NominalVoltage =  400", "NominalVoltage =  230"}));

    // Brings the compared document to the front; the mode is checked next, as a caption alone
    // could belong to the wrong window.
    ASSERT_TRUE(activateWindow("Meter.dds"));
    ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::ParamTree2);
    // Answers the question about the unsaved 400. With this document go its nodes and values,
    // while the compare window stays open.
    buttons.push_back(ui::IDNO);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }));
    ASSERT_EQ(document()->getTreeMode(), serviceTreeMode::Compare);
    // Each item is clicked so that its pane is built now, after the other document has gone; an
    // item that still leaned on that document would show itself here.
    for (ui::TreeItem at = treeCtrl()->getRoot(); at; at = treeCtrl()->nextItem(at))
        clickItem(at);
    // Named with its value, because two items begin with NominalVoltage and only the file's side
    // has 230.
    clickItem(itemNamed("NominalVoltage =  230"));
    EXPECT_NE(editShowing("230"), nullptr) << shownEdits();

    buttons.push_back(ui::IDNO);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    // One question for each of the two closes. boxes was empty after the comparison, so a third
    // message could only have come from the clicks or the closes.
    EXPECT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
}

} // namespace
} // namespace devicedocsTest
