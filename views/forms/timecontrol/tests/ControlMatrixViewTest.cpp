#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/editors/EditDescription.h"
#include "views/forms/timecontrol/ControlMatrixView.h"
#include "views/framework/ViewsSeams.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class ControlMatrixViewTest : public FormFixture {
protected:
    std::unique_ptr<ControlMatrixModel> row(const Identity& m, const char* type)
    {
        meter(m);
        return make<ControlMatrixModel>("CTS02.Matrix.0!CTS02.Mode.0",
                                        (std::string("TITLE=Signal|TYPE=") + type).c_str());
    }
};

TEST_F(ControlMatrixViewTest, TheRowHasAButtonPerColumnAndAModeButtonForAndAndOr)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* type;
        int columns;
        bool mode;
    } const cases[] = {
        {"AND, classic", classic(), "AND", 24, true},
        {"INV, classic", classic(), "INV", 24, false},
        {"OR, variant 1", familyPQR({{39, 'E'}}), "OR", 32, true},
    };
    int invCaption = 0, andCaption = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = row(c.meter, c.type);
        auto v = form<ControlMatrixView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->columnCount(), c.columns);
        ASSERT_NE(v->column(c.columns - 1), nullptr);
        EXPECT_EQ(v->column(c.columns - 1)->getId(), 22 + c.columns - 1);
        EXPECT_EQ(v->modeButton() != nullptr, c.mode);
        EXPECT_EQ(v->editButton() != nullptr, std::string(c.type) == "OR");
        (std::string(c.type) == "AND" ? andCaption : invCaption) = v->captionEdit()->getRect().width();
        if (std::string(c.type) == "INV")
            EXPECT_EQ(v->getValueString().Right(2), "|0");
    }
    EXPECT_EQ(andCaption - invCaption, 35) << "an AND caption is wider by the missing Edit button";
}

TEST_F(ControlMatrixViewTest, EveryColumnReportsItsClick)
{
    auto m = row(familyPQR({{39, 'E'}}), "AND");
    auto v = form<ControlMatrixView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->columnCount(), 32);
    ThreeStateButton& last = *v->column(31);
    ASSERT_EQ(last.getId(), 53);
    const int before = pane.writes;
    test::click(last);
    test::pump();
    EXPECT_EQ(pane.writes, before + 1);
    EXPECT_EQ(last.getState(), 1);
    EXPECT_EQ(CString(m->getValueString()).Mid(31, 1), "1") << "the model took the row";

    v->setValueString("x2" + CString(std::string(30, '0').c_str()) + "|0");
    EXPECT_EQ(v->column(0)->getState(), 0) << "x leaves the column alone";
    EXPECT_EQ(v->column(1)->getState(), 2);
}

TEST_F(ControlMatrixViewTest, AnOrSignalsNameIsEditedInItsDialog)
{
    int refreshes = 0;
    objectWrittenHook() = [&] { ++refreshes; };
    text("CTS02.DynamicName.0")->setValue("Old");
    auto m = row(classic(), "OR");
    auto v = form<ControlMatrixView>(*m);
    ASSERT_TRUE(v);
    ASSERT_NE(v->editButton(), nullptr);
    {
        test::ModalScript script([](Dialog& d) {
            Window& edit = *d.getItem(EditDescription::kEditId);
            edit.setFocus();
            static_cast<Edit&>(edit).setSel(0, -1);
            test::type(edit, "ABCDEFGHIJ");
            // A name holds at most eight characters: a longer one is refused.
            test::click(*d.getItem(IDOK));
            ASSERT_TRUE(d.isVisible());
            static_cast<Edit&>(edit).setSel(0, -1);
            test::type(edit, "ABCDEFGH");
            test::click(*d.getItem(IDOK));
        });
        test::click(*v->editButton());
        test::pump();
        EXPECT_EQ(script.runs(), 1);
    }
    EXPECT_EQ(m->title(), "ABCDEFGH");
    EXPECT_EQ(refreshes, 1) << "the tree shows the new name";
    objectWrittenHook() = {};
}

} // namespace
