/*
 * Clicks on a real load profile grid and checks what the clicks do to the profile's header and
 * data arrays. FakeProfile supplies the profile part and the column map, while ScriptedDialogs
 * answers the prompts and records them. The fixture builds the part from the loaded class
 * descriptions, and each test then adds columns and rows before it makes the grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/testing/UiTest.h"
#include "views/profiles/LoadProfileGrid.h"
#include "views/tests/ControlsFixture.h"

namespace {

// Stands in for the view. The code and the map can be changed during a test, and a column outside
// the map answers -1.
class FakeProfile : public LoadProfileSource {
public:
    std::uint16_t code = LoadProfileGridCtrl::kLoadProfileViewCode;
    std::unique_ptr<MorivaPart> profile;
    std::vector<int> columnMap;
    std::uint16_t viewTypeCode() const override { return code; }
    MorivaPart* getProfilePart() const override { return profile.get(); }
    int getColumnMapEntry(int column) const override
    {
        return column >= 0 && column < getColumnMapSize() ? columnMap[static_cast<size_t>(column)] : -1;
    }
    int getColumnMapSize() const override { return static_cast<int>(columnMap.size()); }
};

// Gives preset answers without opening a window and keeps each question, so a test can check both
// what was asked and how often.
class ScriptedDialogs : public ProfileColumnDialogs {
public:
    int pressed = 2;
    bool reload = true;
    CString entered;
    struct Asked {
        std::string text;
        bool restricted;
    };
    std::vector<Asked> asked;
    int warnings = 0;
    int runColumnOperations(const CString& text, bool restricted, CString& out) override
    {
        asked.push_back({text.GetString(), restricted});
        // Handed out whatever button is scripted, unlike in the view's own prompts.
        out = entered;
        return pressed;
    }
    bool confirmReload() override
    {
        ++warnings;
        return reload;
    }
};

class LoadProfileGridTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        const std::string path = std::string(QUORLA_SOURCE_DIR) + "/testdata/models/ClassDescriptions.td";
        // The part is created by name from these descriptions, so they have to be loaded first.
        ASSERT_TRUE(MorivaDescrManager::getInstance()->load(ObjectInfo(path.c_str(), 1, false)));
        m_profile.profile.reset(MorivaDescrManager::getInstance()->createPartByName("LoadProfileData"));
        ASSERT_NE(m_profile.profile, nullptr);
        // Checked once here, because the helpers use both arrays without a null test.
        ASSERT_NE(header(), nullptr);
        ASSERT_NE(data(), nullptr);
    }
    void TearDown() override
    {
        // The grid goes first, as it was made with references to the profile and the dialogs; the
        // part goes before the manager that created it.
        m_grid.reset();
        m_profile.profile.reset();
        MorivaDescrManager::destroyInstance();
        ControlsFixture::TearDown();
    }
    MorivaArray* header() const { return dynamic_cast<MorivaArray*>(m_profile.profile->findByPath("Header")); }
    MorivaArray* data() const { return dynamic_cast<MorivaArray*>(m_profile.profile->findByPath("Data")); }
    // Reads the names from the profile part, not from the grid's cells, so the tests see the real
    // change.
    std::vector<std::string> columnNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < header()->getValueCount(); ++i)
            names.push_back(
                dynamic_cast<MorivaVisibleString*>(header()->getElement(i)->findByPath("VisibleName"))->getValue().GetString());
        return names;
    }
    // Columns named as given, and rows of data when asked.
    void columns(std::initializer_list<const char*> names, int rows)
    {
        for (const char* n : names) {
            MorivaPart* entry = header()->createElement(header()->getMember());
            header()->appendElement(entry);
            dynamic_cast<MorivaVisibleString*>(entry->findByPath("VisibleName"))->setValue(n);
        }
        for (int i = 0; i < rows; ++i)
            data()->appendElement(data()->createElement(data()->getMember()));
    }
    LoadProfileGridCtrl& makeGrid(int gridColumns)
    {
        host({}, 300, 200);
        // The control puts the grid 100 lower than asked, so a top of -90 ends at 10, inside the
        // host.
        m_grid = CreateLoadProfileGrid(ui::Rect::fromSize(10, -90, 400, 150), &m_host, 700, m_profile, m_dialogs);
        EXPECT_NE(m_grid, nullptr);
        // One header row and two data rows, or an entirely empty model when no columns are wanted.
        m_grid->model().setSize(gridColumns > 0 ? 3 : 0, gridColumns);
        for (int c = 0; c < gridColumns; ++c)
            m_grid->model().setText(0, c, "col" + std::to_string(c));
        m_grid->refresh();
        ui::test::pump();
        return *m_grid;
    }
    void clickCell(int row, int col)
    {
        // Aims at the middle of the cell, clear of its borders.
        const ui::Rect r = m_grid->getCellRect(row, col);
        ui::test::click(*m_grid, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        ui::test::pump();
    }

    FakeProfile m_profile;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<LoadProfileGridCtrl> m_grid;
};

TEST_F(LoadProfileGridTest, AnEmptyProfileOffersTheFirstColumn)
{
    LoadProfileGridCtrl& grid = makeGrid(0);
    EXPECT_EQ(grid.getRect().top, 10);
    EXPECT_FALSE(grid.isEditable());
    m_dialogs.pressed = ProfileColumnDialogs::kInsertColumn;
    // No cell lies under this point, as the grid has neither rows nor columns.
    ui::test::click(grid, {50, 50});
    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].text, "New Column");
    EXPECT_TRUE(m_dialogs.asked[0].restricted);
    // The prompt says "New Column", while the stored name has an underscore.
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"New_Column"}));
    EXPECT_EQ(m_dialogs.warnings, 0);

    // With columns, a click beside the cells does nothing.
    ui::test::click(grid, {50, 50});
    EXPECT_EQ(m_dialogs.asked.size(), 1u);
}

TEST_F(LoadProfileGridTest, HeaderClicksRunTheColumnOperations)
{
    columns({"Time", "Energy", "Power"}, 2);
    // The column map: grid column 0 shows value 0, grid columns 1 and 2
    // (its bits) value 1, grid column 3 value 2; each entry is the first
    // grid column of its value. A header click acts on the clicked value.
    m_profile.columnMap = {0, 1, 1, 3};
    makeGrid(4);

    m_dialogs.pressed = ProfileColumnDialogs::kSetColumnName;
    m_dialogs.entered = "Active";
    clickCell(0, 0);
    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].text, "Time");
    EXPECT_FALSE(m_dialogs.asked[0].restricted);
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"Active", "Energy", "Power"}));
    EXPECT_EQ(data()->getValueCount(), 2); // renaming keeps the data

    // Deleting asks first; refused, nothing changes.
    m_dialogs.pressed = ProfileColumnDialogs::kDeleteColumn;
    m_dialogs.reload = false;
    clickCell(0, 2);
    // Grid column 2 maps to start 1, the second distinct start, and so to value 1, "Energy".
    // Column 3 below maps to start 3, the third one, and so to "Power".
    EXPECT_EQ(m_dialogs.asked.back().text, "Energy");
    clickCell(0, 3);
    EXPECT_EQ(m_dialogs.asked.back().text, "Power");
    EXPECT_EQ(m_dialogs.warnings, 2);
    EXPECT_EQ(columnNames().size(), 3u);
    EXPECT_EQ(data()->getValueCount(), 2);
    m_dialogs.reload = true;
    clickCell(0, 1);
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"Active", "Power"}));
    // Removing a column also drops the rows, which were laid out for the old set of columns; that
    // is what the reload question is about.
    EXPECT_EQ(data()->getValueCount(), 0);

    // Inserting into a profile without data asks nothing.
    m_dialogs.pressed = ProfileColumnDialogs::kInsertColumn;
    clickCell(0, 0);
    // Still the two refusals and the one accepted deletion. The new column lands before the
    // clicked one.
    EXPECT_EQ(m_dialogs.warnings, 3);
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"New_Column", "Active", "Power"}));

    // A data row only selects; so does a header in another view.
    const size_t asked = m_dialogs.asked.size();
    clickCell(1, 1);
    // Any code other than the load profile one turns the header operations off.
    m_profile.code = 21;
    clickCell(0, 1);
    EXPECT_EQ(m_dialogs.asked.size(), asked);
    EXPECT_EQ(columnNames().size(), 3u);
}

} // namespace
