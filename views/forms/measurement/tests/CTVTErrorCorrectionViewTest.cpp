#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"
#include "views/forms/measurement/CTVTErrorCorrectionView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using CorrectionView = CTVTErrorCorrectionView;

// Cells by block, row and column (3 is the voltage).
constexpr int magnitude(int row, int column) { return row * 4 + column; }
constexpr int phase(int row, int column) { return 12 + row * 4 + column; }

class CTVTErrorCorrectionViewTest : public FormFixture {
protected:
    // A classic B40 meter with voltage quality, which takes corrections.
    std::unique_ptr<CTVTErrorCorrectionModel> correction()
    {
        std::string designation(45, '0');
        designation[0] = 'B';
        designation[2] = 'M';
        designation[24] = 'V';
        designation[27] = 'A';
        identity(designation.c_str(), "B40");
        text("CTV01.ControlInternals.0")->setValue("");
        auto m = make<CTVTErrorCorrectionModel>("CTV01!CAL01", "TITLE=CT/VT");
        EXPECT_TRUE(m->isAvailable());
        return m;
    }
    // The form with the grid open for typing.
    std::unique_ptr<CorrectionView> gridForm(CTVTErrorCorrectionModel& m)
    {
        auto v = form<CorrectionView>(m);
        if (v && v->isChecked(CorrectionView::kDirectEntryId))
            clickOn(*v->getContentDialog()->getItem(CorrectionView::kDirectEntryId));
        return v;
    }
    static std::string shown(CorrectionView& v, int id) { return test::shownText(*v.getContentDialog()->getItem(id)); }
    static std::string position(CorrectionView& v, int index) { return shown(v, CorrectionView::kCells[index].buddy); }
    static CString field(const CString& text, size_t i) { return valueText::fieldAt(valueText::split(text), i); }
};

