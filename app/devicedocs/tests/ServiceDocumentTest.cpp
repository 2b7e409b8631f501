// The service document: which tree a file opens in, which file kind each
// tree saves, the new-document sequence per tree kind, what a run that did
// nothing reports, and the enable rules of its commands.
#include <gtest/gtest.h>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/DeviceDocError.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "ui/Services.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

// The fixture adds nothing of its own: the tests steer the document through what the base offers
// and read its records back. `environment` stands in for the communication centre, the sessions
// and the runs, `answers` and `buttons` queue the user's replies to file dialogs and message
// boxes, and `boxes`, `dialogs` and `closed` collect what was shown or closed. These records
// outlast a table row, so the loops clear the ones they count.
class ServiceDocumentTest : public DeviceDocsTest {};

// The rows are grouped by what decides the mode. A "ServiceTreeType" header decides first:
// "CompareParaTreeCu" gives CompareCu although the tree type is "BPara". With an empty header, a
// physical description in a .prd file is judged by its firmware, and otherwise the tree type is
// matched without regard to case.
TEST_F(ServiceDocumentTest, DetectTreeModeFollowsTheHeaderTheTreeTypeAndPhysicalProductionFiles)
{
    struct Case {
        const char* header;    // "ServiceTreeType"
        const char* treeType;
        const char* kind;      // "KindOfDeviceDescription"
        const char* firmware;  // "FirmwareVersion"
        const char* path;
        int mode;
    };
    // Neighbouring rows mark the borders. "d01" gives ParamTree but "D01" gives ParamTreeCu, so
    // the firmware's case counts, while "PHYSICAL" passes as "physical". "B13" gives ParamTree in
    // a .prd file and Connecting in a .dds file. An unknown header ends in Connecting, an unknown
    // tree type in Empty.
    const Case cases[] = {
        {"CompareParaTreeCu", "BPara", "", "", "/x/a.ddc", CompareCu},
        {"CompareParaTree", "", "", "", "/x/a.ddc", Compare},
        {"ServiceTree", "", "", "", "/x/a.dds", ServiceTree},
        {"ServiceTreeCu", "", "", "", "/x/a.dds", ServiceTreeCu},
        {"ParametrisationTree", "", "", "", "/x/a.ddr", ParamTree},
        {"ParametrisationTreeCu", "", "", "", "/x/a.ddr", ParamTreeCu},
        {"GSMInstallTree", "", "", "", "/x/a.ddg", GsmInstall},
        {"DLMSBillingTree", "", "", "", "/x/a.ddp", Billing},
        {"DLMSTree", "", "", "", "/x/a.ddu", DlmsTree},
        {"DLMSTreeCu", "", "", "", "/x/a.ddu", DlmsTreeCu},
        {"IECTree", "", "", "", "/x/a.ddi", IecTree},
        {"IECTreeCu", "", "", "", "/x/a.ddi", IecTreeCu},
        {"Other", "", "", "", "/x/a.dds", Connecting},
        {"", "", "physical", "d01", "/x/a.prd", ParamTree},
        {"", "", "PHYSICAL", "D01", "/x/a.prd", ParamTreeCu},
        {"", "", "physical", "B13", "/x/a.prd", ParamTree},
        {"", "", "physical", "A13", "/x/a.prd", Connecting},
        {"", "", "physical", "B13", "/x/a.dds", Connecting},
        {"", "dservice", "", "", "/x/a.prd", ServiceTree2Cu},
        {"", "Bservice", "", "", "/x/a.prd", ServiceTree2},
        {"", "DPara", "", "", "/x/a.prd", ParamTree2Cu},
        {"", "Ppara", "", "", "/x/a.prd", ParamTree2},
        {"", "Unknown", "", "", "/x/a.prd", Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " / " << c.treeType << " / " << c.firmware << " " << c.path);
        ServiceDeviceDoc doc;
        // The qualified call runs BaseDoc's own setPathName, without dispatch to an override. The
        // path has to stand before detectTreeMode, because the rows with a physical description
        // depend on its extension.
        doc.BaseDoc::setPathName(c.path);
        DeviceDescription* dd = catalogueDescription(false);
        dd->setTreeType(c.treeType);
        dd->getFileInfo().setValue("ServiceTreeType", c.header);
        dd->getFileInfo().setValue("KindOfDeviceDescription", c.kind);
        dd->getFileInfo().setValue("FirmwareVersion", c.firmware);
        doc.getApplicationObject().setDeviceDescription(dd, false);
        ASSERT_TRUE(doc.detectTreeMode());
        EXPECT_EQ(doc.getTreeMode(), c.mode);
        // Detection also reports the mode to the user, by writing its status text to pane 2.
        EXPECT_EQ(environment.panes[2], statusText(c.mode));
        if (c.mode == ParamTree || c.mode == ParamTreeCu) {
            // A physical description taken as a parametrisation tree is relabelled by the
            // detection: its kind reads "logical" afterwards. Rows without a kind are left out, as
            // they have nothing to relabel.
            if (std::string(c.kind).size()) {
                CString kind;
                dd->getFileInfo().getValue("KindOfDeviceDescription", kind);
                EXPECT_EQ(kind, "logical");
            }
        }
    }
    // A document without a device description has nothing to judge, and detection says so by
    // returning false.
    ServiceDeviceDoc empty;
    EXPECT_FALSE(empty.detectTreeMode());
}

