// Notification guards over node subtrees, the view-model tracer's settings
// and the Lorne map.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/StopSubject.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

// A node with children of its own and a plain text value.
class TestNode : public NodeModel {
public:
    explicit TestNode(std::string name) : m_name(std::move(name)) {}
    ~TestNode() override
    {
        for (NodeModel* c : m_children)
            delete c;
    }
    TestNode* add(TestNode* c)
    {
        c->setParent(this);
        m_children.push_back(c);
        return c;
    }
    int childCount() const override { return static_cast<int>(m_children.size()); }
    NodeModel* child(int i) const override { return m_children[static_cast<std::size_t>(i)]; }
    CString getValueString() const override { return m_value; }
    void setValueString(const CString& text) override { m_value = text; }
    CString getExportText() const override { return "export:" + m_value; }

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    CString m_value;
    std::vector<NodeModel*> m_children;
};

class Heard : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint*) override
    {
        names.push_back(static_cast<TestNode*>(source)->name());
    }
    std::vector<std::string> names;
};

class NodeGuards : public ::testing::Test {
protected:
    NodeGuards()
    {
        leaf = root.add(new TestNode("leaf"));
        root.releaseNotifications(); // nodes are born held
        root.attach(&heard);
        leaf->attach(&heard);
    }
    TestNode root{"root"};
    TestNode* leaf;
    Heard heard;
};

TEST_F(NodeGuards, ANodeIsCreatedHeldAndHoldsItsSubtree)
{
    TestNode fresh("fresh");
    EXPECT_TRUE(fresh.isHeld());
    {
        StopSubject guard(&root);
        EXPECT_TRUE(leaf->isHeld());
        leaf->notify();
        root.notify();
        EXPECT_TRUE(heard.names.empty());
    }
    // Children are released first.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"leaf", "root"}));
    EXPECT_FALSE(leaf->isHeld());
}

TEST_F(NodeGuards, AnInnerGuardThatTookNoHoldReleasesNothing)
{
    {
        StopSubject outer(&root);
        {
            StopSubject inner(&root, true);
            leaf->notify();
        }
        EXPECT_TRUE(root.isHeld());
        EXPECT_TRUE(heard.names.empty());
    }
    EXPECT_EQ(heard.names, (std::vector<std::string>{"leaf"}));
}

TEST_F(NodeGuards, AnInnerGuardWithoutTheFlagEndsTheHoldAtOnce)
{
    {
        StopSubject outer(&root);
        {
            StopSubject inner(&root, false);
            leaf->notify();
        }
        EXPECT_FALSE(root.isHeld());
        EXPECT_EQ(heard.names, (std::vector<std::string>{"leaf"}));
    }
    EXPECT_EQ(heard.names.size(), 1u);
}

TEST_F(NodeGuards, TheHoldEndsWhenTheBatchEndsEarly)
{
    const auto batch = [this] {
        StopSubject guard(&root, true);
        leaf->notify();
        throw std::runtime_error("batch failed");
    };
    EXPECT_THROW(batch(), std::runtime_error);
    EXPECT_FALSE(root.isHeld());
    EXPECT_EQ(heard.names, (std::vector<std::string>{"leaf"}));
}

TEST_F(NodeGuards, AMultiGuardHoldsTheSameNodeOnce)
{
    {
        MultiStopSubject guard(&root);
        guard.add(&root);
        guard.add(leaf); // held through the root already
        EXPECT_EQ(guard.getCount(), 1);
        root.notify();
    }
    EXPECT_FALSE(leaf->isHeld());
    EXPECT_EQ(heard.names, (std::vector<std::string>{"root"}));
}

