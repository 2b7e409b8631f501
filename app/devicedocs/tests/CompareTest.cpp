// Comparing a document with another: the compare tree holds the differing
// leaf pairs under their folders and no empty folder; equal trees give
// "no differences" and no compare tree.
#include <gtest/gtest.h>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

// Opens the same Catalogue.dds in two documents, edits one where a difference is wanted and passes
// the other's application object to compareWith. The outcome is read from the return value, the
// recorded message boxes and the compare root. changeOneLeaf makes the difference before the
// comparison runs, and count walks the resulting tree afterwards. The pruning test needs no
// document and builds its folders by hand.
class CompareTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        copyGolden("Param21.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Catalogue.dds", work);
    }
    void open(ServiceDeviceDoc& doc)
    {
        // ASSERT macros return from the function they stand in, so the helper has to be void; a
        // failure is recorded here but ends only the helper.
        ASSERT_TRUE(doc.onOpenDocument((work + "Catalogue.dds").c_str()));
        ASSERT_NE(doc.getRootViewModel(), nullptr);
    }
    // Changes the number part of the first leaf that shows it.
    static bool changeOneLeaf(NodeModel* node, DeviceDescription* dd)
    {
        for (int i = 0; i < node->childCount(); ++i) {
            NodeModel* c = node->child(i);
            // A node with children is searched depth first and never changed itself; the first
            // success ends the whole walk, so at most one number stays altered.
            if (c->childCount() > 0) {
                if (changeOneLeaf(c, dd))
                    return true;
                continue;
            }
            ModelInfo parts(dd);
            c->collectParts(parts);
            for (int p = 0; p < parts.getPartCount(); ++p)
                if (auto* number = dynamic_cast<MorivaNumValue*>(parts.getPart(p))) {
                    // The shown text is taken before the step, because a changed number need not
                    // change what the leaf displays. If 41 becomes 42 and the text differs, the
                    // change stays; if the text is the same, 41 is put back and the next part is
                    // tried.
                    const CString before = c->getValueString();
                    number->setValue64(number->getValue64() + 1);
                    if (c->getValueString() != before)
                        return true;
                    number->setValue64(number->getValue64() - 1);
                }
        }
        return false;
    }
    // Folders without children, and leaves, below the node.
    static void count(NodeModel* node, int& emptyFolders, int& leaves, int& marked)
    {
        for (int i = 0; i < node->childCount(); ++i) {
            NodeModel* c = node->child(i);
            // The type decides, not the number of children, so a folder that has lost its children
            // counts as an empty folder and not as a leaf.
            if (dynamic_cast<FolderModel*>(c)) {
                if (c->childCount() == 0)
                    ++emptyFolders;
                count(c, emptyFolders, leaves, marked);
            } else {
                ++leaves;
                // getCompareMark needs a place for the side, but only its return value is counted
                // here.
                bool side = false;
                if (c->getCompareMark(side))
                    ++marked;
            }
        }
    }
};

TEST_F(CompareTest, EqualTreesShowNoDifferencesAndKeepNoCompareTree)
{
    ServiceDeviceDoc reference;
    open(reference);
    ServiceDeviceDoc compared;
    open(compared);
    compared.setTreeMode(Compare);
    EXPECT_FALSE(compared.compareWith(reference.getApplicationObject()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The currently opened tree is equal to the compared device or file. No differences found.");
    EXPECT_EQ(compared.getCompareRoot(), nullptr);
    EXPECT_FALSE(compared.isModifiedDeep());
    // Without a compare tree the document's root model is the ordinary view root again.
    EXPECT_EQ(compared.getRootModel(), compared.getRootViewModel());
}

TEST_F(CompareTest, TheCompareTreeHoldsTheDifferingPairsAndNoEmptyFolder)
{
    ServiceDeviceDoc reference;
    open(reference);
    ServiceDeviceDoc compared;
    open(compared);
    compared.setTreeMode(Compare);
    // Both documents come from the same file, so this one step is the only source of differences.
    ASSERT_TRUE(changeOneLeaf(compared.getRootViewModel(), compared.getDeviceDescription()));
    ASSERT_TRUE(compared.compareWith(reference.getApplicationObject()));
    EXPECT_TRUE(boxes.empty());
    RootViewModel* tree = compared.getCompareRoot();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(compared.getRootModel(), tree);
    EXPECT_TRUE(tree->isTreeReadOnly());
    int emptyFolders = 0, leaves = 0, marked = 0;
    count(tree, emptyFolders, leaves, marked);
    EXPECT_EQ(emptyFolders, 0);
    // A difference puts two leaves in the tree, one from each document, so one changed value gives
    // at least 2. The number must also be even, as an odd one would mean half a pair, and both
    // halves carry a mark.
    EXPECT_GE(leaves, 2);
    EXPECT_EQ(leaves % 2, 0);
    EXPECT_EQ(marked, leaves);
    EXPECT_TRUE(compared.needsSaveAs());
    EXPECT_TRUE(compared.isModifiedDeep());
    // The document that started the comparison is not changed by it.
    EXPECT_EQ(reference.getCompareRoot(), nullptr);
    EXPECT_FALSE(reference.isModifiedDeep());
}

TEST_F(CompareTest, PruningRemovesFoldersLeftEmptyAtAnyDepth)
{
    FolderModel root;
    auto* keep = new FolderModel();
    auto* deep = new FolderModel();
    auto* deeper = new FolderModel();
    deep->addChild(deeper, false);
    deeper->addChild(new FolderModel(), false);
    keep->addChild(deep, false);
    // Whatever the names say, this branch holds folders only, so it has to disappear like the
    // others.
    auto* withLeafFolder = new FolderModel();
    auto* leafHolder = new FolderModel();
    leafHolder->addChild(new FolderModel(), false);
    withLeafFolder->addChild(leafHolder, false);
    root.addChild(keep, false);
    root.addChild(withLeafFolder, false);
    root.addChild(new FolderModel(), false);
    ServiceDeviceDoc::pruneEmptyFolders(&root);
    // Removing a folder can leave its parent empty, so the chains have to go from the inside out.
    // Dropping only the folders that are childless at the start would take the single one added
    // last and leave two of the root's three children.
    EXPECT_EQ(root.childCount(), 0);
}

TEST_F(CompareTest, DifferentTypeDesignationsAreNotCompared)
{
    ServiceDeviceDoc reference;
    open(reference);
    ServiceDeviceDoc compared;
    ASSERT_TRUE(compared.onOpenDocument((work + "Catalogue.dds").c_str()));
    // The cast gives null both for a part that is not found and for one of another type; either
    // way the test is skipped instead of failing.
    auto* type = dynamic_cast<MorivaVisibleString*>(compared.getDeviceDescription()->findPart("CFG01.MeterConfiguration.0"));
    if (!type)
        GTEST_SKIP() << "the catalogue has no type designation part";
    type->setValue("XY999");
    compared.getDeviceDescription()->refreshHelper();
    // Equal trees return false as well, so only the text of the box tells a refusal from a
    // comparison without differences.
    EXPECT_FALSE(compared.compareWith(reference.getApplicationObject()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("cannot be compared"), std::string::npos) << boxes[0];
    EXPECT_EQ(compared.getCompareRoot(), nullptr);
}

} // namespace
} // namespace devicedocsTest