// The save dialog is cancelled in each row, so no file is written. What counts is the default
// extension offered and the tree name that the description already carries by then.
TEST_F(ServiceDocumentTest, SavingHandsTheModesFileKindToTheSaveDialog)
{
    struct Case {
        int mode;
        bool production;
        const char* extension; // the dialog's default
    };
    // The production flag tells the two ParamTree2 rows apart: "prd" without it, "ldd" with it.
    // Connecting and Empty, which stand for no finished tree, fall back to "dds" as ServiceTree
    // does.
    const Case cases[] = {
        {DlmsTree, false, "ddu"},  {Billing, false, "ddp"},      {IecTree, false, "ddi"},
        {Empty, false, "dds"},     {ServiceTree, false, "dds"},  {GsmInstall, false, "ddg"},
        {ParamTree, false, "ddr"}, {ServiceTree2, false, "prd"}, {ParamTree2, false, "prd"},
        {ParamTree2, true, "ldd"}, {ParamTree2Cu, true, "ldd"},  {Connecting, false, "dds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " production " << c.production);
        // Exactly one dialog is expected per row, so the records of the row before have to go
        // first.
        dialogs.clear();
        ServiceDeviceDoc doc;
        DeviceDescription* dd = catalogueDescription(false);
        dd->getFileInfo().setOpFlag(c.production);
        dd->setName("Meter");
        doc.getApplicationObject().setDeviceDescription(dd, false);
        doc.setTreeMode(c.mode);
        answers.push_back(""); // the user cancels the dialog
        EXPECT_FALSE(doc.saveByExtension(true));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].defaultExtension, c.extension);
        // The mode's tree name goes into "ServiceTreeType" even though the dialog was cancelled.
        // It is the same entry that detectTreeMode reads when a file is opened.
        CString treeName;
        dd->getFileInfo().getValue("ServiceTreeType", treeName);
        EXPECT_EQ(treeName, entry(c.mode).treeName);
    }
    // The production extension comes with its dot here, whereas the dialog above is given "ldd"
    // without one, so callers must not assume one form for all modes. Compare gives "ddc" even
    // with the flag set.
    EXPECT_EQ(extension(ParamTree2, true), ".ldd");
    EXPECT_EQ(extension(ParamTree2, false), "prd");
    EXPECT_EQ(extension(Compare, true), "ddc");
}

