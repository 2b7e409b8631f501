/*
 * Drives the primary-values form through typed input, clicks and refreshFromModel, and compares
 * three things: the '|'-separated value text, the texts shown in the fields, and the numbers
 * stored in the meter parameters. Apart from the power limit table, a test first describes a meter
 * with transformerMeter, then makes the model, then the form on top of that model, so the meter
 * must be complete before the other two exist. In the value text, fields 0, 1 and 2 are U1, U2 and
 * I1, and field 4 is Imax. The basic current code decides whether I1 counts in whole amperes or in
 * tenths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Services.h"
#include "views/dialogs/MessageBoxA.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesModel.h"
#include "views/forms/measurement/PrimaryValuesView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kRefs = "PRV01!CFG01!IVG04!IVG07!IVG08";
constexpr int kTenthsCode = 9; // basic current 0.3 A

class PrimaryValuesViewTest : public FormFixture {
protected:
    // A classic transformer meter (primary values at 3, network letter at 2).
    void transformerMeter(const char* version = "B33", int basicCurrentCode = 4)
    {
        transformerMeter(classic({{2, 'M'}, {3, '4'}}, version), basicCurrentCode);
    }
    void transformerMeter(const Identity& identity, int basicCurrentCode)
    {
        // The identity comes first, then the parameters, and the helper is refreshed last, so that
        // what the ratings answer later rests on the basic current and voltage ratio written here.
        meter(identity);
        number("CFG01.BasicCurrent.0")->setValue64(basicCurrentCode);
        number("PRV01.VoltageRatio.0")->setValue64(0x10000);
        dd->refreshHelper();
    }
    std::unique_ptr<PrimaryValuesModel> model()
    {
        return make<PrimaryValuesModel>(kRefs, "TITLE=Primary values");
    }
    // The id must name an Edit of the content dialog, because the result of the cast is
    // dereferenced at once. The same holds for box and a ComboBox.
    Edit& edit(PrimaryValuesView& v, int id) { return *dynamic_cast<Edit*>(v.getContentDialog()->getItem(id)); }
    ComboBox& box(PrimaryValuesView& v, int id)
    {
        return *dynamic_cast<ComboBox*>(v.getContentDialog()->getItem(id));
    }
    // The index counts from 0: for "20000|100|150|1|6.0|0", index 2 gives "150", which is I1.
    static CString field(const CString& text, std::size_t i)
    {
        return valueText::fieldAt(valueText::split(text), i);
    }
    // Types into the field and leaves it by Tab, as a user does.
    void typeAndLeave(Edit& e, const char* text)
    {
        // The focus must be in the field before the Tab, since leaving the field is what makes the
        // form judge the text. The pump then lets queued messages run before the caller looks at
        // the result.
        focus(e);
        e.setText("");
        test::type(e, text);
        test::key(e, VK_TAB);
        test::pump();
    }
};

TEST_F(PrimaryValuesViewTest, TheFieldsComposeAsTheMeterTakesThem)
{
    // A null sentU1 means that the voltage held before must be composed again, as with "abc".
    // Leading zeros go, so "0400" is sent as 400. With the tenths code 12.5 A is sent as 125.
    struct Case {
        int basicCurrentCode;
        const char* u1;
        const char* i1;
        const char* sentU1;
        const char* sentI1;
    } cases[] = {
        {4, "0400", "150", "400", "150"},
        {4, "abc", "0150", nullptr, "150"}, // no number: the voltage held
        {kTenthsCode, "20000", "12.5", "20000", "125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u1);
        transformerMeter("B33", c.basicCurrentCode);
        auto m = model();
        auto v = form<PrimaryValuesView>(*m);
        ASSERT_TRUE(v);
        // Gives the form a known voltage of 20000 first, so that the row with no number in U1 has
        // something to fall back on.
        v->refreshFromModel("20000|100|150|1|6.0|0");
        const CString held = field(v->getValueString(), 0);
        ASSERT_EQ(held, "20000");
        edit(*v, PrimaryValuesView::kU1Id).setText(c.u1);
        edit(*v, PrimaryValuesView::kI1Id).setText(c.i1);
        const CString text = v->getValueString();
        EXPECT_EQ(field(text, 0), c.sentU1 ? CString(c.sentU1) : held);
        EXPECT_EQ(field(text, 2), c.sentI1);
    }
}

TEST_F(PrimaryValuesViewTest, TenthsOfAmpereShowAsAmperes)
{
    transformerMeter("B33", kTenthsCode);
    auto m = model();
    auto v = form<PrimaryValuesView>(*m);
    ASSERT_TRUE(v);
    // The text carries I1 in tenths under this code: 125 is shown as 12.5, and composing the text
    // turns it back into 125.
    v->refreshFromModel("20000|100|125|0.3|6.0|0");
    EXPECT_EQ(test::shownText(edit(*v, PrimaryValuesView::kI1Id)), "12.5");
    EXPECT_EQ(field(v->getValueString(), 2), "125");
}

// What I1 shows once left is what the meter stores: whole amperes, or
// tenths for the smallest basic current, in every family.
TEST_F(PrimaryValuesViewTest, LeavingI1NormalisesItsNumber)
{
    const Identity p06 = familyPQR({{2, 'M'}, {3, '4'}}, "P06");
    // The stored number equals the shown one for whole amperes and ten times it for tenths: 6553.5
    // becomes 65535, the largest value 16 bits can hold. A typed 0 is neither kept nor replaced by
    // the 150 held before, but comes out as 5.
    struct Case {
        Identity meter;
        int basicCurrentCode;
        const char* typed;
        const char* shown;
        std::int64_t stored;
    } cases[] = {{classic({{2, 'M'}, {3, '4'}}, "B33"), 4, "00150", "150", 150},
                 {classic({{2, 'M'}, {3, '4'}}, "B33"), 4, "65535", "65535", 65535},
                 {classic({{2, 'M'}, {3, '4'}}, "B33"), kTenthsCode, "6553.5", "6553.5", 65535},
                 {classic({{2, 'M'}, {3, '4'}}, "B33"), 4, "0", "5", 5},
                 {p06, kTenthsCode, "12.5", "12.5", 125},
                 {p06, 4, "0150", "150", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter.version + " " + c.typed);
        transformerMeter(c.meter, c.basicCurrentCode);
        auto m = model();
        // Set before the form is built, so that I1 starts out filled and enabled. The assertion on
        // isEnabled below depends on this, and a disabled field could not be typed into.
        m->setValueString("20000|100|150|5|6|0");
        auto v = form<PrimaryValuesView>(*m);
        ASSERT_TRUE(v);
        Edit& i1 = edit(*v, PrimaryValuesView::kI1Id);
        ASSERT_TRUE(i1.isEnabled());
        typeAndLeave(i1, c.typed);
        EXPECT_EQ(test::shownText(i1), c.shown);
        EXPECT_EQ(number("PRV01.PrimaryCurrent.0")->getValue64(), c.stored);
    }
}

// A voltage or current typed that is no number the meter holds, or none of
// its range, is refused beside the field, which shows what it held; the
// model hears nothing. I1 is never cut to 16 bits nor to the whole amperes
// or tenths the meter holds, and U2 keeps to the line voltages of the meter.
TEST_F(PrimaryValuesViewTest, ATypedNumberTheMeterCannotHoldIsRefusedBesideTheField)
{
    // Both units are run because the limit and the step of I1 differ: 0 to 65535 in whole amperes,
    // or 0 to 6553.5 in steps of 0.1.
    for (const int basic : {4, kTenthsCode}) {
        transformerMeter("B33", basic);
        auto m = model();
        m->setValueString("20000|100|150|5|6|0");
        auto v = form<PrimaryValuesView>(*m);
        ASSERT_TRUE(v);
        // The limits of U2 are asked from the ratings instead of being written here, so the
        // refused numbers and the expected words follow the meter that was set up.
        int lower = 0;
        int upper = 0;
        bool wide = false;
        dd->getHelper()->ratings().getNominalVoltageLimits(lower, upper, wide, false);
        const std::string u2Words = rangeWords(lower, upper);
        // This meter offers no Imax: I2 is then any current of 0 or more.
        ASSERT_EQ(box(*v, PrimaryValuesView::kImaxId).getCount(), 0);
        // A note that is missing or hidden counts as empty text. The search for the expected words
        // then fails with a readable message instead of reading through a null pointer.
        const auto noteOf = [&](int noteId) {
            const Window* note = v->getContentDialog()->getItem(noteId);
            return note && note->isVisible() ? test::shownText(*note) : std::string();
        };
        // The note is a function because it has to be read after each refused entry, not when the
        // table is built. For I1 the refused numbers depend on the unit: 6554 A would be 65540
        // tenths, above 65535, and 12.55 lies between two tenths.
        const struct {
            Window& field;
            std::function<std::string()> note;
            std::vector<std::string> refused;
            std::string words;
        } fields[] = {
            {edit(*v, PrimaryValuesView::kU1Id), [&] { return noteOf(PrimaryValuesView::kU1NoteId); },
             {"12x", "1e3", "--5", "", "-5"}, rangeWords(0, 4294967295LL)},
            {edit(*v, PrimaryValuesView::kI1Id), [&] { return noteOf(PrimaryValuesView::kI1NoteId); },
             {"12x", "--5", "", "-1", basic == 4 ? "65536" : "6554", basic == 4 ? "12.5" : "12.55"},
             basic == 4 ? "whole number from 0 to 65535." : "from 0 to 6553.5"},
            {v->getU2(), [&] { return noteBeside(v->getU2()); }, refusedNumbers(lower, upper), u2Words},
            // The meter stores I2 in whole amperes: 5.5 is never cut to 5.
            {v->getI2(), [&] { return noteBeside(v->getI2()); }, {"12x", "--5", "", "-1", "1e39", "5.5"},
             "from 0 to 3.4028234663852886e+38"},
        };
        for (const auto& f : fields) {
            // Compares addresses, which works because the table holds references to the form's own
            // controls and not copies.
            if (basic == kTenthsCode && &f.field == &v->getI2())
                continue; // I2 follows the basic current then
            ASSERT_TRUE(f.field.isEnabled());
            // Read once before the loop: every refused text must bring back this same content, so
            // one entry cannot prepare the ground for the next.
            const std::string held = test::shownText(f.field);
            // Leaving U2 or I2 writes the form again, as it always did: the
            // model is what must not change.
            const CString before = m->getValueString();
            for (const std::string& typed : f.refused) {
                SCOPED_TRACE(std::to_string(basic) + " " + std::to_string(f.field.getId()) + " \"" + typed + "\"");
                // The script has no answers, as the refusal is expected in the note beside the
                // field and not in a message box.
                test::MessageBoxScript none({});
                enter(f.field, typed);
                EXPECT_EQ(test::shownText(f.field), held);
                // Looks for the words inside the note, so the note may say more than the range.
                EXPECT_NE(f.note().find(f.words), std::string::npos) << f.note();
                EXPECT_EQ(m->getValueString(), before);
            }
        }
        // The tenths the meter holds are named: a current is never rounded to them.
        if (basic == kTenthsCode)
            EXPECT_NE(noteOf(PrimaryValuesView::kI1NoteId).find("from 0 to 6553.5 in steps of 0.1."), std::string::npos);
        // The upper limit itself is accepted. A valid entry must also clear the note left by the
        // refusals above and reach field 1 of the model.
        enter(v->getU2(), std::to_string(upper));
        EXPECT_TRUE(noteBeside(v->getU2()).empty());
        EXPECT_EQ(field(m->getValueString(), 1), CString(std::to_string(upper).c_str()));
        enter(edit(*v, PrimaryValuesView::kU1Id), "30000");
        EXPECT_EQ(field(m->getValueString(), 0), "30000");
    }
}

TEST_F(PrimaryValuesViewTest, PowerLimitsPerMeterKind)
{
    // The limits are asked directly, without a form. A summation channel halves them: 10000000000
    // VA becomes 5000000000, and for b41 7200000000 becomes 3600000000. Several exceed 32 bits,
    // hence the 64-bit type.
    struct Case {
        bool summation;
        bool b41;
        std::uint64_t va;
        int textId;
    } cases[] = {{false, false, 10000000000ULL, 27768}, {true, false, 5000000000ULL, 27864},
                 {false, true, 7200000000ULL, 27874}, {true, true, 3600000000ULL, 27873}};
    for (const Case& c : cases) {
        const auto limit = PrimaryValuesView::powerLimit(c.summation, c.b41);
        EXPECT_EQ(limit.va, c.va);
        EXPECT_EQ(limit.textId, c.textId);
        EXPECT_FALSE(textOf(static_cast<unsigned>(c.textId)).empty()) << c.textId;
    }
}

TEST_F(PrimaryValuesViewTest, AnExcessivePowerIsToldOncePerCrossing)
{
    transformerMeter("B33");
    auto m = model();
    auto v = form<PrimaryValuesView>(*m);
    ASSERT_TRUE(v);
    // The limit of 10000000000 and the text 27768 used below belong to a meter without a summation
    // channel, so this has to hold first.
    ASSERT_FALSE(dd->getHelper()->designation().hasSummationChannel());
    test::MessageBoxScript answers({IDOK, IDOK});
    const auto power = [this] {
        std::uint64_t nominal = 0;
        return dd->getHelper()->ratings().getMaxPrimaryPower(nominal);
    };
    // Large ratios, then the same again, then small, then large once more.
    const char* texts[] = {"400000|100|60000|5|6|0", "400000|100|60000|5|6|0", "400|100|5|5|6|0",
                           "400000|100|60000|5|6|0"};
    // Counts the changes from below the limit to above it. The four texts are meant to give over,
    // over, under, over, so the expected number of messages runs 1, 1, 1, 2: staying over is not
    // told again.
    std::size_t expected = 0;
    bool wasOver = false;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        m->setValueString(text);
        test::pump();
        const bool over = power() > 10000000000ULL;
        if (over && !wasOver)
            ++expected;
        wasOver = over;
        EXPECT_EQ(answers.requests().size(), expected);
    }
    // Without this check the loop would also pass if no text ever crossed the limit, because
    // expected is worked out from the same ratings.
    ASSERT_EQ(expected, 2u) << "the texts must cross the limit twice: " << power();
    EXPECT_EQ(answers.requests()[0].text, textOf(27768));
}

TEST_F(PrimaryValuesViewTest, UncheckingVoltageRatioPicksTheLineVoltage)
{
    transformerMeter("B33");
    auto m = model();
    m->setValueString("20000|100|150|5|6|0");
    auto v = form<PrimaryValuesView>(*m);
    ASSERT_TRUE(v);
    auto* ratio = v->getContentDialog()->getItem(PrimaryValuesView::kVoltageRatioId);
    ASSERT_TRUE(v->isChecked(PrimaryValuesView::kVoltageRatioId));
    clickOn(*ratio);
    EXPECT_FALSE(v->isChecked(PrimaryValuesView::kVoltageRatioId));
    const CString line = int64ToString(dd->getHelper()->ratings().getLineVoltage());
    EXPECT_EQ(CString(test::shownText(edit(*v, PrimaryValuesView::kU1Id)).c_str()), line);
    // The position can be checked only for a list of three entries, where the line voltage is the
    // middle one. For other lengths the value text below still proves the choice.
    if (v->getU2().getCount() == 3)
        EXPECT_EQ(v->getU2().getCurSel(), 1);
    EXPECT_EQ(field(v->getValueString(), 1), line);
    // With the ratio unchecked U1 equals the line voltage and is no longer the user's to change.
    EXPECT_FALSE(edit(*v, PrimaryValuesView::kU1Id).isEnabled());
    EXPECT_GE(pane.writes, 1);
}

TEST_F(PrimaryValuesViewTest, RefreshedTextsComposeBack)
{
    transformerMeter("B20");
    auto m = model();
    auto v = form<PrimaryValuesView>(*m);
    ASSERT_TRUE(v);
    ComboBox& imax = box(*v, PrimaryValuesView::kImaxId);
    ASSERT_GT(imax.getCount(), 0);
    // Imax is taken from the list this meter offers, so the round trip does not rest on a fixed
    // value that the list may lack.
    const std::string i = imax.getLBText(0);
    for (const std::string& t : {"20000|100|150|5|" + i + "|0", "400|400|5|5|" + i + "|1", "11000|110|75|1|" + i + "|0"}) {
        v->refreshFromModel(t.c_str());
        EXPECT_EQ(v->getValueString(), CString(t.c_str()));
    }
}

TEST_F(PrimaryValuesViewTest, AReadOnlyModelDisablesEveryInput)
{
    transformerMeter("B33");
    auto m = model();
    m->setValueString("20000|100|150|5|6|0");
    auto v = form<PrimaryValuesView>(*m);
    ASSERT_TRUE(v);
    // With this same text other tests find U1 and I1 enabled, so their being disabled here comes
    // from this call.
    v->enableControls(false);
    for (int id : {PrimaryValuesView::kVoltageRatioId, PrimaryValuesView::kU1Id, PrimaryValuesView::kU2Id,
                   PrimaryValuesView::kCurrentRatioId, PrimaryValuesView::kI1Id, PrimaryValuesView::kI2Id,
                   PrimaryValuesView::kImaxId, PrimaryValuesView::kNoDecimalsId})
        EXPECT_FALSE(v->getContentDialog()->getItem(id)->isEnabled()) << id;
}

} // namespace
