// The steps of a write of all parameters as a user works them, over the
// catalogue meter as tree and device: the all-parameters step with its
// identification values and clock, the clock set before the write, the
// capture-objects warning and the resets after the write.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/AllParameterDlg.h"
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/BParaCaptureObjectsWarningDlg.h"
#include "app/paramdialogs/steps/BParaPostAction.h"
#include "app/paramdialogs/steps/BParaPreActionDlg.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "app/paramdialogs/steps/ClockSetting.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"

namespace {

constexpr const char* kWriteClassic = "A3M40CPTSCMDO0300000000000000H";

class WriteStepsTest : public StepDialogsFixture {
protected:
    // Starts every test at step 2, confirmed and without a disconnect request, so that a step that
    // refuses to close can be told by the 2 still standing there.
    void SetUp() override
    {
        StepDialogsFixture::SetUp();
        makeMeters(kWriteClassic, "B21");
        run().setStep(2);
        run().setConfirmed(true);
        run().setDisconnectRequested(false);
    }
    // The offset list moved from "0 h" by the arrow keys.
    static void moveOffset(ui::Dialog& d, int steps)
    {
        // The keys move the selection relative to where it stands, and "0 h" is index 12, so 3
        // steps end at 15 and -12 steps at 0. The offset choice must be clicked first, because the
        // list is disabled for the other choices.
        ui::Window& list = *d.getItem(ClockSetting::kOffsetListId);
        list.setFocus();
        for (int i = 0; i < std::abs(steps); ++i)
            ui::test::key(list, steps > 0 ? ui::VK_DOWN : ui::VK_UP);
    }
    // The clock steps leave the clock to be written in this tree object as a text of 24 hex
    // digits.
    CString treeClock() { return text(*tree, "PIS01.MeterConfiguration.0")->getValue(); }
    // Tells whether a reset is marked on the device, for example "CLR01.ResetAlert.0". An
    // attribute the device does not have counts as not marked, so a misspelt name would let an
    // EXPECT_FALSE pass.
    bool marked(const char* attribute)
    {
        MorivaPart* part = device->findPart(CString("CLR01.") + attribute + ".0");
        // The mark is one of the temporary flags, which the flag queries hide.
        return part != nullptr && (part->getFlags() & MorivaPartFlags::L_MODIFIED) != 0;
    }
};

TEST(ClockText, TheDeviationFieldCarriesTheOffsetInMinutes)
{
    struct Case {
        // Decides the first two octets of the text: FF00 when true, 00FF when false.
        bool gregorian;
        // 0 is PC time, 1 is PC time with offset and 2 keeps the clock. Only 1 lets the offset
        // into the text; with 0, index 14 still gives 8000.
        int choice;
        // Index 12 is no offset and each index is one hour, so the minutes are (index - 12) * 60,
        // written as 16 bits in two's complement. 14 gives 120 = 0078, 11 gives -60 = FFC4, 0
        // gives -720 = FD30 and 24 gives 720 = 02D0. Index 12 itself, and 25 beyond the end, give
        // 8000, the mark for a deviation not specified.
        int offsetIndex;
        const char* text;
    } cases[] = {
        {true, 1, 14, "FF00FFFFFFFFFFFFFF0078FF"},  {true, 1, 11, "FF00FFFFFFFFFFFFFFFFC4FF"},
        {true, 1, 0, "FF00FFFFFFFFFFFFFFFD30FF"},   {true, 1, 12, "FF00FFFFFFFFFFFFFF8000FF"},
        {true, 0, 14, "FF00FFFFFFFFFFFFFF8000FF"},  {false, 2, 12, "00FFFFFFFFFFFFFFFF8000FF"},
        {false, 1, 24, "00FFFFFFFFFFFFFFFF02D0FF"}, {true, 1, 25, "FF00FFFFFFFFFFFFFF8000FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockSetting::clockText(c.gregorian, c.choice, c.offsetIndex), c.text) << c.offsetIndex;
    // Both ways of setting the clock need the clock group written; keeping it adds no group at
    // all.
    EXPECT_EQ(ClockSetting::writeGroups(0), "|CC");
    EXPECT_EQ(ClockSetting::writeGroups(1), "|CC");
    EXPECT_EQ(ClockSetting::writeGroups(2), "");
}

TEST(ClockText, TheStatusTellsTheWorstOfItsBits)
{
    struct Case {
        // Bit 0x08 outranks 0x01, which outranks 0x02: 0x0B holds all three and reads as an
        // invalid status, 0x83 holds the lower two and reads as an invalid time. Bit 0x04 leaves
        // the clock valid. Bit 0x80 is daylight saving and is told apart from the rest.
        int status;
        const char* text;
        const char* daylight;
    } cases[] = {
        {0x00, "clock valid", "DST inactive"},    {0x0B, "invalid clock status", "DST inactive"},
        {0x83, "invalid time", "DST active"},     {0x02, "doubtful time", "DST inactive"},
        {0x84, "clock valid", "DST active"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockSetting::statusText(c.status), c.text) << c.status;
        EXPECT_EQ(ClockSetting::daylightText(c.status), c.daylight) << c.status;
    }
}

TEST_F(WriteStepsTest, OkWritesTheClockAndTheIdentificationValues)
{
    struct Case {
        const char* label;
        // The id of the radio button to click, not the number 0 to 2 that clockText takes.
        int choice;
        int offsetSteps;
        // The "keep" case expects the same text as "PC time": OK fills the tree's clock in either
        // case, and the empty write groups are what keeps it from being written.
        const char* clock;
        const char* writeGroups;
    } cases[] = {
        {"offset +2 h", ClockSetting::kPcTimeOffsetId, 2, "FF00FFFFFFFFFFFFFF0078FF", "|CC"},
        {"offset -1 h", ClockSetting::kPcTimeOffsetId, -1, "FF00FFFFFFFFFFFFFFFFC4FF", "|CC"},
        {"offset -12 h", ClockSetting::kPcTimeOffsetId, -12, "FF00FFFFFFFFFFFFFFFD30FF", "|CC"},
        {"PC time", ClockSetting::kPcTimeId, 0, "FF00FFFFFFFFFFFFFF8000FF", "|CC"},
        {"keep", ClockSetting::kKeepClockId, 0, "FF00FFFFFFFFFFFFFF8000FF", ""},
    };
    text(*tree, "IDN01.VisibleValue.0")->setValue("11111111");
    for (const Case& c : cases) {
        // Drops what OK of the case before left in the run, so that the dialog opens on the tree's
        // values with "keep" checked, and typing "22" gives "22" and nothing more.
        run().setIdValuesKept(false);
        run().setClockChoice(CString());
        run().setCompatibilityNote(false);
        // A partial tariff selection, which OK must replace by 16, the complete tariff, because
        // this step writes all parameters.
        number(*tree, "TOU01.DataSelection.0")->setValue64(14);
        show(2, [&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Quorla - Parameterisation");
            EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeIds[0]), "11111111");
            EXPECT_EQ(d.isButtonChecked(ClockSetting::kKeepClockId), 1);
            // The list follows the radio buttons: disabled while "keep" is checked, and enabled by
            // the offset choice alone.
            EXPECT_FALSE(d.getItem(ClockSetting::kOffsetListId)->isEnabled());
            click(d, c.choice);
            EXPECT_EQ(d.getItem(ClockSetting::kOffsetListId)->isEnabled(), c.choice == ClockSetting::kPcTimeOffsetId);
            if (c.offsetSteps != 0)
                moveOffset(d, c.offsetSteps);
            ui::test::type(*d.getItem(AllParameterDlg::kTreeIds[1]), "22");
            click(d, ui::IDOK);
        });
        EXPECT_EQ(run().getStep(), 7) << c.label;
        EXPECT_TRUE(run().isConfirmed());
        EXPECT_TRUE(run().isCompatibilityNote());
        EXPECT_EQ(treeClock(), c.clock) << c.label;
        EXPECT_EQ(run().getWriteGroups(), c.writeGroups) << c.label;
        // The values are joined by '|' in row order. The first twelve characters are the 8 of row
        // 0, a bar, the 2 of row 1 and another bar.
        EXPECT_EQ(run().getIdValues().Left(12), "11111111|22|") << c.label;
        EXPECT_EQ(number(*tree, "TOU01.DataSelection.0")->getValue64(), 16);
    }
}

TEST_F(WriteStepsTest, TheIdentificationRowsShowAndWriteTheirOwnObjects)
{
    // Rows and objects are not numbered alike: row 5 is IDN06, row 6 is IDN09 and row 7 is IDN14.
    // Different values in each show a shifted assignment at once.
    for (auto [path, value] : {std::pair{"IDN06.VisibleValue.0", "66"}, std::pair{"IDN09.VisibleValue.0", "9"},
                               std::pair{"IDN14.VisibleValue.0", "14"}})
        text(*tree, path)->setValue(value);
    text(*device, "IDN09.VisibleValue.0")->setValue("8");
    // findPart returns the base type, so the cast is needed to set octets. The two octets are
    // shown as the hex text "12AB".
    dynamic_cast<MorivaOctetString*>(tree->findPart("IDN12.OctetValue.0"))->setValue({0x12, 0xAB});
    // The Num value beside an identification is the state of its check box, 1 for checked.
    number(*tree, "IDN09.Num.0.0")->setValue64(1);
    show(2, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeParameterisationId), "12AB");
        EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeIds[5]), "66");
        EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeIds[6]), "9");
        EXPECT_EQ(d.getItemText(AllParameterDlg::kDeviceIds[6]), "8");
        EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeIds[7]), "14");
        EXPECT_EQ(d.isButtonChecked(AllParameterDlg::kCheckIds[6]), 1);
        // Typing appends to the "14" already in the field, which makes "140".
        ui::test::type(*d.getItem(AllParameterDlg::kTreeIds[7]), "0");
        // The clicks toggle: box 6 was checked through IDN09 and goes off, box 7 goes on. OK then
        // writes 0 and 1 to the two Num objects.
        click(d, AllParameterDlg::kCheckIds[6]);
        click(d, AllParameterDlg::kCheckIds[7]);
        click(d, ui::IDOK);
    });
    // Ten fields with nine bars: five empty ones, rows 5 to 7, and two empty ones at the end.
    // Empty rows keep their place, so a value can be found by its position.
    EXPECT_EQ(run().getIdValues(), "|||||66|9|140||");
    EXPECT_EQ(number(*tree, "IDN09.Num.0.0")->getValue64(), 0);
    EXPECT_EQ(number(*tree, "IDN14.Num.0.0")->getValue64(), 1);
}

