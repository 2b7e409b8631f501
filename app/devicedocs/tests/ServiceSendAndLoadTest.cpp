// The service document's sends and loads that depend on its tree kind:
// block parametrisation between its step dialogs in the second-generation
// parametrisation trees, the session connector asked for a higher level,
// "Load Marked Items" of the parametrisation and GSM trees, and the
// execution of a service node.
#include <gtest/gtest.h>

#include <vector>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/DeviceDocError.h"
#include "app/shell/TreeDocument.h"
#include "app/documents/ServiceTreeVisitors.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Services.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "views/dialogs/DialogBase.h"
#include "viewmodelcat/generic/ServiceModel.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

class ServiceSendTest : public DeviceDocsTest {
protected:
    // A document of the mode over the catalogue tree, with its session.
    void open(ServiceDeviceDoc& doc, int mode)
    {
        doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
        environment.chosenKind = mode;
        doc.setTreeMode(mode);
        ASSERT_TRUE(doc.connect(false, false));
        doc.setModifiedFlag(false);
    }

    // Engine runs that note their step and move the run on from the steps
    // the engine moves itself: 7 to 8, 8 to the end.
    void engineRuns(ServiceDeviceDoc& doc, std::function<DWORD(int step)> failAt = {})
    {
        environment.nextRun = std::make_unique<FakeRun>();
        environment.nextRun->install = [this, &doc](ApplicationObject&) {
            ControlBlockParam& block = doc.getControlBlockParam();
            engineSteps.push_back(block.getStep());
            if (block.getStep() == 7) {
                block.setStep(8);
            } else if (block.getStep() == 8) {
                block.setStep(0);
                block.setDisconnectRequested(true);
            }
        };
        environment.nextRun->failWith = [this, failAt] {
            return failAt && !engineSteps.empty() ? failAt(engineSteps.back()) : DWORD(0);
        };
    }

    std::vector<int> engineSteps;
};

TEST_F(ServiceSendTest, SendingASecondGenerationParametrisationTreeRunsTheEngineBetweenTheStepDialogs)
{
    for (const int mode : {ParamTree2, ParamTree2Cu}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        engineSteps.clear();
        environment.runsAsked.clear();
        environment.dialogsShown.clear();
        ServiceDeviceDoc doc;
        open(doc, mode);
        engineRuns(doc);
        // The first dialog chooses what to write and has the engine write it.
        environment.stepDialogs[1] = [](ControlBlockParam& block) {
            block.setSelection(3);
            block.setStep(7);
            block.setConfirmed(true);
        };
        EXPECT_EQ(doc.sendToDevice(2, false, nullptr), 0);
        EXPECT_EQ(environment.runsAsked, std::vector<std::string>{"block parametrisation"});
        EXPECT_EQ(engineSteps, (std::vector<int>{1, 7, 8}));
        EXPECT_EQ(environment.dialogsShown, std::vector<int>{1});
        EXPECT_TRUE(environment.dialogsHadWorkingCopy);
        EXPECT_NE(doc.getApplicationObject().getWorkingCopy(), nullptr);
        EXPECT_EQ(doc.getControlBlockParam().getSelection(), -1);
        EXPECT_TRUE(boxes.empty());
        // The run gives its session back at the end.
        EXPECT_TRUE(doc.getSessionName().IsEmpty());

        // Reading such a tree is a read of the tree, no block run.
        environment.runsAsked.clear();
        ASSERT_TRUE(doc.connect(false, false));
        doc.sendToDevice(2, true, nullptr);
        EXPECT_EQ(environment.runsAsked, std::vector<std::string>{"service tree read"});
    }
}

