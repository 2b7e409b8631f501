/*
 * Opens the quantity form on a paired meter and follows a five-part text such as "1|9|0|4|5"
 * between model and view. The first part selects the processing, the second the quantity within it
 * and the last is the MV number. Tests change the model and read the boxes, or pick in the boxes
 * and read the model. In each test the model is declared before its form, so the form is destroyed
 * first and never outlives the model it refers to.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityQJModel.h"
#include "views/forms/measurement/MeasuredQuantityQJView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class MeasuredQuantityQJViewTest : public FormFixture {
protected:
    // A QJ meter with STOM and quadrant split; apparent energy on request.
    std::unique_ptr<MeasuredQuantityQJModel> quantity(const char* spec = "TITLE=Quantity", const char* version = "H03",
                                                      bool apparent = false)
    {
        // Position 6 is filled just for apparent energy; 16 and 18 are filled in both cases. The
        // meter must be described before the model is made, since the model's availability is
        // checked right after.
        meter(apparent ? pair({{6, 'O'}, {16, 'T'}, {18, 'I'}}, version) : pair({{16, 'T'}, {18, 'I'}}, version));
        text("ERT15.DynamicName.0")->setValue("0101010800FF");
        auto m = make<MeasuredQuantityQJModel>("MQT01!ERT15!CAD01!LAD01", spec);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(m->isAvailable());
        return m;
    }
    static std::string shown(MeasuredQuantityQJView& v, int id)
    {
        return test::shownText(*v.getContentDialog()->getItem(id));
    }
    static Window& item(MeasuredQuantityQJView& v, int id) { return *v.getContentDialog()->getItem(id); }
};

TEST_F(MeasuredQuantityQJViewTest, RefreshShowsTheModelsQuantityAndComposesItsText)
{
    auto m = quantity();
    ASSERT_TRUE(dd->getHelper()->configuration().hasStom());
    auto v = form<MeasuredQuantityQJView>(*m);
    ASSERT_TRUE(v);
    struct Case {
        const char* text;
        const char* processing;
        const char* quantity;
    } cases[] = {
        {"1|9|0|4|5", "active energy", "+A"},
        {"1|6|0|4|2", "active energy", "-A"},
        {"2|3|0|4|11", "reactive energy", "+R"},
        {"2|8|0|4|6", "reactive energy", "-Rc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The form is already open here, so this tests a change of the model reaching the view,
        // with the pump handling the pending messages.
        m->setValueString(c.text);
        test::pump();
        // Stops the test if the model itself altered the text; otherwise the next comparisons
        // would blame the view.
        ASSERT_EQ(m->getValueString(), c.text);
        EXPECT_EQ(v->getValueString(), c.text);
        EXPECT_EQ(v->getProcessing().getText(), c.processing);
        EXPECT_EQ(v->getQuantity().getText(), c.quantity);
        EXPECT_EQ(v->getPhases().getText(), "all phases");
    }
}

TEST_F(MeasuredQuantityQJViewTest, ANewProcessingStartsWithItsFirstQuantity)
{
    auto m = quantity("TITLE=Quantity", "H03", true);
    m->setValueString("1|9|0|4|5");
    auto v = form<MeasuredQuantityQJView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(offered(v->getProcessing()), "active energy~reactive energy~apparent energy");
    pickText(v->getProcessing(), "reactive energy");
    EXPECT_EQ(v->getQuantity().getText(), "+R");
    // The old quantity 9 is not carried over: +R is 3, as in the table of the first test. The
    // comparison ends after the third part.
    EXPECT_EQ(m->getValueString().Left(6), "2|3|0|");
    pickText(v->getProcessing(), "apparent energy");
    EXPECT_EQ(offered(v->getQuantity()), "+VA~-VA~+VAi~+VAc~-VAi~-VAc") << "the group of H01 on";
    EXPECT_EQ(v->getQuantity().getText(), "+VA");
    EXPECT_EQ(m->getValueString().Left(6), "3|9|0|");
    EXPECT_EQ(m->getValueString().Right(2), "|5") << "the MV number stays";
}

TEST_F(MeasuredQuantityQJViewTest, TheMvNumberShowsOnlyWithStomForAQuantityOfItsOwn)
{
    auto plain = quantity();
    auto v = form<MeasuredQuantityQJView>(*plain);
    ASSERT_TRUE(v);
    EXPECT_TRUE(item(*v, MeasuredQuantityQJView::kMvNumberId).isVisible());
    CString range;
    v->getMvNumber().getRangeHint(range);
    // Without this, a missing hint and an empty label would count as equal below.
    EXPECT_FALSE(range.IsEmpty());
    EXPECT_EQ(shown(*v, MeasuredQuantityQJView::kMvRangeId), range.GetString());
    // A typed MV number reaches the model when the field is left.
    retype(v->getMvNumber(), "17");
    // Index 4 is the fifth and last part, the MV number.
    EXPECT_EQ(valueText::fieldAt(valueText::split(plain->getValueString()), 4), "17");

    auto fixed = quantity("TITLE=Fixed|TYPE=EFA");
    auto f = form<MeasuredQuantityQJView>(*fixed);
    ASSERT_TRUE(f);
    EXPECT_FALSE(item(*f, MeasuredQuantityQJView::kMvNumberId).isVisible());
    EXPECT_FALSE(item(*f, MeasuredQuantityQJView::kMvFrameId).isVisible());
    // The MV frame is hidden, so the height is measured from the combo frame, with a margin of 10
    // below it.
    const int frameBottom = item(*f, MeasuredQuantityQJView::kFrameId).getRect().bottom;
    EXPECT_EQ(f->getContentDialog()->getRect().height(), frameBottom + 10) << "the form ends below its combo frame";
    EXPECT_FALSE(f->getProcessing().isEnabled()) << "a typed quantity is fixed";
}

TEST_F(MeasuredQuantityQJViewTest, AReadOnlyModelDisablesEveryInput)
{
    auto m = quantity();
    // Set before the form is made, so the form must come up locked rather than react to a later
    // switch.
    readOnly(*m);
    auto v = form<MeasuredQuantityQJView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getProcessing().isEnabled());
    EXPECT_FALSE(v->getQuantity().isEnabled());
    EXPECT_FALSE(v->getPhases().isEnabled());
    // The number field is locked by its read-only state, while the boxes above are disabled.
    EXPECT_TRUE(v->getMvNumber().isReadOnly());
}

} // namespace
