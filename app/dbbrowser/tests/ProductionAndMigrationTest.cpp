// The browser's production-file import and its migration files, run from
// the browser window over a local database: which files it asks for, what
// it stores, what it tells and which folders it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/DBView.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/ImportPRDsVisitor.h"
#include "base/CAppRegistry.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"

namespace test = ui::test;

namespace {

// The name question answered with a name of the test's choice.
class NamingShell : public DocumentShell {
public:
    bool askDataSetName(CString& name, const CString&, bool& order, bool& article) override
    {
        ++asked;
        askedOrder = order;
        askedArticle = article;
        name = answer;
        return !answer.IsEmpty();
    }
    CString answer;
    int asked = 0;
    bool askedOrder = false;
    bool askedArticle = false;
};

class ProductionAndMigrationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_previousShell = DocumentShell::install(&shell);
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return int(ui::IDOK);
        });
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        for (const char* folder : {"/in", "/out"})
            std::filesystem::create_directories(root + folder);
    }
    void TearDown() override
    {
        DBBrowserFrame::closeAll();
        m_main.destroyWindow();
        ui::setMessageBoxSink(m_previousBoxes);
        DocumentShell::install(m_previousShell);
        StoreTest::TearDown();
    }
    CDBView& openBrowser()
    {
        DBBrowserFrame* frame = DBBrowserFrame::open(&m_main);
        EXPECT_NE(frame, nullptr);
        test::pump();
        return frame->getView();
    }
    // The rows clicked by name (Ctrl adds), then the command, which has no
    // menu item.
    static void run(CDBView& view, int command, const std::vector<const char*>& rows = {})
    {
        ui::Grid& grid = view.getGrid();
        for (size_t i = 0; i < rows.size(); ++i) {
            int row = -1;
            for (int r = 1; r < grid.model().rowCount(); ++r)
                if (grid.model().text(r, 2) == rows[i])
                    row = r;
            ASSERT_GT(row, 0) << rows[i];
            test::click(grid, grid.getCellRect(row, 2).center(), 1, i == 0 ? 0 : ui::MOD_CONTROL);
            test::pump();
        }
        view.onCommand(command, ui::CommandSource::Accelerator);
        test::pump();
    }
    static ui::FileDialogResult chose(std::vector<std::string> paths)
    {
        ui::FileDialogResult result;
        result.ok = true;
        result.paths = std::move(paths);
        result.filterIndex = 1;
        return result;
    }
    void storeNamed(const CString& name)
    {
        auto d = makeFixture(name);
        ASSERT_TRUE(d->store(false)) << d->getAllErrorTexts().GetString();
    }

    NamingShell shell;

private:
    DocumentShell* m_previousShell = nullptr;
    ui::MessageBoxSink m_previousBoxes;
    ui::MdiFrame m_main;
};

TEST(NextDescriptionName, TheLastUnderscoreOrSmallLetterMovesOnOtherwiseOneIsAppended)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A_"}, {"M7", "M7_"}, {"M_", "Ma"}, {"Mb", "Mc"}, {"Mz", "M{"}, {"", "_"},
    };
    for (const auto& [name, next] : cases)
        EXPECT_EQ(nextDescriptionName(name), next) << name;
}

TEST_F(ProductionAndMigrationTest, AMigrationFileCarriesADescriptionsValuesToAnotherDatabase)
{
    storeNamed("Alpha");
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "LastExport", (root + "/kept/").c_str()));
    CDBView& view = openBrowser();
    {
        test::FileDialogScript files({chose({root + "/out/"})});
        run(view, CDBView::kMigrationExport, {"Alpha"});
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].kind, ui::FileDialogRequest::Folder);
        EXPECT_EQ(files.requests()[0].folder, root + "/kept");
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Export complete."});
    ASSERT_TRUE(std::filesystem::exists(root + "/out/Alpha.def"));
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastExport", ""), (root + "/out").c_str());

    // An existing file is asked a name for; Cancel exports nothing.
    {
        boxes.clear();
        test::FileDialogScript files({chose({root + "/out/"}), ui::FileDialogResult{}});
        run(view, CDBView::kMigrationExport, {"Alpha"});
        ASSERT_EQ(files.requests().size(), 2u);
        EXPECT_EQ(files.requests()[1].kind, ui::FileDialogRequest::Save);
        EXPECT_EQ(files.requests()[1].fileName, "Alpha");
        EXPECT_EQ(files.requests()[1].filter, "Data Exchange (*.def)|*.def||");
        EXPECT_EQ(boxes, std::vector<std::string>{"Export complete."});
    }

    execute("DELETE FROM DeviceDescriptions");
    boxes.clear();
    {
        test::FileDialogScript files({chose({root + "/out/Alpha.def"})});
        run(view, CDBView::kMigrationImport);
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].filter, "Migration File (*.def)|*.def||");
        EXPECT_TRUE(files.requests()[0].multiSelect);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Import complete."});
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "LastImport", ""), (root + "/out/").c_str());
}

TEST_F(ProductionAndMigrationTest, AMigrationImportStopsAtTheFirstFileThatFails)
{
    storeNamed("Alpha");
    CDBView& view = openBrowser();
    {
        test::FileDialogScript files({chose({root + "/out/"})});
        run(view, CDBView::kMigrationExport, {"Alpha"});
    }
    execute("DELETE FROM DeviceDescriptions");
    boxes.clear();
    test::FileDialogScript files({chose({root + "/in/Missing.def", root + "/out/Alpha.def"})});
    run(view, CDBView::kMigrationImport);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Import failed!\n", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1], "Import complete.");
    EXPECT_FALSE(DDFilters().existsByName("Alpha"));
}

} // namespace