TEST_F(ServiceSendTest, ABlockRunEndsAtTheFirstFailedEngineRunOrAStepThatNothingMovesOn)
{
    struct Case {
        const char* name;
        int failingStep;               // 0: none fails
        bool dialogs;                  // the steps 1 and 3 have their dialogs
        std::vector<int> engineSteps;
        std::vector<int> dialogsShown;
        bool reported;
    };
    const Case cases[] = {
        {"the first run fails", 1, true, {1}, {}, true},
        {"a later run fails", 3, true, {1, 3}, {1}, true},
        {"a step without a dialog", 0, false, {1}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engineSteps.clear();
        boxes.clear();
        environment.dialogsShown.clear();
        environment.stepDialogs.clear();
        ServiceDeviceDoc doc;
        open(doc, ParamTree2);
        engineRuns(doc, [failing = c.failingStep](int step) {
            return step == failing ? DWORD(DeviceDocError::DownloadFailed) : DWORD(0);
        });
        if (c.dialogs) {
            environment.stepDialogs[1] = [](ControlBlockParam& block) { block.setStep(3); };
            environment.stepDialogs[3] = [](ControlBlockParam& block) { block.setStep(7); };
        }
        doc.sendToDevice(2, false, nullptr);
        EXPECT_EQ(engineSteps, c.engineSteps);
        EXPECT_EQ(environment.dialogsShown, c.dialogsShown);
        EXPECT_EQ(doc.getControlBlockParam().getStep(), 0);
        EXPECT_EQ(!boxes.empty(), c.reported);
        EXPECT_TRUE(doc.getSessionName().IsEmpty());
    }
}

TEST_F(ServiceSendTest, ABlockRunNeedsATreeToMakeItsWorkingCopyOf)
{
    ServiceDeviceDoc doc;
    environment.chosenKind = ParamTree2;
    doc.setTreeMode(ParamTree2);
    ASSERT_TRUE(doc.connect(false, false));
    engineRuns(doc);
    EXPECT_EQ(doc.runBlockParametrisation(), static_cast<int>(DeviceDocError::ConvertersFailed));
    EXPECT_TRUE(engineSteps.empty());
    EXPECT_EQ(boxes.size(), 1u);
    doc.disconnect(false);
}

// A write refused for its access level asks the session connector of the
// document for the level needed, or for a reconnect.
TEST_F(ServiceSendTest, TheSessionConnectorIsAskedForTheLevelTheRunNeeds)
{
    ServiceDeviceDoc doc;
    doc.setTreeMode(ServiceTree);
    struct Case {
        int level;
        bool reconnect;
        int answer;
    };
    for (const Case& c : {Case{3, false, ui::IDOK}, Case{-1, true, ui::IDOK}, Case{15, false, ui::IDCANCEL}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        environment.connectorCalls.clear();
        environment.connectorResult = c.answer;
        std::unique_ptr<NewServiceTreeSessionVisitor> session =
            c.reconnect ? std::make_unique<NewServiceTreeSessionVisitor>(&doc, nullptr)
                        : std::make_unique<NewServiceTreeSessionVisitor>(&doc, c.level, nullptr);
        EXPECT_EQ(session->visit(), c.answer);
        EXPECT_EQ(environment.connectorCalls, (std::vector<std::pair<int, bool>>{{c.level, c.reconnect}}));
    }
}

// The active frame of the test: it notes its tree's text searches and
// whether the document still held its tree then.
class SearchingFrame : public ui::Window, public TreeFrameHooks {
public:
    void updateTree() override {}
    void selectNodeByKey(int) override {}
    bool findText(const std::string& utf8) override
    {
        searches.push_back(utf8);
        treeAtSearch = document && document->getRootViewModel() != nullptr;
        return true;
    }
    ServiceDeviceDoc* document = nullptr;
    std::vector<std::string> searches;
    bool treeAtSearch = false;
};

TEST_F(ServiceSendTest, LoadingMarkedItemsBuildsTheParametrisationTreeAgain)
{
    ServiceDeviceDoc doc;
    open(doc, ParamTree2);
    copyGolden("Param21.tvm", data);
    ASSERT_TRUE(doc.getApplicationObject().loadTree());
    SearchingFrame frame;
    frame.document = &doc;
    NonModalDialogManager::getInstance()->setActiveFrame(&frame);
    int modeAtRun = -1;
    bool treeAtRun = true;
    DeviceDescription* built = nullptr;
    runInstalling(true);
    const auto install = environment.nextRun->install;
    environment.nextRun->install = [&](ApplicationObject& application) {
        modeAtRun = doc.getTreeMode();
        treeAtRun = application.getDeviceDescription() != nullptr;
        install(application);
        built = application.getDeviceDescription();
    };
    environment.treeBuilt = true;
    EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kLoadMarked));
    NonModalDialogManager::getInstance()->setActiveFrame(nullptr);
    EXPECT_EQ(environment.runsAsked, std::vector<std::string>{"service tree read"});
    // The frame's selection moved on (a search for the empty text) while
    // the old tree was still there.
    EXPECT_EQ(frame.searches, std::vector<std::string>{""});
    EXPECT_TRUE(frame.treeAtSearch);
    // The old tree is let go before the run; the run builds the new one (the
    // old one's address may well be the new one's: it is no test).
    EXPECT_FALSE(treeAtRun);
    EXPECT_EQ(modeAtRun, ParamTree);
    ASSERT_NE(doc.getDeviceDescription(), nullptr);
    EXPECT_EQ(doc.getDeviceDescription(), built);
    doc.disconnect(false);
}

TEST_F(ServiceSendTest, LoadingMarkedItemsOfTheGsmTreeIsNoEdit)
{
    for (const auto& [mode, modified] : {std::pair{GsmInstall, false}, std::pair{ServiceTree, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        environment.runsAsked.clear();
        ServiceDeviceDoc doc;
        open(doc, mode);
        environment.nextRun = std::make_unique<FakeRun>();
        EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kLoadMarked));
        EXPECT_EQ(environment.runsAsked, std::vector<std::string>{"service tree read"});
        EXPECT_EQ(doc.isModifiedDeep(), modified);
        doc.disconnect(false);
    }
}

