// The generic profile view and the Export button of both profile views.
#include <gtest/gtest.h>

#include "views/profiles/ProfileView.h"

#include <filesystem>

#include "platform/AtomicFile.h"
#include "views/profiles/ProfileExport.h"
#include "views/profiles/tests/ProfileViewFixture.h"

namespace {

class ProfileViewTest : public ProfileViewFixture {
protected:
    GenericProfileView& showGeneric()
    {
        build({viewRecord("GenericProfileModel", 10, "LDP01.ProfileData", "Values")});
        GenericProfileView& view = show<GenericProfileView>(10);
        return view;
    }
};

} // namespace

TEST_F(ProfileViewTest, GenericViewShowsRowsAndKeepsTheFlags)
{
    standardProfile();
    GenericProfileView& v = showGeneric();
    const ui::GridModel& g = v.grid()->model();
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.text(0, 5), "A+");
    EXPECT_EQ(g.text(2, 5), "1005");
    EXPECT_EQ(v.getRect().width(), 600);
    EXPECT_EQ(v.exportButton()->getRect(), (ui::Rect{500, 550, 590, 580}));
    EXPECT_EQ(v.getActiveFlags(), "111110");
    // The value the view gives back: flags from the header colours.
    EXPECT_EQ(v.getValueString().Left(7), "111110#");
    v.getModel()->setValueString(v.getValueString());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isActive(i)) << i;
    EXPECT_FALSE(isActive(3));
}

TEST_F(ProfileViewTest, SameTableTwiceRebuildsOnce)
{
    standardProfile();
    GenericProfileView& v = showGeneric();
    v.grid()->model().setText(1, 0, "marked");
    v.setValueString(v.getModel()->getValueString());
    EXPECT_EQ(v.grid()->model().text(1, 0), "marked");
    // Cells split keeping empty ones, rows dropping empty ones.
    v.setValueString("11#a|b;;1||3;");
    const ui::GridModel& g = v.grid()->model();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(1, 2), "3");
    EXPECT_EQ(v.getValueString(), "110#a|b|;1||3");
}

TEST_F(ProfileViewTest, ExportWritesTheChosenFormByExtensionInAnyCase)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    const std::string sheet = m_root + "/profile.XLS";
    write("CurrentDirectory", "ExportFiles", m_root.c_str());
    {
        ui::test::FileDialogScript dialog({ui::FileDialogResult{true, {sheet}, 1}});
        ui::test::click(*v.exportButton());
        ASSERT_EQ(dialog.requests().size(), 1u);
        EXPECT_EQ(dialog.requests()[0].folder, m_root);
        EXPECT_EQ(dialog.requests()[0].defaultExtension, "txt");
        EXPECT_EQ(dialog.requests()[0].filter, kProfileExportFilter);
    }
    const std::string text = fileText(sheet);
    EXPECT_EQ(text.rfind("Date from = 08.03.2024 00:00:01\r\nDate to = 15.03.2024 00:00:00\r\n\r\nTime\tStatus", 0), 0u)
        << text;
    EXPECT_NE(text.find("\r\n13.03.2024 10:15:00\t00000000\t5\t1005"), std::string::npos) << text;
    // The process keeps its working directory.
    EXPECT_NE(std::filesystem::current_path().string(), m_root);
}

TEST_F(ProfileViewTest, ExportFailureIsShown)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    const std::string path = m_root + "/missing/profile.txt";
    ui::test::FileDialogScript dialog({ui::FileDialogResult{true, {path}, 0}});
    ui::test::MessageBoxScript box({ui::IDOK});
    ui::test::click(*v.exportButton());
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_NE(box.requests()[0].text.find("Cannot write the export file"), std::string::npos) << box.requests()[0].text;
    EXPECT_EQ(box.requests()[0].type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
}

TEST_F(ProfileViewTest, ExportCancelledLeavesNoFile)
{
    standardProfile();
    build({viewRecord("LoadProfileModel", 10, "LDP01.ProfileData", "Load profile")});
    auto* model = dynamic_cast<ProfileModel*>(node(10));
    ASSERT_NE(model, nullptr);
    const std::string path = m_root + "/profile.txt";
    bool shown = false;
    pressCancelWhenAsked(shown);
    CString error;
    EXPECT_EQ(writeProfileExport(*model, path, error), ProfileExportResult::Cancelled);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(StatusDialog::getInstance(false, false), nullptr);

    EXPECT_EQ(writeProfileExport(*model, path, error), ProfileExportResult::Written) << error;
    EXPECT_EQ(fileText(path).rfind("Date from = 08.03.2024 00:00:01\r\nDate to   = 15.03.2024", 0), 0u);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600))
        << "what the meter measured is the owner's";

    // A second export cancelled or failing leaves the first one whole.
    const std::string first = fileText(path);
    pressCancelWhenAsked(shown);
    EXPECT_EQ(writeProfileExport(*model, path, error), ProfileExportResult::Cancelled);
    EXPECT_EQ(fileText(path), first);
    {
        const platform::FullDiskForTesting full;
        EXPECT_EQ(writeProfileExport(*model, path, error), ProfileExportResult::Failed);
    }
    EXPECT_NE(error.Find(("Cannot write the export file " + path + ": There is no space left on the disk of " + path).c_str()), -1)
        << error;
    EXPECT_EQ(fileText(path), first);
    for (const auto& e : std::filesystem::directory_iterator(m_root))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}