// Each row sets up the centre's answer, the session, the tree build and the run, then checks three
// things together: the returned value, whether the document was closed, and the mode it is left
// with.
TEST_F(ServiceDocumentTest, ANewDocumentLoadsItsTreeKindOrIsClosed)
{
    struct Case {
        const char* name;
        bool centreOk;
        // The tree kind the user picks in the communication centre.
        int kind;
        bool session;
        int run;          // 0 none, 1 installs objects, 2 installs an empty description
        bool treeBuilt;
        // Expected result of connectAndLoadDocument; false also means that the document was closed
        // once.
        bool stays;
        int modeAfter;
    };
    // The mode left behind depends on where loading stopped. A cancelled centre leaves Connecting,
    // although DlmsTree was picked. A missing session or an empty association view keeps the
    // picked kind, while a missing run or an unbuilt service tree falls back to Empty. The
    // second-generation tree stays open without any run.
    const Case cases[] = {
        {"cancelled centre", false, DlmsTree, true, 1, false, false, Connecting},
        {"no session", true, DlmsTree, false, 1, false, false, DlmsTree},
        {"association view", true, DlmsTree, true, 1, false, true, DlmsTree},
        {"empty association view", true, DlmsTreeCu, true, 2, false, false, DlmsTreeCu},
        {"association view without a run", true, Billing, true, 0, false, false, Empty},
        {"service tree built", true, ServiceTree, true, 1, true, true, ServiceTree},
        {"service tree not built", true, ServiceTree, true, 1, false, false, Empty},
        {"compare tree loads as a parametrisation tree", true, Compare, true, 1, true, true, Compare},
        {"empty tree: no session", true, Empty, false, 0, false, false, Empty},
        {"second-generation tree", true, ParamTree2, true, 0, false, true, ParamTree2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closed.clear();
        environment.centreOk = c.centreOk;
        environment.chosenKind = c.kind;
        environment.giveSession = c.session;
        environment.treeBuilt = c.treeBuilt;
        // A row that stops early, such as the one without a session, may leave its run unused; it
        // must not serve the next row.
        environment.nextRun.reset();
        if (c.run != 0)
            runInstalling(c.run == 1);
        ServiceDeviceDoc doc;
        EXPECT_EQ(doc.connectAndLoadDocument(), c.stays);
        EXPECT_EQ(closed.size(), c.stays ? 0u : 1u);
        EXPECT_EQ(doc.getTreeMode(), c.modeAfter);
        // back() on an empty vector is undefined, so the test stops here if the centre was never
        // run.
        ASSERT_FALSE(environment.centreRuns.empty());
        EXPECT_TRUE(environment.centreRuns.back());
        // The second-generation row stays too, but with no run it has installed no objects, so it
        // is not held to these checks.
        if (c.stays && c.run == 1) {
            EXPECT_TRUE(doc.isModifiedDeep() || c.kind == GsmInstall);
            EXPECT_GT(doc.getDeviceDescription()->getObjectCount(), 0);
        }
        // A DLMS session is not associated by the connect.
        if (ParamSession* session = doc.getDocumentSession()) {
            EXPECT_FALSE(session->isConnected());
        }
        // The session is given back explicitly, and the count of zero shows that the next row
        // starts without one left over.
        doc.disconnect(false);
        EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
        environment.made.clear();
    }
}

// One document goes through three reads in turn: no session, a session without a run, and a
// session with a run. The first two return the same SessionError and differ in whether the user is
// told; the modified flag changes only with the third.
TEST_F(ServiceDocumentTest, AReadThatDidNothingIsASessionErrorAndLeavesTheDocumentUnmodified)
{
    ServiceDeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    // Cleared after the description is installed, so that a modified state seen later can come
    // only from the reads.
    doc.setModifiedFlag(false);
    doc.setTreeMode(DlmsTree);
    // No session: the user cancelled the communication centre, which is
    // nothing to tell him.
    environment.centreOk = false;
    EXPECT_EQ(doc.sendToDevice(2, true, nullptr), static_cast<int>(DeviceDocError::SessionError));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_FALSE(doc.isModifiedDeep());

    // A session, but no run of the kind.
    boxes.clear();
    environment.centreOk = true;
    // The centre now hands out a session of this kind, but no run is queued, so the read gets as
    // far as the run and finds none.
    environment.chosenKind = DlmsTree;
    EXPECT_EQ(doc.sendToDevice(2, true, nullptr), static_cast<int>(DeviceDocError::SessionError));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Nothing was read or written: this tree has no run of that kind over its connection."),
              std::string::npos)
        << boxes[0];
    EXPECT_FALSE(doc.isModifiedDeep());

    // A run that read: modified.
    boxes.clear();
    // The queued run is what turns the same call into a success: the result becomes 0, no box
    // appears and the document counts as modified.
    environment.nextRun = std::make_unique<FakeRun>();
    EXPECT_EQ(doc.sendToDevice(2, true, nullptr), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(doc.isModifiedDeep());
    doc.disconnect(false);
}

// With UseSessions at 0, the session is released by the run itself, for reading and writing alike:
// the name is empty and the count is zero without a call to disconnect. With the setting at 1, the
// session outlives the run and the test has to give it back.
TEST_F(ServiceDocumentTest, WithoutSessionsEveryRunEndsDisconnected)
{
    set("ZuraViv", "UseSessions", "0");
    // Written before the documents are constructed; the check of isUseSessions below confirms that
    // a new document sees it.
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "UseSessions", 0));
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read" : "write");
        ServiceDeviceDoc doc;
        ASSERT_FALSE(doc.isUseSessions());
        doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
        doc.setTreeMode(DlmsTree);
        environment.chosenKind = DlmsTree;
        environment.nextRun = std::make_unique<FakeRun>();
        EXPECT_EQ(doc.sendToDevice(2, read, nullptr), 0);
        EXPECT_TRUE(doc.getSessionName().IsEmpty());
        EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
        EXPECT_FALSE(environment.disconnects.empty());
        // Cleared so that the write pass has to record a disconnect of its own.
        environment.disconnects.clear();
    }
    // With sessions the session stays after the run.
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "UseSessions", 1));
    ServiceDeviceDoc doc;
    doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
    doc.setTreeMode(DlmsTree);
    environment.nextRun = std::make_unique<FakeRun>();
    EXPECT_EQ(doc.sendToDevice(2, true, nullptr), 0);
    EXPECT_FALSE(doc.getSessionName().IsEmpty());
    doc.disconnect(false);
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
}

