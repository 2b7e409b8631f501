// "Show Node Info" of a document window: one explorer for the process on
// the selected node, its watch the one installed by the documents, and
// the explorer following the active window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/BaseDoc.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeModelExplorerSE.h"
#include "app/shell/Quorla.h"
#include "app/shell/SplashWnd.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "platform/StringTable.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/dialogs/DialogBase.h"
#include "views/tests/CatalogueFixture.h"

namespace {

constexpr int kShowNodeInfo = 48070;

class ExplorerDoc : public BaseDoc {
public:
    explicit ExplorerDoc(bool device) : m_device(device) {}
    bool isDeviceDocument() const override { return m_device; }

private:
    bool m_device;
};

// A node over one catalogue object. collectParts hands that object to the explorer's ModelInfo,
// which is where the item "class MorivaObject [CLK01]" in the first test comes from; the object is
// borrowed from the description and must outlive the node.
class BoundNode : public NodeModel {
public:
    explicit BoundNode(MorivaObject* object) : m_object(object) { releaseNotifications(); }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    void collectParts(ModelInfo& info) const override { info.addObject(m_object); }

private:
    MorivaObject* m_object;
};

// The tree pane as far as the frame asks it: its root and selection.
class SelectionPanes : public ChildFramePanes {
public:
    SelectionPanes(NodeModel* root, NodeModel*& selected) : m_root(root), m_selected(selected) {}
    NodeModel* getRootModel() const override { return m_root; }
    NodeModel* getSelectedModel() const override { return m_selected; }

private:
    NodeModel* m_root;
    // A reference to the fixture's pointer, not a copy: a test changes the selection by assigning
    // selected, even after the panes were made.
    NodeModel*& m_selected;
};

// The watch the documents install: told apart by its caption.
class DocumentsWatch : public ElementWatch {
public:
    DocumentsWatch() : ElementWatch(nullptr) {}
    // Counted by the factory in SetUp, not by the constructor, and set back to 0 there since a
    // static keeps its value from one test to the next.
    static int made;
};
int DocumentsWatch::made = 0;

class NodeExplorerTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previousModule = platform::setProgramModule(&m_strings);
        root = std::make_unique<RootViewModel>(dd.get(), "Meter", false);
        clock = std::make_unique<BoundNode>(dd->findObjectByName("CLK01"));
        // The lambda reads root and selected through the fixture when a frame asks for panes, so
        // TearDown has to replace the factory before the fixture goes.
        CChildFrame::setPanesFactory([this] { return std::make_unique<SelectionPanes>(root.get(), selected); });
        m_previousWatch = NodeModelExplorerSE::setWatchFactory([] {
            ++DocumentsWatch::made;
            return std::make_unique<DocumentsWatch>();
        });
        DocumentsWatch::made = 0;
    }
    void TearDown() override
    {
        // Windows go before what they point to: the dialogs first, as the explorer holds the node
        // clock, then documents and application, whose panes hold root. Afterwards the nodes are
        // released, and the catalogue they were built over comes last.
        NonModalDialogManager::getInstance()->deleteInstance();
        if (m_app)
            m_app->closeAllDocuments();
        m_app.reset();
        closeSplash();
        CChildFrame::setPanesFactory({});
        NodeModelExplorerSE::setWatchFactory(m_previousWatch);
        clock.reset();
        root.reset();
        platform::setProgramModule(m_previousModule);
        CatalogueFixture::TearDown();
    }
    CChildFrame& open(bool device)
    {
        // Written before the application is made, so that the value is in place when initInstance
        // runs.
        write("ZuraViv", "SessionDlgAtStartUp", 0);
        m_app = std::make_unique<Quorla>();
        m_app->setEndLoopOnClose(false);
        // Swallows timed callbacks: whatever the application schedules through this hook does not
        // run during the test.
        m_app->setSingleShot([](int, std::function<void()>) {});
        m_app->setDocumentFactory([device] { return std::make_unique<ExplorerDoc>(device); });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(m_app->initInstance({}));
        m_app->newFile();
        ui::test::pump();
        return *m_app->getBaseMainFrame()->getActiveChildFrame();
    }
    // Tells whether the frame took the command, not whether an explorer opened: it is true with no
    // selection too.
    bool pick(CChildFrame& frame) { return frame.onCommand(kShowNodeInfo, ui::CommandSource::Menu); }

    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
    NodeModelExplorerSE::WatchFactory m_previousWatch;
    std::unique_ptr<Quorla> m_app;
    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<BoundNode> clock;
    NodeModel* selected = nullptr;
};

TEST_F(NodeExplorerTest, OneExplorerOnTheSelectedNodeOfADeviceDocument)
{
    CChildFrame& frame = open(true);
    EXPECT_TRUE(pick(frame)); // nothing selected: nothing opens
    EXPECT_EQ(NodeModelExplorerSE::find(), nullptr);

    selected = clock.get();
    EXPECT_TRUE(pick(frame));
    NodeModelExplorerSE* explorer = NodeModelExplorerSE::find();
    ASSERT_NE(explorer, nullptr);
    ui::test::pump();
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(explorer->getNode(), clock.get());
    // The bindings come from the active document's description.
    EXPECT_NE(ui::test::findItem(*explorer->tree(), "class MorivaObject [CLK01]"), nullptr);

    // Closed and asked again: the same window comes back.
    explorer->show(false);
    EXPECT_TRUE(pick(frame));
    EXPECT_EQ(NodeModelExplorerSE::find(), explorer);
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(NonModalDialogManager::getInstance()->getDialogCount(), 1);

    // Its watch is the documents' one, made once.
    ui::test::click(*explorer->getItem(NodeModelExplorer::kShowWatchId));
    // The second click finds the watch already there: it stays visible and the factory's count
    // stays at 1.
    ui::test::click(*explorer->getItem(NodeModelExplorer::kShowWatchId));
    ui::test::pump();
    EXPECT_EQ(DocumentsWatch::made, 1);
    ASSERT_NE(dynamic_cast<DocumentsWatch*>(explorer->getWatch()), nullptr);
    EXPECT_TRUE(explorer->getWatch()->isVisible());

    // A window that is left clears the explorer; coming back shows its node.
    frame.updateNodeTools(false);
    // The selection itself has not changed, so the null comes from the frame turning inactive.
    EXPECT_EQ(explorer->getNode(), nullptr);
    frame.updateNodeTools(true);
    EXPECT_EQ(explorer->getNode(), clock.get());
}

TEST_F(NodeExplorerTest, ADocumentWithoutDescriptionOpensNoExplorer)
{
    CChildFrame& frame = open(false);
    // With a node selected, the kind of document is the one difference from the first test that
    // can keep the explorer shut.
    selected = clock.get();
    EXPECT_TRUE(pick(frame));
    EXPECT_EQ(NodeModelExplorerSE::find(), nullptr);
}

} // namespace
