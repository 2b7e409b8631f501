// The checks and openings of stored descriptions, as the browser's commands
// run them: what the user is told, and how the application is asked to
// open the description.
#include <gtest/gtest.h>

#include <fstream>

#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

// Runs the dbHelpers checks, openings and name functions against a test store and compares what
// the user was told and what was opened. SetUp points the model and mask folders at the test's
// data folder and replaces the application's opener with one that only notes the state it is asked
// for. The tests then add tree file and masks step by step. After each call they look at the
// return value, at the texts in boxes and at openedStates. Both lists grow across the calls of a
// test, so an expected index or list counts the earlier calls too, unless the test clears it.
class DBLoadStoreHelpersTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelPath", dataFolder.c_str()));
        ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", dataFolder.c_str()));
        // The lambda answers true, so a false from an opening helper comes from the helper's own
        // checks and not from the opener.
        DataSetOpening::setOpener([this](ObjectInfo& info) {
            openedStates.push_back(info.getState());
            return true;
        });
    }
    void TearDown() override
    {
        // The opener is a static setting and its lambda holds this fixture's pointer, so it is
        // taken out before the fixture goes.
        DataSetOpening::setOpener({});
        StoreTest::TearDown();
    }
    // One word is enough as content: the checks of these tests pass once a file of this name is
    // there.
    void writeTree() { std::ofstream(dataFolder + "Mini_01.tvm") << "tree\r\n"; }
    // The mask is tied to Mini_01, the base name of the file from writeTree, so it counts for
    // descriptions that use that tree.
    void storeMask(const char* name)
    {
        ViewMask mask;
        mask.setName(name);
        mask.setViewModelName("Mini_01");
        ASSERT_TRUE(mask.store(false));
    }
    // The boxes shown, each by the part of its text the test looks for.
    bool shown(const std::string& part, std::size_t index) const
    {
        // The index is tested first, so a box that never came makes the expectation fail instead
        // of reading past the end.
        return index < boxes.size() && boxes[index].find(part) != std::string::npos;
    }

    // In call order: 0 from opening as new, 1 from viewing or a read-only opening, 2 from editing.
    std::vector<int> openedStates;
};

TEST_F(DBLoadStoreHelpersTest, TheModelFileChecksTellWhatIsMissing)
{
    auto d = makeFixture("Fixture A");
    d->setLogicalModelId("Nowhere");
    EXPECT_FALSE(dbHelpers::checkModelFiles(*d));
    EXPECT_TRUE(shown("Logical Model of Fixture A not found. Open, New, Edit cancelled!", 0)) << boxes[0];

    // Each step mends one thing and meets the next one missing. The boxes are not cleared in
    // between, so the expected index moves from 0 to 2.
    d->setLogicalModelId("Mini");
    EXPECT_FALSE(dbHelpers::checkModelFiles(*d));
    EXPECT_TRUE(shown("Tree Model of Fixture A not found", 1));

    writeTree();
    EXPECT_TRUE(dbHelpers::checkModelFiles(*d)) << "a missing device mask is told and passed";
    EXPECT_TRUE(shown("Device Mask of Fixture A not found", 2));

    d->setViewMaskName("Device M", DeviceDescription::kDeviceTypeMaskLayer);
    storeMask("Device M");
    EXPECT_TRUE(dbHelpers::checkModelFiles(*d));
    EXPECT_EQ(boxes.size(), 3u) << "the stored mask of the tree's view model counts";
}