// Both compare commands share one rule, so each row is asked for both. A production description or
// a mode other than the second-generation parametrisation trees disables them whatever the
// firmware.
TEST_F(ServiceDocumentTest, CompareCommandsFollowTheFirmwareVersion)
{
    struct Case {
        int mode;
        // When false, no description is installed and the firmware and production columns go
        // unused. ParamTree2 still enables the commands then, ServiceTree2 does not.
        bool description;
        bool production;
        const char* firmware;
        bool enabled;
    };
    // The B versions show the limit: "B19" is refused and "B20" accepted. "B2" and "B201" are
    // refused as well, so neither a prefix nor a longer number passes, and "b21" fails on its
    // case. "T01", "D01" and "Q99" pass with their numbers, "X01" does not.
    const Case cases[] = {
        {ParamTree2, false, false, "", true},   {ParamTree2, true, false, "B19", false},
        {ParamTree2, true, false, "B20", true}, {ParamTree2Cu, true, false, "T01", true},
        {ParamTree2, true, false, "B2", false}, {ParamTree2, true, false, "B201", false},
        {ParamTree2, true, false, "D01", true}, {ParamTree2, true, false, "Q99", true},
        {ParamTree2, true, false, "X01", false}, {ParamTree2, true, false, "b21", false},
        {ParamTree2, true, true, "B21", false}, {ParamTree, true, false, "B21", false},
        {ServiceTree2, false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.firmware << " production " << c.production);
        ServiceDeviceDoc doc;
        if (c.description) {
            DeviceDescription* dd = catalogueDescription(false);
            dd->setFirmwareVersion(c.firmware);
            dd->getFileInfo().setOpFlag(c.production);
            doc.getApplicationObject().setDeviceDescription(dd, false);
        }
        doc.setTreeMode(c.mode);
        for (int id : {ServiceDeviceDoc::kCompareToFile, ServiceDeviceDoc::kCompareToMeter}) {
            // Starts as the opposite of the expected answer, so a handler that leaves it untouched
            // fails the row.
            bool enabled = !c.enabled;
            bool checked = false;
            ASSERT_TRUE(doc.onUpdateCommand(id, enabled, checked));
            EXPECT_EQ(enabled, c.enabled) << id;
        }
    }
}

