/*
 * Tests the forms for time windows, the second channel's medium, predefined modem settings and the
 * switch between GPRS and CSD. They run on real models over the fixture's meter data: a test sets
 * the numbers or texts a model depends on, creates the model, gives it a value and opens the form.
 * Input goes through the controls, and the result is read from the model again, so the path from
 * control to model is covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/communication/GprsCsdSwitchingView.h"
#include "views/forms/communication/PredefinedModemSettingsView.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeWindowModel.h"
#include "views/controls/FieldNote.h"
#include "views/forms/communication/SecondChannelMediumView.h"
#include "views/forms/timecontrol/TimeWindowView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// Adds read-only models and modem models to the form fixture, and owns the mask elements that the
// read-only models point to.
class CommunicationGroupFormsTest : public FormFixture {
protected:
    // By now the models made in a test body are gone, so the elements can be deleted without a
    // model still pointing to them. The base fixture is taken down last.
    void TearDown() override
    {
        for (ViewMaskElement* e : m_masks)
            delete e;
        FormFixture::TearDown();
    }
    // Makes a model read-only by inserting a mask element that grants neither reading nor writing.
    // To take effect on a form it is called before the form is opened.
    void readOnly(NodeModel& m)
    {
        auto* e = new ViewMaskElement(0);
        e->setReadWrite(false, false);
        // The element is kept here because the fixture deletes it at the end; the model is just
        // given the pointer.
        m_masks.push_back(e);
        m.insertMaskElement(e, -1);
    }
    // The meter is chosen first, then the hardware id is set in its data, and the model comes
    // last. The hardware id decides whether the buttons for loading defaults appear.
    std::unique_ptr<PredefinedModemSettingsModel> modem(int hardware)
    {
        meter(familyPQR({}, "P10"));
        number("CFG02.HardwareId.0")->setValue64(hardware);
        return make<PredefinedModemSettingsModel>("MPS01.PredefinedSetting.0!CFG02.HardwareId.0",
                                                  "TITLE=Modem|ENUMVALUES=Standard,GPRS,,Radio");
    }
    // Owned raw pointers, released in TearDown.
    std::vector<ViewMaskElement*> m_masks;
};

// An end before the start falls on the next day: from 22:00 to 01:30 is 2 hours to midnight plus 1
// h 30 m. Equal times give zero, not 24 hours. Hours and minutes out of range wrap separately, so
// 25:75 counts as 01:15 and leaves 45 minutes to 02:00. Missing minutes count as 0, and letters as
// 00:00.
TEST_F(CommunicationGroupFormsTest, TheTimeWindowsDurationRunsAcrossMidnight)
{
    struct Case {
        const char* start;
        const char* end;
        const char* duration;
    } const cases[] = {
        {"22:00", "01:30", "03 h 30 m"}, {"08:00", "08:00", "00 h 00 m"}, {"25:75", "02:00", "00 h 45 m"},
        {"7", "08:30", "01 h 30 m"},     {"abc", "00:10", "00 h 10 m"},   {"00:00", "23:59", "23 h 59 m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeWindowView::durationText(c.start, c.end), c.duration) << c.start << "-" << c.end;
}

TEST_F(CommunicationGroupFormsTest, PickingAnEndTimeWritesItAndShowsTheNewDuration)
{
    auto m = make<TimeWindowModel>("MAS01.Time1.0!MAS01.Time2.0!MAS01.State.0", "TITLE=Window");
    number("MAS01.State.0")->setValue64(4);
    // Set after the state number, and before the form is opened so that the form starts with this
    // window.
    m->setValueString("22:00|01:30");
    auto v = form<TimeWindowView>(*m);
    ASSERT_TRUE(v);
    auto* duration = v->getContentDialog()->getItem(TimeWindowView::kDurationId);
    EXPECT_EQ(duration->getText(), "03 h 30 m");
    // The duration is derived from the two times and is no input.
    EXPECT_FALSE(duration->isEnabled());
    auto* end = v->getContentDialog()->getItemAs<ComboBox>(TimeWindowView::kEndId);
    // One entry per half hour of the day, 24 times 2.
    ASSERT_EQ(end->getCount(), 48);
    pickText(*end, "02:30");
    EXPECT_EQ(duration->getText(), "04 h 30 m");
    // The pick must be reported by itself, with no further step by the user.
    EXPECT_GT(pane.writes, 0);
    EXPECT_EQ(m->getValueString(), "22:00|02:30");
}

// A time typed into a box of the window is a time of the day, taken as
// hh:mm when the box is left, or refused beside the box, which shows the
// time held; the meter's window keeps it.
TEST_F(CommunicationGroupFormsTest, ATypedTimeIsATimeOfTheDayOrRefusedBesideItsBox)
{
    auto m = make<TimeWindowModel>("MAS01.Time1.0!MAS01.Time2.0!MAS01.State.0", "TITLE=Window");
    number("MAS01.State.0")->setValue64(4);
    m->setValueString("22:00|01:30");
    auto v = form<TimeWindowView>(*m);
    ASSERT_TRUE(v);
    const std::string words = " is not taken: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm).";
    // The cases build on each other in one form: once "7:5" is taken as 07:05, the later windows
    // start at 07:05. A lone "7" is refused here, although the duration text above reads it as
    // seven o'clock.
    struct Case {
        int id;
        const char* typed;
        const char* shown;
        const char* window;
        std::string note;
    } const cases[] = {
        {TimeWindowView::kStartId, "25:75", "22:00", "22:00|01:30", "\"25:75\"" + words},
        {TimeWindowView::kStartId, "abc", "22:00", "22:00|01:30", "\"abc\"" + words},
        {TimeWindowView::kStartId, "7", "22:00", "22:00|01:30", "\"7\"" + words},
        {TimeWindowView::kStartId, "7:5", "07:05", "07:05|01:30", ""},
        {TimeWindowView::kEndId, "24:00", "01:30", "07:05|01:30", "\"24:00\"" + words},
        {TimeWindowView::kEndId, "23:59", "23:59", "07:05|23:59", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& box = *v->getContentDialog()->getItemAs<ComboBox>(c.id);
        pane.activate();
        box.setFocus();
        test::pump();
        // Emptied first, so the typed characters replace the held time and are not added to it.
        box.setText("");
        test::typeToFocus(c.typed);
        // The text is judged when the box loses the focus, so the Tab key is needed before
        // anything can be compared.
        test::keyToFocus(VK_TAB);
        test::pump();
        EXPECT_EQ(test::shownText(box), c.shown);
        EXPECT_EQ(std::string(m->getValueString()), c.window);
        const FieldNote* note = v->note();
        // A note that does not exist and one that is hidden both count as no note.
        EXPECT_EQ(note && note->isVisible() ? test::shownText(*note) : std::string(), c.note);
    }
    // From 07:05 to 23:59, the window left by the last case.
    EXPECT_EQ(v->getContentDialog()->getItem(TimeWindowView::kDurationId)->getText(), "16 h 54 m");
}

TEST_F(CommunicationGroupFormsTest, TheSecondChannelOffersOnlyGasHeatAndWaterChannels)
{
    struct Case {
        const char* letters;
        const char* group;
    } const cases[] = {{"GnWX", "0|1|3"}, {"EEEE", "0"}, {"HHHH", "0|1|2|3|4"}, {"", "0"}};
    // The position of a letter is its channel number, and 0, the entry for none, is always
    // offered. In "GnWX" the letters G and W qualify, giving channels 1 and 3; with "HHHH" all
    // four qualify.
    for (const Case& c : cases)
        EXPECT_EQ(SecondChannelMediumView::offeredGroup(c.letters), c.group) << c.letters;

    // The first character of each configuration id is the letter of its channel, so these four
    // make up "GnWX".
    const char* ids[] = {"GCdNI000", "nCdNI000", "WCdNI000", "XCdNI000"};
    for (int i = 0; i < 4; ++i)
        text(("MUR0" + std::to_string(i + 1) + ".ConfigId.0").c_str())->setValue(ids[i]);
    auto m = make<SecondChannelMediumModel>("SCM01.Channel.0!SCM01.Medium.0", "TITLE=Second channel");
    // Just the channel is given. The letters are added by the form when it composes "3|GnWX".
    m->setValueString("3");
    auto v = form<SecondChannelMediumView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(offered(v->getChannel()), "none~Channel 1 Gas~Channel 3 Water");
    EXPECT_EQ(v->getValueString(), "3|GnWX");
    pickText(v->getChannel(), "Channel 1 Gas");
    EXPECT_EQ(std::string(m->getValueString().GetString()), "1|GnWX");
}

// Hardware id 2 hides the button and 4 shows it. Each load button has its own file; a missing one
// leads to a message, and the second field of the value records which defaults were chosen.
TEST_F(CommunicationGroupFormsTest, ModemDefaultsLoadOnlyWhereTheModemTakesThemAndAMissingFileIsShown)
{
    {
        auto m = modem(2);
        auto v = form<PredefinedModemSettingsView>(*m);
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->getContentDialog()->getItem(PredefinedModemSettingsView::kLoadAslId)->isVisible());
    }
    auto m = modem(4);
    auto v = form<PredefinedModemSettingsView>(*m);
    ASSERT_TRUE(v);
    auto& asl = *v->getContentDialog()->getItem(PredefinedModemSettingsView::kLoadAslId);
    auto& etm = *v->getContentDialog()->getItem(PredefinedModemSettingsView::kLoadEtmId);
    ASSERT_TRUE(asl.isVisible());
    {
        // Supplies the OK for the one message the click is expected to raise, and records its
        // text.
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        clickOn(asl);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_NE(answers.requests()[0].text.find("Missing or corrupt file ["), std::string::npos);
        EXPECT_NE(answers.requests()[0].text.find("P_ASL.def]"), std::string::npos);
    }
    // The first character, the setting itself, is skipped, as the check concerns the field behind
    // it. That field is 1 even though the file was missing.
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(1), "|1");
    // Puts a file in place for the second button. The copy throws if the target already exists, so
    // it relies on a fresh data folder.
    std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/Param21.def",
                               m_root + "/data/P_ETM.def");
    {
        // An empty script, because loading a file that is present must raise no message.
        test::MessageBoxScript answers({});
        clickOn(etm);
        EXPECT_TRUE(answers.requests().empty());
    }
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(1), "|2");

    auto locked = modem(4);
    // Done before the form is opened, so its button and its list start out disabled.
    readOnly(*locked);
    auto r = form<PredefinedModemSettingsView>(*locked);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->getContentDialog()->getItem(PredefinedModemSettingsView::kLoadAslId)->isEnabled());
    EXPECT_FALSE(r->getSetting().isEnabled());
}

// The value holds the command for leaving GPRS, the command back and a flag. The flag is 1 while
// the command back is in use and 0 once a reset takes its place.
TEST_F(CommunicationGroupFormsTest, ResetClearsTheCommandBackAndInsertPutsTheMarkBehindTheSelection)
{
    meter(familyPQR({}, "P10"));
    number("CFG02.Modemtype.0")->setValue64(4);
    auto m = make<GprsCsdSwitchingModel>("CFG02.Modemtype.0!GCS01", "TITLE=GPRS/CSD");
    m->setValueString("AT+CGATT=0|ATD*99#|1");
    auto v = form<GprsCsdSwitchingView>(*m);
    ASSERT_TRUE(v);
    auto& back = *v->getContentDialog()->getItemAs<Edit>(GprsCsdSwitchingView::kToGprsId);
    EXPECT_TRUE(back.isEnabled());
    // Selects "ATD". The inserted mark must go behind the selection and not replace it.
    back.setSel(0, 3);
    clickOn(*v->getContentDialog()->getItem(GprsCsdSwitchingView::kInsertToGprsId));
    EXPECT_EQ(back.getText(), "ATD<CR><LF>*99#");
    int start = 0;
    int end = 0;
    back.getSel(start, end);
    // The caret ends up behind the mark: 3 selected characters plus the 8 of the mark.
    EXPECT_EQ(start, 11);
    EXPECT_EQ(std::string(m->getValueString().GetString()), "AT+CGATT=0|ATD*99#|1") << "the insert alone reports nothing";

    // Choosing the reset does report, so the model goes straight from the old command to an empty
    // one and never receives the inserted mark.
    clickOn(*v->getContentDialog()->getItem(GprsCsdSwitchingView::kWithResetId));
    EXPECT_EQ(back.getText(), "");
    EXPECT_FALSE(back.isEnabled());
    EXPECT_FALSE(v->getContentDialog()->getItem(GprsCsdSwitchingView::kInsertToGprsId)->isEnabled());
    // The emptied command keeps its place between two bars, and the first command is untouched.
    EXPECT_EQ(std::string(m->getValueString().GetString()), "AT+CGATT=0||0");
}

} // namespace