TEST_F(WriteStepsTest, BackKeepsTheEditsAndTheClockChoice)
{
    // Set beforehand so that Back has to clear it.
    run().setCompatibilityNote(true);
    show(2, [&](ui::Dialog& d) {
        ui::test::type(*d.getItem(AllParameterDlg::kTreeIds[2]), "333");
        click(d, ClockSetting::kPcTimeOffsetId);
        moveOffset(d, 3);
        click(d, AllParameterDlg::kBackId);
    });
    EXPECT_EQ(run().getStep(), 1);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_FALSE(run().isCompatibilityNote());
    // Choice and list index: 1 for PC time with offset, and 12 + 3 = 15 for three steps down from
    // "0 h".
    EXPECT_EQ(run().getClockChoice(), "1|15");
    // The second dialog is built from the run: the typed text, the button, the list position and
    // the enabled state of the list all have to come back.
    show(2, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(AllParameterDlg::kTreeIds[2]), "333");
        EXPECT_EQ(d.isButtonChecked(ClockSetting::kPcTimeOffsetId), 1);
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(ClockSetting::kOffsetListId)->getCurSel(), 15);
        EXPECT_TRUE(d.getItem(ClockSetting::kOffsetListId)->isEnabled());
        click(d, ui::IDCANCEL);
    });
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_TRUE(run().isDisconnectRequested());
    EXPECT_FALSE(run().isCompatibilityNote());
}

