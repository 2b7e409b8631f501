// The "Save As" dialog used as a user would: the types each mode offers,
// picking one, typing a name with blanks around it and pressing OK.
#include <gtest/gtest.h>

#include "app/dbbrowser/SaveAsDlg.h"
#include "platform/StringTable.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/WindowTitle.h"

namespace {

class SaveAsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str());
        m_previous = platform::setProgramModule(&m_strings);
        setApplicationTitle("Quorla");
    }
    void TearDown() override
    {
        setApplicationTitle("");
        platform::setProgramModule(m_previous);
    }

private:
    StringTable m_strings;
    HMODULE m_previous = nullptr;
};

TEST_F(SaveAsDlgTest, EachModeOffersItsTypesAndOkTrimsTheName)
{
    struct Case {
        int mode;
        std::vector<std::string> entries;
        int pick;
        bool article, order;
    };
    const Case cases[] = {
        {0, {"Data"}, 0, false, false},
        {1, {"Order", "Data"}, 0, false, true},
        {2, {"View Mask"}, 0, false, false},
        {3, {"Article", "Order", "Data"}, 0, true, false},
        {3, {"Article", "Order", "Data"}, 1, false, true},
    };
    for (const Case& c : cases) {
        SaveAsDlg dialog(nullptr);
        if (c.mode == 1)
            dialog.setOrderMode();
        else if (c.mode == 2)
            dialog.setViewMaskMode();
        else if (c.mode == 3)
            dialog.setArticleMode();
        dialog.setPrompt("Save device description <Old> with the following name and type");
        std::vector<std::string> offered;
        int selected = -1;
        ui::test::ModalScript script([&](ui::Dialog& d) {
            auto* box = d.getItemAs<ui::ComboBox>(SaveAsDlg::kTypeId);
            ASSERT_NE(box, nullptr);
            for (int i = 0; i < box->getCount(); ++i)
                offered.push_back(box->getLBText(i));
            selected = box->getCurSel();
            EXPECT_EQ(d.getItemText(SaveAsDlg::kPromptId),
                      "Save device description <Old> with the following name and type");
            EXPECT_EQ(d.getText(), "Quorla - Save As");
            box->setCurSel(c.pick);
            ui::test::type(*d.getItem(SaveAsDlg::kNameId), "  New name ");
            ui::test::click(*d.getItem(ui::IDOK));
        });
        ASSERT_EQ(dialog.doModal(), ui::IDOK) << c.mode;
        EXPECT_EQ(offered, c.entries) << c.mode;
        EXPECT_EQ(selected, 0) << "the first entry is selected";
        EXPECT_EQ(dialog.getName(), "New name") << c.mode;
        EXPECT_EQ(dialog.isArticle(), c.article) << c.mode;
        EXPECT_EQ(dialog.isOrder(), c.order) << c.mode;
    }
}

TEST_F(SaveAsDlgTest, CancelKeepsTheName)
{
    SaveAsDlg dialog(nullptr);
    dialog.setName("Old");
    ui::test::ModalScript script([](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(SaveAsDlg::kNameId), "Old");
        ui::test::type(*d.getItem(SaveAsDlg::kNameId), "changed");
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDCANCEL);
    EXPECT_EQ(dialog.getName(), "Old");
}

} // namespace
