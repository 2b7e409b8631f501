/*
 * Checks the editors that describe when a billing period is built, each holding up to several
 * 12-octet date patterns joined by bars. The ResetScheduleTest cases put an editor straight into
 * the test host, set texts, click the row boxes and read back the composed value. DemandResetTest
 * instead configures a meter in the catalogue, then builds a model and a view that places the
 * yearly editor, because the editor's demand-reset layout appears with that meter. The order there
 * matters: template and meter texts first, then the model, then the view, and the reverse when
 * taking them down.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/editors/tests/EditorHost.h"
#include "views/editors/MrtBeginMonthSubDlg.h"
#include "views/editors/MrtEveryDaySubDlg.h"
#include "views/editors/MrtMonthDaysSubDlg.h"
#include "views/editors/MrtSavingSubDlg.h"
#include "views/editors/MrtWeeklySubDlg.h"
#include "views/editors/MrtYearlySubDlg.h"
#include "views/controls/CalendarPicker.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/framework/Res2ndGenView.h"
#include "views/tests/CatalogueFixture.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

class ResetScheduleTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The expected labels and weekday names are compared as shown texts, so the string table
        // is loaded first. If that fails, the test body does not run.
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        host({}, 300, 200);
    }
    void make(SubDlgView& editor) { showInHost(editor, m_host); }
};

TEST_F(ResetScheduleTest, FixedSchedulesAnswerTheirPatternsAndSayWhen)
{
    MrtBeginMonthSubDlg month;
    MrtSavingSubDlg saving;
    MrtEveryDaySubDlg daily;
    struct Case {
        // The common base lets one loop drive all three editors through setResetTime and
        // refreshHook.
        MrtInfoSubDlg& editor;
        int labelId;
        const char* value;
        // The label before a reset time is given and after it is set to 06:30.
        const char *atMidnight, *atSix;
    } cases[] = {
        {month, MrtBeginMonthSubDlg::kLabelId, "FFFFFF01FF000000008000FF|||||",
         "The billing period is built at midnight between the end of a month and the beginning of the next month.",
         "The billing period is built at 06:30 on the beginning of every month."},
        {saving, MrtSavingSubDlg::kLabelId, "FFFFFDFFFF000000008000FF|FFFFFEFFFF000000008000FF||||",
         "The billing period is built at 00:00 of the start and end of daylight saving time.",
         "The billing period is built at 06:30 of the start and end of daylight saving time."},
        {daily, MrtEveryDaySubDlg::kLabelId, "FFFFFFFFFF000000008000FF|||||",
         "The billing period is built at 00:00 on every day.", "The billing period is built at 06:30 on every day."},
    };
    for (const Case& c : cases) {
        make(c.editor);
        // A dated pattern (25 March, 02:00) that none of these editors can express: each must
        // still answer its own fixed pattern.
        c.editor.setValueText("FFFF0319070200FFFF8000FF");
        EXPECT_EQ(c.editor.getValueText(), c.value);
        EXPECT_EQ(test::shownText(*c.editor.getItem(c.labelId)), c.atMidnight);
        c.editor.setResetTime("06:30");
        // The label is read only after this refresh, which follows the new time.
        c.editor.refreshHook();
        EXPECT_EQ(test::shownText(*c.editor.getItem(c.labelId)), c.atSix);
    }
}

TEST_F(ResetScheduleTest, WeeklyReadsAndWritesTheWeekday)
{
    MrtWeeklySubDlg weekly;
    make(weekly);
    struct Case {
        const char* text;
        const char* shown;
        const char* value;
    } cases[] = {
        {"FFFFFFFF03000000008000FF|||||", "Wednesday", "FFFFFFFF03000000008000FF|||||"},
        {"|FFFFFFFF07000000008000FF", "Sunday", "FFFFFFFF07000000008000FF|||||"},
        {"FFFFFFFF00000000008000FF", "Monday", "FFFFFFFF01000000008000FF|||||"},
        {"FFFFFFFF09000000008000FF", "Monday", "FFFFFFFF01000000008000FF|||||"},
        {"nonsense", "Monday", "FFFFFFFF01000000008000FF|||||"},
    };
    // The weekday is the fifth octet, 01 for Monday to 07 for Sunday. Octets 00 and 09 and an
    // unreadable text all give Monday, and since the row before 00 shows Sunday, the fallback
    // can't be a day left over. In the second row the first field is empty and the pattern is
    // taken from the next one.
    for (const Case& c : cases) {
        weekly.setValueText(c.text);
        EXPECT_EQ(test::shownText(*weekly.getItem(MrtWeeklySubDlg::kDayListId)), c.shown) << c.text;
        EXPECT_EQ(weekly.getValueText(), c.value) << c.text;
    }
}

TEST_F(ResetScheduleTest, MonthDaysAreAddedAndRemovedFromTheEnd)
{
    MrtMonthDaysSubDlg days;
    make(days);
    // Rows count from 0 here, so box(2) belongs to the third day.
    auto box = [&](int row) -> Button& { return *days.getItemAs<Button>(MrtMonthDaysSubDlg::kBoxIds[row]); };
    EXPECT_EQ(days.getValueText(), "FFFFFF02FF000000008000FF|||||") << "a new schedule: day 2";

    // Days 5, 10 and 15 (05, 0A, 0F) with an empty field between them: the gap is closed, and
    // three rows are filled in order.
    days.setValueText("FFFFFF05FF000000008000FF||FFFFFF0AFF000000008000FF|FFFFFF0FFF000000008000FF");
    const std::string three =
        "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF|FFFFFF0FFF000000008000FF|||";
    EXPECT_EQ(days.getValueText(), three);
    EXPECT_EQ(days.getCheckedRows(), 3);
    // Three rows are checked, so box(3) is the only free row open to a click, while its day list
    // stays disabled until the row is added.
    EXPECT_TRUE(box(3).isEnabled()) << "the next row can be added";
    EXPECT_FALSE(box(4).isEnabled());
    EXPECT_FALSE(days.getItem(MrtMonthDaysSubDlg::kListIds[3])->isEnabled());

    // Row 1 has row 2 after it. Letting it go would leave a gap, so the click changes nothing.
    test::click(box(1), {4, 4});
    EXPECT_EQ(box(1).getCheck(), BST_CHECKED) << "only the last row is removed";
    test::click(box(0), {4, 4});
    EXPECT_EQ(box(0).getCheck(), BST_CHECKED) << "the first row stays";
    EXPECT_EQ(days.getValueText(), three);

    // Row 2 is the last, so this click removes day 15 and the next one adds the row again, without
    // bringing the 15 back.
    test::click(box(2), {4, 4});
    EXPECT_EQ(days.getValueText(), "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF||||");
    test::click(box(2), {4, 4});
    EXPECT_EQ(days.getValueText(),
              "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF|FFFFFF01FF000000008000FF|||")
        << "an added row starts on day 1";

    // Out-of-range days are treated in two ways: 00 is raised to day 1 and keeps its row, while 20
    // (32) drops its row, so one pattern is left.
    days.setValueText("FFFFFF00FF000000008000FF|FFFFFF20FF000000008000FF");
    EXPECT_EQ(test::shownText(*days.getItem(MrtMonthDaysSubDlg::kListIds[0])), "1") << "day 0 shows day 1";
    EXPECT_EQ(days.getValueText(), "FFFFFF01FF000000008000FF|||||") << "day 32 is no day";

    // Three visible rows are 0 to 2, so box(3) is the first one hidden.
    days.setVisibleRows(3);
    EXPECT_FALSE(box(3).isVisible());
    EXPECT_TRUE(box(2).isVisible());
}

TEST_F(ResetScheduleTest, YearlyDatesWithoutDemandReset)
{
    // DemandResetTest passes the same argument and gets the other layout, so the argument alone
    // does not decide it.
    MrtYearlySubDlg yearly(true);
    make(yearly);
    // The box ids run on from kFirstBoxId, one for each row.
    auto box = [&](int row) -> Button& { return *yearly.getItemAs<Button>(MrtYearlySubDlg::kFirstBoxId + row); };
    EXPECT_FALSE(yearly.isDemandResetLayout());
    EXPECT_FALSE(yearly.getItem(MrtYearlySubDlg::kDemandResetId)->isVisible());
    EXPECT_FALSE(box(6).isVisible()) << "six rows for this meter";

    // The part before the dollar sign is a flag, not a date. The dates are 21 March (03, 15) and
    // an impossible month 13, day 40 (0D, 28), which keeps its row as 1 January.
    yearly.setValueText("0$FFFF0315FF000000008000FF|FFFF0D28FF000000008000FF");
    EXPECT_EQ(yearly.getCheckedRows(), 2);
    int y = 0, m = 0, d = 0;
    yearly.picker(1).getDate(y, m, d);
    // Month and day in one number: 1 * 100 + 1 is 101. The year is left out, as the pattern has
    // none.
    EXPECT_EQ(m * 100 + d, 101) << "month 13, day 40 show 1 January";
    EXPECT_EQ(yearly.getValueText(), "0$FFFF0315FF000000008000FF|FFFF0101FF000000008000FF||||");

    test::click(box(2), {4, 4});
    EXPECT_EQ(yearly.getCheckedRows(), 3);
    test::click(box(1), {4, 4});
    EXPECT_EQ(box(1).getCheck(), BST_CHECKED) << "only the last row is removed";
    // The rows go from the end: row 2, then row 1. The click on row 0 must then leave its date
    // standing, as a schedule in this layout keeps at least one.
    test::click(box(2), {4, 4});
    test::click(box(1), {4, 4});
    test::click(box(0), {4, 4});
    EXPECT_EQ(box(0).getCheck(), BST_CHECKED) << "the first row stays";
    EXPECT_EQ(yearly.getValueText(), "0$FFFF0315FF000000008000FF|||||");
}

// Ties the registered template to the model, which names it with setDialogId.
constexpr int kResetTemplate = 7031;
// The static control in the template whose id placeSubDialog is given for the yearly editor.
constexpr int kPlaceholderId = 25339;

// A model with no value of its own: it only gives the view a meter and a dialog id, so the value
// methods do nothing.
class ResetModel : public Res2ndGenModel {
public:
    explicit ResetModel(const ModelInfo& info) : Res2ndGenModel(info, "TITLE=Reset", false)
    {
        setDialogId(kResetTemplate);
        releaseNotifications();
    }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
};

// A view reduced to hosting the yearly editor, which the test then drives directly.
class ResetView : public Res2ndGenView {
public:
    ResetView(Res2ndGenModel* m, Window* parent) : Res2ndGenView(m, parent, false)
    {
        // Members are initialized before the constructor body runs, so yearly exists when its
        // address is passed. A constructor returns nothing, so the outcome is kept for the test to
        // assert.
        placed = placeSubDialog(&yearly, MrtYearlySubDlg::kTemplateId, kPlaceholderId);
    }
    CString getValueString() const override { return CString(); }
    void refreshFromModel(const CString&) override {}
    MrtYearlySubDlg yearly{true};
    bool placed = false;
};

// A P/Q/R meter of hardware variant K: demand reset and twelve dates.
class DemandResetTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The template must be registered under the model's id before the view is made from that
        // model.
        DialogTemplate t;
        t.id = kResetTemplate;
        t.cx = 200;
        t.cy = 250;
        t.style = WS_CHILD;
        t.items = {{ItemKind::Static, kPlaceholderId, "", 4, 4, 150, 230, WS_CHILD | WS_VISIBLE}};
        registerDialogTemplate(t);
        // A configuration text of 45 characters in which only the first and the fortieth (index
        // 39) matter to this fixture.
        std::string designation(45, '0');
        designation[0] = 'P';
        designation[39] = 'K';
        setText("CFG01.MeterConfiguration.0", designation.c_str());
        setText("CFG01.SoftwareVersion.0", "P05");
        // Run after both texts are set and before ModelInfo is made, so that the helper reflects
        // this meter.
        dd->refreshHelper();
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
        model = std::make_unique<ResetModel>(info);
        view = std::make_unique<ResetView>(model.get(), &host({}, 400, 400));
        view->moveTo(10, 10);
        view->update(nullptr, nullptr);
        test::pump();
    }
    void TearDown() override
    {
        // The view was given a plain pointer to the model, so it goes first, and both go before
        // the fixture takes down the host and the catalogue.
        view.reset();
        model.reset();
        CatalogueFixture::TearDown();
    }
    void setText(const char* path, const char* text)
    {
        // The cast gives null for a missing part as well as for one of another type, so the
        // assertion below covers both before the part is used.
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue(text);
    }

    std::unique_ptr<ResetModel> model;
    std::unique_ptr<ResetView> view;
};

TEST_F(DemandResetTest, DatesAvoidTheFirstAndTheFlagFollowsTheBox)
{
    ASSERT_TRUE(view->placed);
    MrtYearlySubDlg& yearly = view->yearly;
    ASSERT_TRUE(yearly.isDemandResetLayout());
    Button& perform = *yearly.getItemAs<Button>(MrtYearlySubDlg::kDemandResetId);
    EXPECT_TRUE(perform.isVisible());
    // The box's place is tied to the seventh row, 15 below its top, even though that row is
    // hidden.
    EXPECT_EQ(perform.getRect().top, yearly.getItem(MrtYearlySubDlg::kFirstBoxId + 6)->getRect().top + 15);
    EXPECT_FALSE(yearly.getItem(MrtYearlySubDlg::kFirstBoxId + 6)->isVisible()) << "six rows shown";

    // Day 1 of every month. It fills the first field of the value and is not counted as a yearly
    // row.
    const std::string monthly = "FFFFFF01FF000000008000FF|";
    yearly.setValueText(("1$" + monthly + "FFFF0315FF000000008000FF").c_str());
    // The flag is inverse to the box: 1 leaves it unchecked, and checking it below composes 0.
    EXPECT_EQ(perform.getCheck(), BST_UNCHECKED);
    EXPECT_EQ(yearly.getCheckedRows(), 1);
    // Twelve fields take eleven bars: one is in monthly, ten follow the date.
    EXPECT_EQ(yearly.getValueText(), ("1$" + monthly + "FFFF0315FF000000008000FF" + std::string(10, '|')).c_str());

    // Drops what creation and loading sent, so that the count covers the one click.
    m_host.seen.clear();
    test::click(*yearly.getItem(MrtYearlySubDlg::kFirstBoxId + 1), {4, 4});
    EXPECT_EQ(m_host.count(ResourceView::kViewId, 0), 1) << "the host hears of the change once";
    // The value read next shows both clicks. The added row would start on 1 January, but the
    // monthly pattern already covers every 1st, so it holds 0102.
    test::click(perform, {4, 4});
    EXPECT_EQ(yearly.getValueText(),
              ("0$" + monthly + "FFFF0315FF000000008000FF|FFFF0102FF000000008000FF" + std::string(9, '|')).c_str())
        << "a new row on the 1st moves to the 2nd";

    // Again from the end: the second row, then the first.
    test::click(*yearly.getItem(MrtYearlySubDlg::kFirstBoxId + 1), {4, 4});
    test::click(*yearly.getItem(MrtYearlySubDlg::kFirstBoxId), {4, 4});
    EXPECT_EQ(yearly.getCheckedRows(), 0) << "with the monthly reset even the first row can go";
}

} // namespace