// The display address takes hex digits of either case. One that is no
// octets is refused beside the field, never taken: the field shows the
// address it held and keeps the focus, and OK, by Enter or by a click,
// keeps the step open until the address is octets.
TEST_F(WriteStepsTest, TheDisplayAddressTakesOctetsOnly)
{
    // As a T meter the tree has the display address row instead of row 1, which is hidden.
    identify(*tree, "T3M40CPTSCMDO0300000", "T24");
    // No answers are scripted, as the refusals are expected in the note beside the field and not
    // in a message box.
    ui::test::MessageBoxScript noBox({});
    show(2, [&](ui::Dialog& d) {
        ui::Window& address = *d.getItem(AllParameterDlg::kTreeIds[AllParameterDlg::kDisplayAddressRow]);
        ASSERT_TRUE(address.isVisible());
        EXPECT_FALSE(d.getItem(AllParameterDlg::kTreeIds[1])->isVisible());
        // Gives the text the user can see; a note that does not exist or is hidden counts as
        // empty.
        const auto note = [&] {
            const ui::Window* shown = d.getItem(AllParameterDlg::kNoteId);
            return shown && shown->isVisible() ? ui::test::shownText(*shown) : std::string();
        };
        // Ctrl+A selects the old text first, so that typing replaces it instead of adding to it.
        const auto retype = [&](const char* text) {
            address.setFocus();
            ui::test::key(address, 'A', ui::MOD_CONTROL);
            ui::test::type(address, text);
        };
        // The address before any edit. Each refusal of an odd number of digits must bring back
        // this one, not the text typed just before.
        const std::string held = address.getText();
        retype("1a2B");
        EXPECT_EQ(address.getText(), "1A2B");
        // Pasting drops what is no hex digit, so "-3F x" adds "3F" behind "1A2B".
        ui::test::setClipboardText("-3F x");
        ui::test::key(address, 'V', ui::MOD_CONTROL);
        EXPECT_EQ(address.getText(), "1A2B3F");
        // A seventh digit leaves half an octet, which can be judged only when the field is left,
        // not while typing.
        ui::test::type(address, "0");
        ui::test::key(address, ui::VK_TAB);
        // Lets the messages queued by leaving the field run, so that note, text and focus are
        // settled before they are checked.
        ui::test::pump();
        EXPECT_EQ(note(), "\"1A2B3F0\" is not taken: enter the octets as hex digits, two for each octet.");
        EXPECT_EQ(address.getText(), held);
        EXPECT_TRUE(address.hasFocus());

        // Enter in the field and a click on OK reach the check by different ways, the click moving
        // the focus off the field and Enter not, yet both must refuse alike.
        const std::function<void()> confirms[] = {[&] { ui::test::key(address, ui::VK_RETURN); },
                                                  [&] { click(d, ui::IDOK); }};
        for (const auto& confirm : confirms) {
            // Names the way under test in a failure message: the address of the first element
            // equals the array's own.
            SCOPED_TRACE(&confirm == confirms ? "Enter" : "click");
            retype("123");
            EXPECT_TRUE(note().empty()) << "typing again hides the note";
            confirm();
            ui::test::pump();
            EXPECT_TRUE(d.isVisible());
            // 2 is the value from SetUp; OK would have made it 7.
            EXPECT_EQ(run().getStep(), 2);
            EXPECT_EQ(note(), "\"123\" is not taken: enter the octets as hex digits, two for each octet.");
            EXPECT_EQ(address.getText(), held);
        }
        // More octets than the address holds are refused, not cut.
        retype("112233445566778899");
        // While typing, the field takes all 18 digits. The limit of 8 octets is applied on
        // leaving, so the note can name the 9 octets entered.
        EXPECT_EQ(address.getText(), "112233445566778899");
        ui::test::key(address, ui::VK_TAB);
        ui::test::pump();
        EXPECT_EQ(note(), "\"112233445566778899\" is not taken: it holds 9 octets, and this value holds at most 8.");
        retype("12ab");
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 7);
    const CString values = run().getIdValues();
    // The display address is the last field, and the text from the last bar on includes the bar
    // itself.
    EXPECT_EQ(values.Mid(values.ReverseFind('|')), "|12AB");
}

// An identification pasted or typed longer than its row holds is kept as
// it is and refused beside its field, as it is left and at OK, which keeps
// the step open and stores nothing; cut to fit by the user, it is taken.
TEST_F(WriteStepsTest, AnIdentificationLongerThanItsRowIsRefusedNotCut)
{
    ui::test::MessageBoxScript noBox({});
    const struct {
        int row;
        std::string pasted;
        // Part of the note to look for. The two last cases give only the end of the sentence,
        // which leaves out the quoted text.
        const char* words;
    } cases[] = {
        {0, "123456789", "\"123456789\" is not taken: it has 9 characters, and this value holds at most 8."},
        {4, "ID2.1xxxx", "\"ID2.1xxxx\" is not taken: it has 9 characters, and this value holds at most 8."},
        {6, std::string(33, '4'), "it has 33 characters, and this value holds at most 32."},
        {7, "\xE2\x82\xAC\xE2\x86\x92", "has no place for."},
    };
    show(2, [&](ui::Dialog& d) {
        const auto note = [&] {
            const ui::Window* shown = d.getItem(AllParameterDlg::kNoteId);
            return shown && shown->isVisible() ? ui::test::shownText(*shown) : std::string();
        };
        // All rows are worked in one open dialog, and each must end with a value that is taken, or
        // the OK after the loop could not close the step.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            ui::Window& field = *d.getItem(AllParameterDlg::kTreeIds[c.row]);
            ASSERT_TRUE(field.isVisible());
            field.setFocus();
            ui::test::key(field, 'A', ui::MOD_CONTROL);
            ui::test::setClipboardText(c.pasted);
            ui::test::key(field, 'V', ui::MOD_CONTROL);
            EXPECT_EQ(field.getText(), c.pasted);
            // Refused a first time on leaving the field, and a second time by OK below. Unlike the
            // display address, the refused text stays in the field for the user to shorten.
            ui::test::key(field, ui::VK_TAB);
            ui::test::pump();
            EXPECT_NE(note().find(c.words), std::string::npos) << note();
            click(d, ui::IDOK);
            ui::test::pump();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(run().getStep(), 2);
            EXPECT_TRUE(field.hasFocus());
            EXPECT_EQ(field.getText(), c.pasted);
            EXPECT_NE(note().find(c.words), std::string::npos) << note();
            // Taking away the last character is already an edit, and any edit hides the note,
            // whether or not the text would now be taken.
            ui::test::key(field, ui::VK_END);
            ui::test::key(field, ui::VK_BACK);
            EXPECT_TRUE(note().empty()) << "typing again hides the note";
            ui::test::key(field, 'A', ui::MOD_CONTROL);
            // Exactly the longest text each row holds, 32 characters in row 6 and 8 in the others,
            // which checks that the limit itself is still allowed.
            ui::test::type(field, c.row == 6 ? std::string(32, '4') : std::string("12345678"));
        }
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 7);
    // Rows 0, 4, 6 and 7 are filled and the rest are empty, so nothing of a refused text has
    // reached the run.
    EXPECT_EQ(run().getIdValues(), CString("12345678||||12345678||" + std::string(32, '4') + "|12345678||"));
}

TEST_F(WriteStepsTest, ThePreActionStepSetsTheClockAsItsButtonsSay)
{
    struct Case {
        const char* label;
        int choice;
        int offsetSteps;
        int button;
        // OK goes on to step 9, Back returns to 2 and Cancel ends at 0.
        int step;
        bool confirmed;
        bool disconnect;
        // "earlier" in this and the next field means untouched: Back and Cancel must write neither
        // the clock nor the groups.
        const char* clock;
        const char* writeGroups;
        // Only Back keeps the choice for the next showing. Three steps up from index 12 give
        // "1|9"; after OK and Cancel it stays empty.
        const char* clockChoice;
    } cases[] = {
        {"offset +2 h", ClockSetting::kPcTimeOffsetId, 2, ui::IDOK, 9, true, false, "FF00FFFFFFFFFFFFFF0078FF", "|CC",
         ""},
        {"PC time", ClockSetting::kPcTimeId, 0, ui::IDOK, 9, true, false, "FF00FFFFFFFFFFFFFF8000FF", "|CC", ""},
        {"keep", ClockSetting::kKeepClockId, 0, ui::IDOK, 9, true, false, "FF00FFFFFFFFFFFFFF8000FF", "", ""},
        {"Back", ClockSetting::kPcTimeOffsetId, -3, BParaPreActionDlg::kBackId, 2, false, false, "earlier", "earlier",
         "1|9"},
        {"Cancel", ClockSetting::kPcTimeOffsetId, 1, ui::IDCANCEL, 0, false, true, "earlier", "earlier", ""},
    };
    for (const Case& c : cases) {
        // Tree and run are shared by the cases, so each puts the markers and flags back before it
        // shows the step.
        text(*tree, "PIS01.MeterConfiguration.0")->setValue("earlier");
        run().setWriteGroups("earlier");
        run().setClockChoice(CString());
        run().setConfirmed(true);
        run().setDisconnectRequested(false);
        show(6, [&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Quorla - Actions before parameterisation");
            EXPECT_EQ(d.isButtonChecked(ClockSetting::kKeepClockId), 1);
            EXPECT_FALSE(d.getItem(ClockSetting::kOffsetListId)->isEnabled());
            click(d, c.choice);
            if (c.offsetSteps != 0)
                moveOffset(d, c.offsetSteps);
            click(d, c.button);
        });
        EXPECT_EQ(run().getStep(), c.step) << c.label;
        EXPECT_EQ(run().isConfirmed(), c.confirmed) << c.label;
        EXPECT_EQ(run().isDisconnectRequested(), c.disconnect) << c.label;
        EXPECT_EQ(treeClock(), c.clock) << c.label;
        EXPECT_EQ(run().getWriteGroups(), c.writeGroups) << c.label;
        EXPECT_EQ(run().getClockChoice(), c.clockChoice) << c.label;
    }
}

TEST_F(WriteStepsTest, ThePreActionStepShowsTheMeterClockAndRestoresTheChoice)
{
    // Read octet by octet: 07E9 is 2025, 06 and 0F are June 15, then 0E, 2D and 07 are 14:45:07.
    text(*device, "PIS01.MeterConfiguration.0")->setValue("07E9060FFF0E2D07FF800000");
    // 0x88 is 0x80 for daylight saving plus 0x08 for an invalid status. The clock text above ends
    // in 00, so the expected texts can come only from this object.
    number(*device, "CLK01.Status.0")->setValue64(0x88);
    run().setClockChoice("1|15");
    show(6, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(ClockSetting::kDateId), "2025-06-15");
        EXPECT_EQ(d.getItemText(ClockSetting::kTimeId), "14:45:07");
        EXPECT_EQ(d.getItemText(ClockSetting::kStatusId), "invalid clock status");
        EXPECT_EQ(d.getItemText(ClockSetting::kDaylightId), "DST active");
        EXPECT_EQ(d.isButtonChecked(ClockSetting::kPcTimeOffsetId), 1);
        auto* list = d.getItemAs<ui::ComboBox>(ClockSetting::kOffsetListId);
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(list->getCurSel(), 15);
        // Leaving the offset choice also puts the list back to "0 h", so the 15 restored from the
        // run does not linger behind a disabled list.
        click(d, ClockSetting::kPcTimeId);
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->getCurSel(), ClockSetting::kZeroOffsetIndex);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 9);
    EXPECT_EQ(run().getWriteGroups(), "|CC");
    EXPECT_EQ(treeClock(), "FF00FFFFFFFFFFFFFF8000FF");
}