TEST_F(CTVTErrorCorrectionViewTest, TypedErrorsAreCutToWholeStepsWithinTheirLimits)
{
    auto m = correction();
    auto v = gridForm(*m);
    ASSERT_TRUE(v);
    ASSERT_FALSE(v->isChecked(CorrectionView::kDirectEntryId));
    pickText(v->currentUnit(), "mrad");
    pickText(v->voltageUnit(), "mrad");
    struct Case {
        int cell;
        const char* typed;
        const char* shown;
        const char* position;
    } cases[] = {
        {magnitude(0, 0), "0.123", "0.12", "12"},  {magnitude(0, 0), "-0.125", "-0.12", "-12"},
        {magnitude(1, 3), "2.5", "0.00", "0"},     {phase(0, 1), "1.3", "1.20", "6"},
        {phase(2, 3), "10", "0.00", "0"},          {phase(2, 3), "8.9", "8.80", "44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(v->cell(c.cell), c.typed);
        EXPECT_EQ(test::shownText(v->cell(c.cell)), c.shown);
        EXPECT_EQ(position(*v, c.cell), c.position);
    }
    // An emptied cell stays empty at position 0.
    clickOn(v->cell(magnitude(0, 0)));
    test::key(v->cell(magnitude(0, 0)), 'A', MOD_CONTROL);
    test::key(v->cell(magnitude(0, 0)), VK_DELETE);
    test::key(v->cell(magnitude(0, 0)), VK_TAB);
    test::pump();
    EXPECT_EQ(test::shownText(v->cell(magnitude(0, 0))), "");
    EXPECT_EQ(position(*v, magnitude(0, 0)), "0");
}

TEST_F(CTVTErrorCorrectionViewTest, TheCorrectionsAreTheRowMeansWithTheVoltageError)
{
    const std::pair<int, double> factors[] = {{0, 0.1732}, {1, 1}, {2, 3.0229098279999995}};
    for (const auto& [unit, factor] : factors)
        EXPECT_EQ(CorrectionView::phaseFactor(unit), factor) << unit;

    auto m = correction();
    auto v = gridForm(*m);
    ASSERT_TRUE(v);
    pickText(v->currentUnit(), "mrad");
    pickText(v->voltageUnit(), "mrad");
    retype(v->cell(magnitude(0, 0)), "0.10");
    retype(v->cell(magnitude(0, 1)), "0.20");
    retype(v->cell(magnitude(0, 3)), "-0.05");
    for (const char* typed : {"1.0", "2.0", "3.0"})
        retype(v->cell(phase(0, typed[0] - '1')), typed);
    retype(v->cell(phase(0, 3)), "1.0");
    EXPECT_EQ(test::shownText(v->newValue(0)), "0.10") << "the empty cell is left out of the mean";
    EXPECT_EQ(test::shownText(v->newValue(3)), "0.17");
    EXPECT_EQ(field(m->getValueString(), 0), "0.10");
    EXPECT_EQ(field(m->getValueString(), 3), "0.17");

    // A spin press moves one step and recomputes.
    test::click(v->spin(magnitude(0, 3)), {5, 3});
    test::pump();
    EXPECT_EQ(test::shownText(v->cell(magnitude(0, 3))), "-0.04");
    EXPECT_EQ(field(m->getValueString(), 0), "0.11");
}

TEST_F(CTVTErrorCorrectionViewTest, AUnitChangeStartsItsColumnsAgain)
{
    auto m = correction();
    auto v = gridForm(*m);
    ASSERT_TRUE(v);
    pickText(v->currentUnit(), "% ");
    pickText(v->voltageUnit(), "\xC2\xB0");
    retype(v->cell(phase(1, 0)), "0.50");
    retype(v->cell(phase(1, 3)), "0.30");
    ASSERT_EQ(position(*v, phase(1, 0)), "50");
    pickText(v->currentUnit(), "mrad");
    EXPECT_EQ(test::shownText(v->cell(phase(1, 0))), "");
    EXPECT_EQ(position(*v, phase(1, 0)), "0");
    EXPECT_EQ(shown(*v, CorrectionView::kCurrentUnitLabels[0]), "mrad");
    EXPECT_EQ(test::shownText(v->cell(phase(1, 3))), "0.30") << "the voltage column keeps its unit";
    EXPECT_EQ(shown(*v, CorrectionView::kVoltageUnitLabels[0]), "\xC2\xB0");
    int lower = 0, upper = 0;
    v->spin(phase(1, 0)).getRange(lower, upper);
    EXPECT_EQ(upper, 270);
    v->spin(phase(1, 3)).getRange(lower, upper);
    EXPECT_EQ(upper, 309);
}

TEST_F(CTVTErrorCorrectionViewTest, RefreshComposesTheModelsTextAndAnEmptyOneLeavesTheFormListening)
{
    auto m = correction();
    auto v = form<CorrectionView>(*m);
    ASSERT_TRUE(v);
    const CString grid = "0.10;0.20;;-0.05;;;;;;;;;1.00;2.00;3.00;1.00;;;;;;;;;10;20;0;-5;0;0;0;0;0;0;0;0;"
                         "5;10;15;5;0;0;0;0;0;0;0;0;0;0;0";
    for (const CString& text : {CString("0.10|0.00|0.00|0.17|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|") + grid,
                                CString("1.50|0.00|-0.50|0.00|0.00|2.00|0.00|0.00|0.00|0.00|0.00|0.00|") +
                                    CTVTErrorCorrectionModel::kDefaultControlInternals}) {
        m->setValueString(text);
        v->update(nullptr, nullptr);
        test::pump();
        ASSERT_EQ(m->getValueString(), text);
        EXPECT_EQ(v->getValueString(), text);
    }
    EXPECT_TRUE(v->isChecked(CorrectionView::kDirectEntryId));
    EXPECT_FALSE(v->newValue(0).isReadOnly());
    EXPECT_TRUE(v->cell(0).isReadOnly());

    v->refreshFromModel("");
    retype(v->newValue(1), "0.25");
    EXPECT_EQ(field(m->getValueString(), 1), "0.25") << "an empty refresh must not leave the form deaf";
}

} // namespace