TEST_F(ServiceDocumentTest, CommandEnableRules)
{
    copyGolden("Param21.tvm", data);
    copyGolden("ServiceViewMask.ttm", masks);
    copyGolden("Catalogue.dds", work);
    struct Case {
        int command;
        int mode;
        bool tree;       // a description and a root model
        bool marked;
        bool production;
        bool enabled;
    };
    using D = ServiceDeviceDoc;
    // Marks are needed in ServiceTree for loading and sending, but not for loading in GsmInstall
    // or ParamTree, nor for sending in the ParamTree2 modes. Some rows are refused despite marks:
    // loading in IecTree, sending in GsmInstall, and either one on a production description.
    // Loading in GsmInstall works even without a tree, while sending in ParamTree2 needs one.
    const Case cases[] = {
        {D::kLoadMarked, ServiceTree, true, true, false, true},
        {D::kLoadMarked, IecTree, true, true, false, false},
        {D::kLoadMarked, GsmInstall, true, false, false, true},
        {D::kLoadMarked, ParamTree, true, false, false, true},
        {D::kLoadMarked, ServiceTree, true, false, false, false},
        {D::kLoadMarked, ServiceTree, true, true, true, false},
        {D::kLoadMarked, GsmInstall, false, false, false, true},
        {D::kSendMarked, ServiceTree, true, true, false, true},
        {D::kSendMarked, GsmInstall, true, true, false, false},
        {D::kSendMarked, ParamTree2, true, false, false, true},
        {D::kSendMarked, ParamTree2Cu, true, false, false, true},
        {D::kSendMarked, ServiceTree, true, false, false, false},
        {D::kSendMarked, ParamTree2, false, false, false, false},
        {D::kSendMarked, ParamTree2, true, true, true, false},
        {D::kSave, ServiceTree, true, false, false, true},
        {D::kSave, GsmInstall, true, false, false, false},
        {D::kSaveAs, ServiceTree, false, false, false, false},
        {D::kExecuteService, Empty, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " mode " << c.mode << " tree " << c.tree
                                        << " marked " << c.marked << " production " << c.production);
        ServiceDeviceDoc doc;
        if (c.tree) {
            ASSERT_TRUE(doc.onOpenDocument((work + "Catalogue.dds").c_str()));
            ASSERT_NE(doc.getRootViewModel(), nullptr) << doc.getApplicationObject().getAllErrorTexts().GetString();
            // Set after opening, as the description exists only from then on.
            doc.getDeviceDescription()->getFileInfo().setOpFlag(c.production);
            if (c.marked)
                doc.getRootViewModel()->markForParametrisation(3);
        }
        EXPECT_EQ(doc.hasMarkedItems(), c.marked);
        // One catalogue file serves all rows with a tree, so the row's mode replaces the one that
        // opening chose. It has to come after onOpenDocument and before the question.
        doc.setTreeMode(c.mode);
        bool enabled = !c.enabled;
        bool checked = false;
        ASSERT_TRUE(doc.onUpdateCommand(c.command, enabled, checked));
        EXPECT_EQ(enabled, c.enabled);
    }
}

// The tool bar asks at every idle moment; each answer follows the marks as
// they stand, however they came: set or cleared without a word, on a part
// the tree reaches, brought into it, or gone with their part.
TEST_F(ServiceDocumentTest, TheMarkedItemsAnswerFollowsTheMarks)
{
    copyGolden("Param21.tvm", data);
    copyGolden("ServiceViewMask.ttm", masks);
    copyGolden("Catalogue.dds", work);
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.onOpenDocument((work + "Catalogue.dds").c_str()));
    ASSERT_NE(doc.getRootViewModel(), nullptr);
    // Collects the parts that the tree's models reach. The marks below are set on these, because a
    // mark counts only on a part within reach of the tree.
    ModelInfo shown(doc.getDeviceDescription());
    doc.getRootViewModel()->collectPartsOfSubtree(shown);
    MorivaArray* array = nullptr;
    for (int i = 0; i < shown.getPartCount() && !array; ++i)
        array = dynamic_cast<MorivaArray*>(shown.getPart(i));
    // An array has to be among the shown parts, since the last steps put a marked element into it.
    // Finding one also proves that part 0 exists.
    ASSERT_NE(array, nullptr);
    MorivaPart& part = *shown.getPart(0);

    EXPECT_FALSE(doc.hasMarkedItems());
    part.setFlagged(true);
    EXPECT_TRUE(doc.hasMarkedItems());
    // Asked twice without a change in between: the answer must not be used up by the first
    // question.
    EXPECT_TRUE(doc.hasMarkedItems());
    part.setFlagged(false);
    EXPECT_FALSE(doc.hasMarkedItems());
    // The second kind of mark, tested after the first is cleared, so that it has to suffice alone.
    part.setFieldParam(true);
    EXPECT_TRUE(doc.hasMarkedItems());
    part.setFieldParam(false);
    EXPECT_FALSE(doc.hasMarkedItems());

    // Marked while it belongs to no tree, so the answer stays false. Appending it brings the mark
    // along without any setter being called, and deleting the last element takes the mark away
    // with its part.
    auto* loose = new MorivaInt64;
    loose->setFlagged(true);
    EXPECT_FALSE(doc.hasMarkedItems());
    array->appendElement(loose);
    EXPECT_TRUE(doc.hasMarkedItems());
    array->deleteElement(array->getElementCount() - 1);
    EXPECT_FALSE(doc.hasMarkedItems());
}

} // namespace
} // namespace devicedocsTest