TEST_F(WriteStepsTest, NothingChangedConfirmsTheWarningUnseen)
{
    run().setChangedCaptureObjects("LDP02");
    // There is no user action to pass: the step has to end with OK by itself, or show would have
    // nothing to close it.
    EXPECT_EQ(show(8, nullptr), ui::IDOK);
    EXPECT_EQ(run().getStep(), 9);
    EXPECT_TRUE(run().isConfirmed());
    // The name put in before is gone, so step 9 finds no changed capture objects to act on.
    EXPECT_EQ(run().getChangedCaptureObjects(), "");
}

TEST_F(WriteStepsTest, TheResetsChosenAreMarkedWithTheirCodes)
{
    // A configuration pair with demand and the dip table.
    text(*device, "CFG01.UserConfiguration.0")->setValue("0000000000Q0000000");
    // Has the device's helper take up the configuration just set; the step offers the resets by
    // it.
    device->refreshHelper();
    show(9, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - Actions after parameterisation");
        for (int id : {BParaPostAction::kEnergyRegistersId, BParaPostAction::kDemandRegistersId,
                       BParaPostAction::kDipTableId})
            click(d, id);
        click(d, ui::IDOK);
    });
    // Each code has a bar in front, the first one too, and the three stand in rising order.
    EXPECT_EQ(run().getResetCodes(), "|32|39|43");
    EXPECT_EQ(run().getStep(), 22);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_FALSE(run().isDisconnectRequested());
    EXPECT_TRUE(marked("ResetEnergyRegister"));
    // The mark belonging to the dip table box. The total registers were not chosen, and their mark
    // must stay off.
    EXPECT_TRUE(marked("ResetTableRegister"));
    EXPECT_FALSE(marked("ResetTotalRegister"));
}