// The selected service node sends its service through the service
// observer; any other node sends nothing.
TEST_F(ServiceSendTest, ExecutingTheSelectedServiceNodeRunsItsService)
{
    ServiceDeviceDoc doc;
    open(doc, ServiceTree);
    auto* part = dynamic_cast<MorivaVisibleString*>(doc.getDeviceDescription()->findPart("CFG01.SoftwareVersion.0"));
    ASSERT_NE(part, nullptr);
    part->setService(true);
    doc.createServiceObserver();
    ServiceModel service(part, "Send|Go");
    FolderModel folder;
    environment.nextRun = std::make_unique<FakeRun>();
    for (NodeModel* selected : {static_cast<NodeModel*>(&folder), static_cast<NodeModel*>(nullptr),
                                static_cast<NodeModel*>(&service)}) {
        environment.selectedNode = selected;
        EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kExecuteService));
    }
    EXPECT_EQ(environment.runsAsked, std::vector<std::string>{"service tree write"});
    EXPECT_TRUE(boxes.empty());
    doc.disconnect(false);
}

// A node of the tree bound to one part.
class PartNode : public FolderModel {
public:
    explicit PartNode(MorivaPart* part) : m_part(part) {}
    void collectParts(ModelInfo& info) const override { info.addPart(m_part, false); }

private:
    MorivaPart* m_part;
};

// "Send Current Selected Items" and "Load Current Selected Items": the run
// exchanges the selected node's parts, never the whole set; the marks the
// user had are back afterwards, and the node tells how far its transfer
// got (a tree without marks has none after). Without a selected node
// nothing runs.
TEST_F(ServiceSendTest, TheSelectedItemsCommandsExchangeTheSelectedNodeOnly)
{
    struct Case {
        int mode;
        int command;
        std::string run;
        bool userMarks;
    };
    const Case cases[] = {
        {ServiceTree, ServiceDeviceDoc::kSendSelected, "service tree write", true},
        {ServiceTree, ServiceDeviceDoc::kLoadSelected, "service tree read", true},
        {DlmsTree, ServiceDeviceDoc::kSendSelected, "parametrisation write", true},
        {DlmsTree, ServiceDeviceDoc::kLoadSelected, "parametrisation read", true},
        {DlmsTree, ServiceDeviceDoc::kLoadSelected, "parametrisation read", false},
        {DlmsTree, ServiceDeviceDoc::kSendSelected, "parametrisation write", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " command " << c.command << " marks " << c.userMarks);
        environment.runsAsked.clear();
        environment.parametrisationScopes.clear();
        ServiceDeviceDoc doc;
        open(doc, c.mode);
        DeviceDescription* dd = doc.getDeviceDescription();
        MorivaPart* voltage = dd->findPart("CFG01.NominalVoltage.0");
        MorivaPart* version = dd->findPart("CFG01.SoftwareVersion.0");
        ASSERT_TRUE(voltage && version);
        version->setFieldParam(c.userMarks);
        version->setFlagged(c.userMarks);
        PartNode node(voltage);
        bool bothMarksOnTheNode = false;
        bool otherMarked = true;
        int stateDuring = 0;
        environment.nextRun = std::make_unique<FakeRun>();
        environment.nextRun->install = [&](ApplicationObject&) {
            bothMarksOnTheNode = voltage->isFieldParam() && voltage->isFlagged();
            otherMarked = version->isFieldParam() || version->isFlagged();
            stateDuring = node.getTransferState();
        };
        bool enabled = true;
        bool checked = false;
        environment.selectedNode = nullptr;
        ASSERT_TRUE(doc.onUpdateCommand(c.command, enabled, checked));
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(doc.onCommand(c.command));
        EXPECT_TRUE(environment.runsAsked.empty());

        environment.selectedNode = &node;
        ASSERT_TRUE(doc.onUpdateCommand(c.command, enabled, checked));
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(doc.onCommand(c.command));
        EXPECT_EQ(environment.runsAsked, std::vector<std::string>{c.run});
        if (c.mode == DlmsTree) {
            EXPECT_EQ(environment.parametrisationScopes, std::vector<int>{2});
        }
        EXPECT_TRUE(bothMarksOnTheNode);
        EXPECT_FALSE(otherMarked);
        EXPECT_EQ(stateDuring, 3);
        EXPECT_EQ(node.getTransferState(), 4);
        EXPECT_FALSE(voltage->isFieldParam() || voltage->isFlagged());
        EXPECT_EQ(version->isFieldParam() && version->isFlagged(), c.userMarks);
        EXPECT_EQ(version->isFieldParam() || version->isFlagged(), c.userMarks);
        environment.selectedNode = nullptr;
        doc.disconnect(false);
    }
}

} // namespace
} // namespace devicedocsTest