namespace devicedocsTest {
namespace {

// Holds one opened catalogue document for the command tests, which call onCommand and
// onUpdateCommand on it directly, without menus or windows.
class ServiceCommandsTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        // The base goes first, as it prepares the folders that the copies go to. The model and
        // mask files have to be in place before the document is opened, because its tree is built
        // from them.
        DeviceDocsTest::SetUp();
        copyGolden("Param21.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Catalogue.dds", work);
        ASSERT_TRUE(doc.onOpenDocument((work + "Catalogue.dds").c_str()));
        // Drops whatever opening may have shown, so that the tests count only the boxes of their
        // own commands.
        boxes.clear();
    }
    // As a member it lives on through TearDown, and it is destroyed before the members of the base
    // fixture.
    ServiceDeviceDoc doc;
};

TEST_F(ServiceCommandsTest, RemovingValuesAsksUnlessTheAssociationViewIsFresh)
{
    buttons = {ui::IDNO};
    // True comes back even though the user answers No: it says that the command was handled, not
    // that values were removed.
    EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kRemoveValues));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("There is NO UNDO operation"), std::string::npos);
    doc.setFreshAssociationView(true);
    EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kRemoveValues));
    // Still one box, so the second command did not ask. It also used up the fresh state, which was
    // set just before and is now gone.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(doc.isFreshAssociationView());
}

TEST_F(ServiceCommandsTest, TheRuleMaskToggleTurnsTheLastMaskOnAndOff)
{
    RootViewModel* root = doc.getRootViewModel();
    ASSERT_GE(root->getViewMaskCount(), 1);
    // The command acts on the last mask, so at least one has to exist for this index to be valid.
    ViewMask* last = root->getViewMask(root->getViewMaskCount() - 1);
    const bool before = last->isDisabled();
    EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kUseRuleMask));
    EXPECT_NE(last->isDisabled(), before);
    bool enabled = false, checked = false;
    ASSERT_TRUE(doc.onUpdateCommand(ServiceDeviceDoc::kUseRuleMask, enabled, checked));
    EXPECT_TRUE(enabled);
    // The tick is compared with the mask's state only when there are two or more masks; with a
    // single one it is expected to be set.
    if (root->getViewMaskCount() < 2) {
        EXPECT_TRUE(checked);
    } else {
        EXPECT_EQ(checked, last->isDisabled());
    }
    // A second toggle has to restore the state found at the start, whichever it was.
    EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kUseRuleMask));
    EXPECT_EQ(last->isDisabled(), before);
}

TEST_F(ServiceCommandsTest, ClosingGivesBackTheSessionAndEmptiesTheTreeKind)
{
    // A kind has to be chosen before connecting, as a connect with the kind Empty gets no session.
    environment.chosenKind = DlmsTree;
    ASSERT_TRUE(doc.connect(false, false));
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 1);
    EXPECT_TRUE(doc.onCloseDocument());
    // Closing alone has to undo the connect: the session's name, the handler's count and the tree
    // kind are all reset without a call to disconnect.
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
    EXPECT_EQ(doc.getTreeMode(), Empty);
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    EXPECT_FALSE(doc.isDocumentOpen());
}

} // namespace
} // namespace devicedocsTest