TEST_F(WriteStepsTest, ChangedDedicatedLogsOfAClassicMeterAreResetInAnyCase)
{
    struct Case {
        // Names of the changed logs, joined by '|'.
        const char* changed;
        // With DEL01 among the changed logs the box is checked and locked, so the user cannot take
        // the reset back. With DEL07 alone it stays free and unchecked, and yet code 62 is set on
        // OK.
        bool boxChecked;
        const char* codes;
        std::vector<const char*> marks;
    } cases[] = {
        {"DEL01|DEL07", true, "|60|61|62",
         {"ResetDedicatedEventLogs", "ResetAdditionalDedEventLogs", "ResetDedEventLogGroup1", "ResetDedEventLogGroup2",
          "ResetDedEventLogGroup3"}},
        {"DEL07", false, "|62", {"ResetDedEventLogGroup3"}},
    };
    for (const Case& c : cases) {
        run().setChangedCaptureObjects(c.changed);
        show(9, [&](ui::Dialog& d) {
            // Cancel is disabled in both cases, because a changed log must be reset before the run
            // may end.
            EXPECT_FALSE(d.getItem(ui::IDCANCEL)->isEnabled());
            EXPECT_EQ(d.isButtonChecked(BParaPostAction::kDedicatedLogsId), c.boxChecked ? 1 : 0);
            EXPECT_EQ(d.getItem(BParaPostAction::kDedicatedLogsId)->isEnabled(), !c.boxChecked);
            // Closing the window cannot skip the reset either.
            ui::test::closeWindow(d);
            ASSERT_TRUE(d.isVisible());
            click(d, ui::IDOK);
        });
        EXPECT_EQ(run().getResetCodes(), c.codes) << c.changed;
        EXPECT_EQ(run().getStep(), 22);
        for (const char* mark : c.marks)
            EXPECT_TRUE(marked(mark)) << mark;
        // The device is not made anew between the cases, so the second one also shows that the
        // mark set by the first is gone.
        EXPECT_EQ(marked("ResetDedEventLogGroup1"), c.boxChecked) << c.changed;
    }
}