TEST(NodeModel, KeyIsTheNearestAncestorsOwn)
{
    TestNode root("root");
    TestNode* folder = root.add(new TestNode("folder"));
    TestNode* leaf = folder->add(new TestNode("leaf"));
    EXPECT_EQ(leaf->getNodeKey(), 0u);
    root.setNodeKey(7);
    EXPECT_EQ(leaf->getNodeKey(), 7u);
    folder->setNodeKey(12);
    EXPECT_EQ(leaf->getNodeKey(), 12u);
    leaf->setNodeKey(3);
    EXPECT_EQ(leaf->getNodeKey(), 3u);
    EXPECT_EQ(root.getNodeKey(), 7u);
}

class ViewModelTracerTest : public SandboxTest {
protected:
    void TearDown() override
    {
        ViewModelTracer::getInstance()->deleteInstance();
        SandboxTest::TearDown();
    }
};

TEST_F(ViewModelTracerTest, SwitchedOnOnlyByTheValueOne)
{
    struct Case {
        DWORD value;
        const char* file;
        bool enabled;
        bool withFile;
    };
    const Case cases[] = {
        {1, "", true, false},
        {1, "vm.log", true, true},
        {2, "vm.log", false, false},
        {0, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setNumber("ViewModelCat", "ViewModelTrace", c.value);
        setText("ViewModelCat", "ViewModelTraceFile", *c.file ? path(c.file).c_str() : "");
        ViewModelTracer::getInstance()->deleteInstance();
        Tracer* tracer = NodeModel::getTracer();
        ASSERT_NE(tracer, nullptr);
        EXPECT_EQ(tracer->getName(), "ViewModel");
        EXPECT_EQ(tracer->isEnabled(), c.enabled);
        EXPECT_EQ(tracer->getTraceFile() != nullptr, c.withFile);
        EXPECT_EQ(ViewModelTracer::getInstance()->getTraceFile(), tracer->getTraceFile());
    }
}

TEST_F(ViewModelTracerTest, AppendsToItsFile)
{
    const std::string file = path("vm.log");
    std::ofstream(file) << "earlier line\n";
    setNumber("ViewModelCat", "ViewModelTrace", 1);
    setText("ViewModelCat", "ViewModelTraceFile", file.c_str());
    ViewModelTracer::getInstance()->deleteInstance();
    NodeModel::getTracer()->trace("Sorry, can't resolve LORNE Link [12] for 7");
    ViewModelTracer::getInstance()->deleteInstance();
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("earlier line"), 0u);
    EXPECT_NE(text.find("Sorry, can't resolve LORNE Link [12] for 7"), std::string::npos);
}

TEST(LORNEMap, FindsNodesByTheirNumber)
{
    TestNode a("a"), b("b");
    a.setValueString("1|2");
    LORNEMap map;
    map.registerNode(0x100000005ull, &a);
    EXPECT_EQ(map.getValueText(0x100000005ull), "export:1|2");
    EXPECT_EQ(map.findNumber(&a), 0x100000005ull);
    // Same low half, other high half: the same bucket, another key.
    map.registerNode(5, &b);
    EXPECT_EQ(map.getCount(), 2);
    EXPECT_EQ(map.findNode(5), &b);
    EXPECT_EQ(map.findNode(0x100000005ull), &a);

    map.setValueText(5, "new");
    EXPECT_EQ(b.getValueString(), "new");
    map.setValueText(99, "nowhere"); // nothing registered there
    EXPECT_EQ(map.getValueText(99), "");

    // A later node under a number replaces the earlier one.
    map.registerNode(5, &a);
    EXPECT_EQ(map.findNumber(&b), 0u);
    EXPECT_EQ(map.findNode(5), &a);

    std::istringstream stream("123456789012 notanumber");
    map.registerFromStream(stream, &b);
    map.registerFromStream(stream, &b);
    EXPECT_EQ(map.findNode(123456789012ull), &b);
    EXPECT_EQ(map.findNode(0), &b);

    int entries = 0;
    LORNEMap::Iterator* it = map.createIterator();
    for (; it->hasMore(); it->next())
        ++entries;
    delete it;
    EXPECT_EQ(entries, map.getCount());
}

} // namespace
