#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

// A leaf that may fail its rules and be bound to one part.
class FlagLeaf : public NodeModel {
public:
    explicit FlagLeaf(std::uint32_t key) { setNodeKey(key); }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    bool isValid() const override { return valid; }
    void collectParts(ModelInfo& info) const override
    {
        if (part)
            info.addPart(part, false);
    }

    bool valid = true;
    MorivaPart* part = nullptr;
};

// root - folder - {a, b}, c beside the folder; one mask element each.
class CachedFlagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::make_unique<FolderModel>(static_cast<NodeModel*>(nullptr), "root");
        folder = new FolderModel(root.get(), "folder");
        root->setNodeKey(10);
        folder->setNodeKey(20);
        root->appendChild(folder);
        for (std::uint32_t key : {1u, 2u}) {
            leaves.push_back(new FlagLeaf(key));
            folder->appendChild(leaves.back());
        }
        leaves.push_back(new FlagLeaf(3));
        root->appendChild(leaves.back());
        for (NodeModel* node : {static_cast<NodeModel*>(root.get()), static_cast<NodeModel*>(folder),
                                static_cast<NodeModel*>(leaves[0]), static_cast<NodeModel*>(leaves[1]),
                                static_cast<NodeModel*>(leaves[2])})
            node->insertMaskElement(mask.findOrCreateElement(node->getOwnNodeKey() + 100), -1);
    }

    // The pass may have started the tracer outside any sandbox.
    void TearDown() override { ViewModelTracer::getInstance()->deleteInstance(); }

    bool compute()
    {
        bool fieldParam = false;
        return root->computeCachedFlags(fieldParam, true, true, true, true);
    }

    ViewMask mask;
    std::unique_ptr<FolderModel> root;
    FolderModel* folder = nullptr;
    std::vector<FlagLeaf*> leaves;
};

} // namespace

TEST_F(CachedFlagsTest, HiddenAndReadOnlyFolderPassesItOnToItsChildrenOnly)
{
    folder->getMaskElement(0)->setVisible(false, false);
    folder->getMaskElement(0)->setReadWrite(false, false);
    EXPECT_TRUE(compute());
    for (const NodeModel* node : {static_cast<const NodeModel*>(folder), static_cast<const NodeModel*>(leaves[0]),
                                  static_cast<const NodeModel*>(leaves[1])}) {
        EXPECT_FALSE(node->getCachedFlags().visible);
        EXPECT_FALSE(node->getCachedFlags().visibleTree);
        EXPECT_FALSE(node->getCachedFlags().readWrite);
        EXPECT_FALSE(node->getCachedFlags().treeReadWrite);
    }
    EXPECT_TRUE(root->getCachedFlags().visible);
    EXPECT_TRUE(leaves[2]->getCachedFlags().visible);
    EXPECT_TRUE(leaves[2]->getCachedFlags().readWrite);
    EXPECT_FALSE(root->getCachedFlags().fieldParam);
}

TEST_F(CachedFlagsTest, FailedRuleAndFieldParameterRiseToTheRoot)
{
    std::unique_ptr<MorivaPart> part(MorivaUInt8::create());
    part->setFlagsDeep(0x10000, false);
    leaves[1]->valid = false;
    leaves[1]->part = part.get();
    EXPECT_FALSE(compute());
    EXPECT_FALSE(leaves[1]->getCachedFlags().ruleResult);
    EXPECT_TRUE(leaves[0]->getCachedFlags().ruleResult);
    EXPECT_FALSE(folder->getCachedFlags().childRuleResult);
    EXPECT_TRUE(folder->getCachedFlags().ruleResult);
    EXPECT_FALSE(root->getCachedFlags().childRuleResult);
    EXPECT_TRUE(leaves[2]->getCachedFlags().childRuleResult);

    EXPECT_TRUE(leaves[1]->getCachedFlags().fieldParam);
    EXPECT_FALSE(leaves[0]->getCachedFlags().fieldParam);
    EXPECT_TRUE(folder->getCachedFlags().fieldParam);
    EXPECT_TRUE(root->getCachedFlags().fieldParam);
    EXPECT_FALSE(leaves[2]->getCachedFlags().fieldParam);

    // A second pass starts afresh.
    leaves[1]->valid = true;
    leaves[1]->part = nullptr;
    EXPECT_TRUE(compute());
    EXPECT_FALSE(root->getCachedFlags().fieldParam);
    EXPECT_TRUE(root->getCachedFlags().childRuleResult);
}

namespace {

class CachedFlagsTraceTest : public SandboxTest {
protected:
    void TearDown() override
    {
        ViewModelTracer::getInstance()->deleteInstance();
        SandboxTest::TearDown();
    }
};

} // namespace

TEST_F(CachedFlagsTraceTest, EachNodeTracesTheFlagsItHasSet)
{
    const std::string file = path("vm.log");
    setNumber("ViewModelCat", "ViewModelTrace", 1);
    setText("ViewModelCat", "ViewModelTraceFile", file.c_str());
    // The settings are read when the tracer is first used.
    ViewModelTracer::getInstance()->deleteInstance();
    FolderModel root(static_cast<NodeModel*>(nullptr), "root");
    root.setNodeKey(10);
    auto* leaf = new FlagLeaf(0);
    leaf->valid = false;
    root.appendChild(leaf);
    bool fieldParam = false;
    ASSERT_TRUE(NodeModel::getTracer()->isEnabled());
    EXPECT_FALSE(root.computeCachedFlags(fieldParam, true, false, true, true));
    ViewModelTracer::getInstance()->deleteInstance();
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leaf answers with its parent's key.
    EXPECT_NE(text.find("Node 10 [VisibleCached||ReadWriteCached|TreeReadWriteCached||ChildRuleResultCached||]"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Node 10 [VisibleCached||ReadWriteCached|TreeReadWriteCached|RuleResultCached|||]"),
              std::string::npos)
        << text;
}
