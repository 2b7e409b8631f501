#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/AdvObserver.h"
#include "base/Hint.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

namespace {

class EditLeaf : public NodeModel {
public:
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
};

struct EditCounter : AdvObserver {
    int count = 0;
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
};

// A folder with one leaf, each with an element in two masks (0 and 1).
class MaskElementEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<FolderModel>(static_cast<NodeModel*>(nullptr), "folder");
        folder->setNodeKey(1);
        leaf = new EditLeaf;
        leaf->setNodeKey(2);
        folder->appendChild(leaf);
        for (NodeModel* node : {static_cast<NodeModel*>(folder.get()), static_cast<NodeModel*>(leaf)})
            for (ViewMask* mask : {&first, &second})
                node->insertMaskElement(mask->findOrCreateElement(node->getOwnNodeKey()), -1);
        folder->releaseNotifications();
        folder->attach(&seen, static_cast<InterThreadNotifyPost*>(nullptr));
    }
    void TearDown() override { folder->detach(&seen); }

    ViewMaskElement* element(NodeModel* node, int i) const { return node->getMaskElement(i); }

    ViewMask first, second;
    std::unique_ptr<FolderModel> folder;
    EditLeaf* leaf = nullptr;
    EditCounter seen;
};

} // namespace

TEST_F(MaskElementEditsTest, CopyingMaskFlagsCopiesOnlyRestrictions)
{
    struct Case {
        bool sourceReadWrite, sourceVisible, targetReadWrite, targetVisible;
    } cases[] = {
        {false, true, true, true},   // read-only travels
        {true, false, true, true},   // hidden travels
        {true, true, false, false},  // nothing is opened up
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        for (NodeModel* node : {static_cast<NodeModel*>(folder.get()), static_cast<NodeModel*>(leaf)}) {
            element(node, 1)->setReadWrite(c.sourceReadWrite, false);
            element(node, 1)->setVisible(c.sourceVisible, false);
            element(node, 0)->setReadWrite(c.targetReadWrite, false);
            element(node, 0)->setVisible(c.targetVisible, false);
        }
        ASSERT_TRUE(folder->copyMaskFlags(0, 1));
        for (NodeModel* node : {static_cast<NodeModel*>(folder.get()), static_cast<NodeModel*>(leaf)}) {
            EXPECT_EQ(element(node, 0)->isReadWrite(), c.sourceReadWrite && c.targetReadWrite);
            EXPECT_EQ(element(node, 0)->isVisible(), c.sourceVisible && c.targetVisible);
        }
    }
}

TEST_F(MaskElementEditsTest, ReadOnlyCopiedToAFolderReachesItsChildren)
{
    element(folder.get(), 1)->setReadWrite(false, false);
    ASSERT_TRUE(folder->copyMaskFlags(0, 1));
    EXPECT_TRUE(leaf->isInheritedReadOnly());
    EXPECT_GT(seen.count, 0);
}

TEST_F(MaskElementEditsTest, CopyingMaskFlagsFillsOnlyAnEmptyText)
{
    element(folder.get(), 1)->setText("from");
    element(leaf, 1)->setText("from");
    element(leaf, 0)->setText("own");
    ASSERT_TRUE(folder->copyMaskFlags(0, 1));
    EXPECT_EQ(element(folder.get(), 0)->getText(), "from");
    EXPECT_EQ(element(leaf, 0)->getText(), "own");
}

TEST_F(MaskElementEditsTest, CopyingMaskFlagsFailsOnAMissingElement)
{
    EXPECT_FALSE(folder->copyMaskFlags(0, 2));
    EXPECT_FALSE(folder->copyMaskFlags(2, 0));
    // A child without the elements fails the walk.
    auto* bare = new EditLeaf;
    folder->appendChild(bare);
    EXPECT_FALSE(folder->copyMaskFlags(0, 1));
}

TEST_F(MaskElementEditsTest, ClearingAnElementOpensItUpOverTheSubtree)
{
    for (NodeModel* node : {static_cast<NodeModel*>(folder.get()), static_cast<NodeModel*>(leaf)}) {
        ViewMaskElement* e = element(node, 0);
        e->setReadWrite(false, false);
        e->setVisible(false, false);
        e->setText("note");
        e->setAccessMask(5, 1, false);
        e->setHiddenMask(3, 0, false);
        element(node, 1)->setReadWrite(false, false);
    }
    leaf->setInheritedReadOnly(true);
    first.setModified(false);
    folder->clearMaskElementDeep(0);
    for (NodeModel* node : {static_cast<NodeModel*>(folder.get()), static_cast<NodeModel*>(leaf)}) {
        const ViewMaskElement* e = element(node, 0);
        EXPECT_TRUE(e->isReadWrite());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->getText(), "");
        EXPECT_EQ(e->getAccessMask(), 0u);
        EXPECT_EQ(e->getHiddenMask(), 0u);
        // The other mask keeps its restriction.
        EXPECT_FALSE(element(node, 1)->isReadWrite());
    }
    EXPECT_TRUE(first.isModified());
    // Still read-only through mask 1: the child stays locked.
    EXPECT_TRUE(leaf->isInheritedReadOnly());

    element(folder.get(), 1)->setReadWrite(true, false);
    const int before = seen.count;
    element(folder.get(), 0)->setReadWrite(false, false);
    folder->clearMaskElementDeep(0);
    EXPECT_FALSE(leaf->isInheritedReadOnly());
    EXPECT_GT(seen.count, before);

    folder->clearMaskElementDeep(5); // no such element: nothing happens
}
