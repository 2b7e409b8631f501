/*
 * Builds the form for a group model whose type code no form is made for, once with the model
 * enabled and once disabled. The form lists the bound paths and the parameters of the
 * specification side by side in one grid, shows its warning only for the disabled model, and sends
 * nothing back.
 */
#include <gtest/gtest.h>

#include "ui/Grid.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/forms/Resource2ndGenTestView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// A group model of a code no form is made for.
class FormlessModel : public Res2ndGenModel {
public:
    FormlessModel(const ModelInfo& info, const CString& spec) : Res2ndGenModel(info, spec, false)
    {
        releaseNotifications();
    }
    std::uint16_t viewTypeCode() const override { return 356; }
    bool isEnabled() const override { return enabled; }
    CString getValueString() const override { return "x"; }
    bool enabled = true;
};

class Resource2ndGenTestViewTest : public FormFixture {};

TEST_F(Resource2ndGenTestViewTest, ListsTheBoundPathsBesideTheParameters)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto m = make<FormlessModel>("CFG01.SoftwareVersion.0!CFG01.NominalVoltage.0!IDN01.VisibleValue.0",
                                     "TITLE=Odd|A=1|B=2|C=3|D=4");
        m->enabled = enabled;
        auto v = form<Resource2ndGenTestView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getContentDialog()->getItem(Resource2ndGenTestView::kWarningId)->isVisible(), !enabled);
        const GridModel& grid = v->getList()->model();
        EXPECT_EQ(grid.text(0, 0), "Overview");
        EXPECT_EQ(grid.text(0, 1), "Parameters");
        // Row 0 holds the headings and TITLE counts as a parameter like A to D, so 1 + 5 gives 6
        // rows. The three paths end at row 3, which leaves rows 4 and 5 of the first column empty.
        ASSERT_EQ(grid.rowCount(), 6);
        EXPECT_NE(grid.text(1, 0).find("CFG01"), std::string::npos);
        EXPECT_NE(grid.text(3, 0).find("IDN01"), std::string::npos);
        EXPECT_EQ(grid.text(4, 0), "");
        EXPECT_EQ(grid.text(5, 0), "");
        EXPECT_EQ(grid.text(1, 1), "TITLE=Odd");
        EXPECT_EQ(grid.text(5, 1), "D=4");
        // The model's own text is "x", so the empty text is the form's.
        EXPECT_EQ(v->getValueString(), "");
        EXPECT_FALSE(v->isModified());
    }
}

} // namespace
