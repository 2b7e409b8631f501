/*
 * Pins down the behaviour of RecentFileList: the order and size limit of its entries, how long
 * paths are shortened, and how an entry reads relative to a current folder. Out-of-range indexes
 * must be harmless, reading as empty text or removing nothing.
 */
#include <gtest/gtest.h>

#include "app/shell/RecentFileList.h"

namespace {

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesAndAtMostItsSize)
{
    RecentFileList list(3, 60);
    // Adding 1 again moves it ahead of 2, so 2 is the oldest and drops out when 4 arrives: 4, 3,
    // 1.
    for (const char* p : {"/a/1.prd", "/a/2.prd", "/a/1.prd", "/a/3.prd", "/a/4.prd"})
        list.add(p);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(std::string(list[0]), "/a/4.prd");
    EXPECT_EQ(std::string(list[1]), "/a/3.prd");
    EXPECT_EQ(std::string(list[2]), "/a/1.prd");
    EXPECT_EQ(std::string(list[3]), "");
    list.remove(0);
    list.remove(7);
    EXPECT_EQ(std::string(list[0]), "/a/3.prd");
    EXPECT_EQ(list.count(), 2u);
}

TEST(RecentFileListTest, LongPathsKeepTheirRootAndAsManyTrailingFoldersAsFit)
{
    struct Case {
        const char* path;
        size_t max;
        bool atLeastName;
        const char* shown;
    } cases[] = {
        {"/home/u/meters/one.prd", 60, true, "/home/u/meters/one.prd"},
        {"/home/user/documents/meters/site/one.prd", 30, true, "/home/.../meters/site/one.prd"},
        {"/home/user/documents/meters/site/one.prd", 20, true, "/home/.../one.prd"},
        {"/home/user/documents/meters/site/a-very-long-name.prd", 12, true, "a-very-long-name.prd"},
        {"/home/user/documents/meters/site/a-very-long-name.prd", 12, false, "a-very-long-"},
        {"relative-without-folder-and-long.prd", 10, true, "relative-without-folder-and-long.prd"},
    };
    for (const Case& c : cases) {
        const std::string shown = RecentFileList::abbreviatePath(c.path, c.max, c.atLeastName);
        EXPECT_EQ(shown, c.shown) << c.path << " " << c.max;
        // With atLeastName set, the whole file name wins over the limit, as with 20 characters
        // against 12.
        if (!c.atLeastName)
            EXPECT_LE(shown.size(), c.max);
    }
}

TEST(RecentFileListTest, AnEntryInTheCurrentFolderShowsOnlyItsName)
{
    RecentFileList list;
    list.add("/data/m/one.prd");
    EXPECT_EQ(std::string(list.getDisplayName(0, "/data/m", 60)), "one.prd");
    // Only the direct parent folder shortens the entry; a folder further up leaves the full path.
    EXPECT_EQ(std::string(list.getDisplayName(0, "/data", 60)), "/data/m/one.prd");
    EXPECT_EQ(std::string(list.getDisplayName(1, "", 60)), "");
}

} // namespace