TEST_F(WriteStepsTest, OkWithoutAResetEndsTheRunAndAllRegistersChecksEveryRegister)
{
    // Codes of an earlier showing, which OK without a chosen reset must clear.
    run().setResetCodes("|32");
    show(9, [&](ui::Dialog& d) { click(d, ui::IDOK); });
    // With nothing to reset there is nothing left to write, so OK ends the run just as Cancel does
    // elsewhere: step 0, not confirmed, disconnect requested.
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_TRUE(run().isDisconnectRequested());
    EXPECT_EQ(run().getResetCodes(), "");
    show(9, [&](ui::Dialog& d) {
        // Checks the single registers and locks them. A second click unlocks them but leaves them
        // checked, so OK still resets the alert although the box for all registers is off again.
        click(d, BParaPostAction::kAllRegistersId);
        EXPECT_EQ(d.isButtonChecked(BParaPostAction::kResetAlertId), 1);
        EXPECT_FALSE(d.getItem(BParaPostAction::kResetAlertId)->isEnabled());
        click(d, BParaPostAction::kAllRegistersId);
        EXPECT_TRUE(d.getItem(BParaPostAction::kResetAlertId)->isEnabled());
        EXPECT_EQ(d.isButtonChecked(BParaPostAction::kResetAlertId), 1);
        click(d, ui::IDOK);
    });
    // One remaining reset is enough to go on to step 22 instead of ending the run.
    EXPECT_EQ(run().getStep(), 22);
    EXPECT_TRUE(marked("ResetAlert"));
}

} // namespace