TEST_F(DBLoadStoreHelpersTest, OpeningAsNewWarnsOfEachMissingMaskAndStillOpens)
{
    writeTree();
    storeMask("Device M");
    auto d = makeFixture("Fixture A");
    d->setViewMaskName("Device M", DeviceDescription::kDeviceTypeMaskLayer);
    // Device M is stored and gives no box. The three other masks are missing and are told in a
    // fixed order: article, restriction, instance.
    d->setViewMaskName("Instance M", 1);
    DDObjectInfo info(d.get(), false);
    EXPECT_TRUE(dbHelpers::openDataSetAsNew(info));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(shown("Article Mask does not exist, you see more than usual!", 0));
    EXPECT_TRUE(shown("Restriction Mask does not exist", 1));
    EXPECT_TRUE(shown("Instance Mask does not exist", 2));
    EXPECT_EQ(openedStates, std::vector<int>{0});

    storeMask("Article M");
    storeMask("Restriction M");
    storeMask("Instance M");
    boxes.clear();
    EXPECT_TRUE(dbHelpers::openDataSetForViewing(info));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(openedStates, (std::vector<int>{0, 1}));

    // A plain ObjectInfo instead of a DDObjectInfo is refused. The boxes were empty before, so its
    // message is at index 0.
    ObjectInfo notADescription("x", 0, false);
    EXPECT_FALSE(dbHelpers::openDataSetAsNew(notADescription));
    EXPECT_TRUE(shown("Invalid device description selection!", 0));
}

TEST_F(DBLoadStoreHelpersTest, EditingWithoutItsArticleMaskOrLockedOpensReadOnly)
{
    writeTree();
    storeMask("Device M");
    storeMask("Restriction M");
    auto stored = makeFixture("Fixture A");
    stored->setViewMaskName("Device M", DeviceDescription::kDeviceTypeMaskLayer);
    ASSERT_TRUE(stored->store(false));

    // A second object that shares only the row's id with the stored one. Locks set through stored
    // can reach the helper only by way of the store.
    auto d = makeMini();
    d->setPersistenceId(stored->getPersistenceId());
    DDObjectInfo info(d.get(), false);
    EXPECT_TRUE(dbHelpers::openDataSetForEditing(info));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(shown("Article Mask does not exist, view only!", 0));
    EXPECT_EQ(openedStates, std::vector<int>{1});

    storeMask("Article M");
    ASSERT_TRUE(stored->setDataSetLockLevel(1));
    boxes.clear();
    EXPECT_TRUE(dbHelpers::openDataSetForEditing(info));
    EXPECT_TRUE(boxes.empty()) << "locked: read-only without a word";
    EXPECT_EQ(openedStates, (std::vector<int>{1, 1}));

    ASSERT_TRUE(stored->unlock());
    EXPECT_TRUE(dbHelpers::openDataSetForEditing(info));
    EXPECT_EQ(openedStates, (std::vector<int>{1, 1, 2}));

    // No row has this id: the helper returns false with a message, and the count of 3 shows that
    // the opener was not asked.
    auto gone = makeMini();
    gone->setName("Gone");
    gone->setPersistenceId(999);
    DDObjectInfo missing(gone.get(), false);
    EXPECT_FALSE(dbHelpers::openDataSetForEditing(missing));
    EXPECT_EQ(openedStates.size(), 3u);
    EXPECT_FALSE(boxes.empty());
}

TEST_F(DBLoadStoreHelpersTest, NamesAreAskedForAndMasksLockedByName)
{
    storeMask("Mask A");
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(true));
    EXPECT_TRUE(dbHelpers::existsDeviceDescription("Fixture A"));
    EXPECT_FALSE(dbHelpers::existsDeviceDescription("Mask A"));
    EXPECT_TRUE(dbHelpers::existsViewMask("Mask A"));

    // The lock is set by name in the store, so the separate mask object must be loaded again after
    // each call to see the change.
    dbHelpers::lockNamedViewMask("Mask A", true, 1);
    ViewMask mask;
    mask.setName("Mask A");
    ASSERT_TRUE(mask.load(true));
    EXPECT_TRUE(mask.isLocked());
    dbHelpers::lockNamedViewMask("Mask A", false, 0);
    ASSERT_TRUE(mask.load(true));
    EXPECT_FALSE(mask.isLocked());

    for (const char* bad : {"a.b", "a'b", "a/b", "tab\there", "x=y"})
        EXPECT_TRUE(dbHelpers::hasInvalidNameCharacter(bad)) << bad;
    // Letters, digits, underscore, hyphen and space pass, so the check is not limited to letters
    // and digits.
    EXPECT_FALSE(dbHelpers::hasInvalidNameCharacter("Meter_A-1 x"));
}

} // namespace
