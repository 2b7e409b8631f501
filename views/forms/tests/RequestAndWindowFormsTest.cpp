/*
 * Tests the text, PIN, GSM and modem time window forms over scripted models: what they ask of the
 * document, what they take from the user and what they show. A form is opened on a model with a
 * given value text, then clicked, typed into or given a new text. The results are read from the
 * controls, the note beside a field, the model's sent list and the requests a recording document
 * keeps. That document takes part only where a test hands it to the pane before clicking.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "viewmodelcat/framework/ComSpec.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "views/controls/FieldNote.h"
#include "views/forms/communication/GSMFieldView.h"
#include "views/forms/communication/ModemTimeWindowView.h"
#include "views/forms/communication/PINView.h"
#include "views/forms/generic/RStringView.h"
#include "views/forms/generic/RWStringView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

// The service document as the forms see it: what each request asked.
class RecordingDocument : public FormDocument {
public:
    void updateDeviceDescription() override { ++updates; }
    // Keeps the request's settings as load, continuous, view code and parts only, and reports
    // success without any communication. The order matters, since the test compares whole tuples.
    bool executeCommunication(ComSpec& request) override
    {
        requests.emplace_back(request.isLoad(), request.isContinuous(), request.getViewCode(), request.isPartsOnly());
        return true;
    }
    int updates = 0;
    std::vector<std::tuple<int, int, int, int>> requests;
};

class RequestAndWindowFormsTest : public ScriptedFormTest {
protected:
    // Clicks just inside the item's corner and then pumps, so that messages the click has posted
    // are handled before the caller checks anything.
    void click(ResourceView& v, int id)
    {
        test::click(*v.getContentDialog()->getItem(id), {5, 5});
        test::pump();
    }
    // Types into the box's edit and leaves it.
    void typeTime(ModemTimeWindowView& v, int id, const char* typed)
    {
        typeIntoBox(*v.getContentDialog()->getItemAs<ComboBox>(id), typed);
    }
    // Takes the start and the end as two texts of 24 hexadecimal digits with a bar between them.
    std::unique_ptr<ScriptedModel<CommunicationTimeModel>> window(const char* text)
    {
        return scripted<CommunicationTimeModel>("CTW01.StartTime.0!CTW01.EndTime.0", "Window", text);
    }

    RecordingDocument document;
};

TEST_F(RequestAndWindowFormsTest, ReadAndWriteAskTheDocument)
{
    // Must come before the first click, since the buttons reach the document through the pane.
    pane.document = &document;
    auto text = scripted<RWStringModel>("CFG01.UserConfiguration.0", "Phone|Enter the number|20", "0123");
    auto v = form<RWStringView>(*text);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, RWStringView::kHintId), "Enter the number");
    // The third field of the spec is the maximum length, and the second is the hint.
    EXPECT_EQ(v->getMaxLength(), 20);
    click(*v, RWStringView::kReadId);
    click(*v, RWStringView::kWriteId);

    auto pin = scripted<PINModel>("GSM01.Pin", "SIM PIN", "1234|Pin Ok");
    auto p = form<PINView>(*pin);
    ASSERT_TRUE(p);
    click(*p, PINView::kWriteId);

    auto gsm = scripted<GSMInstallationMonitorModel>("GSM01.InstallationMonitor", "GSM",
                                                     "-75|Field Strength: -75 dBm|Net [22801]|Stations: 3|State: ok");
    auto g = form<GSMFieldView>(*gsm);
    ASSERT_TRUE(g);
    click(*g, GSMFieldView::kReadId);

    using R = std::tuple<int, int, int, int>;
    // In the order of the clicks: the text form's read and write, the PIN's write, which alone
    // carries a view code, and the GSM read, which alone is continuous.
    EXPECT_EQ(document.requests, (std::vector<R>{R{1, 0, 0, 0}, R{0, 0, 0, 0}, R{0, 0, 305, 0}, R{1, 1, 0, 0}}));
    // One update of the device description for each of the four clicks.
    EXPECT_EQ(document.updates, 4);
    EXPECT_TRUE(text->getModelInfo()->isFieldParam()) << "the request runs on the marked parts";
}

// Enter in the form's field, which the form does not take for its own, goes
// to the pane, which applies the field as leaving it does: the value is
// written once and the focus stays in the field.
TEST_F(RequestAndWindowFormsTest, EnterInAFieldOfAFormAppliesItAsLeavingItDoes)
{
    auto text = scripted<RWStringModel>("CFG01.UserConfiguration.0", "Phone|Enter the number|20", "0123");
    auto v = form<RWStringView>(*text);
    ASSERT_TRUE(v);
    Window& field = item(*v, RWStringView::kTextId);
    focus(field);
    // Selects the old text, so that "0456" replaces "0123".
    test::key(field, 'A', MOD_CONTROL);
    test::type(field, "0456");
    // Enter is the only key sent after the text. The focus never leaves the field, so the single
    // write counted below comes from Enter.
    test::key(field, VK_RETURN);
    test::pump();
    EXPECT_EQ(pane.writes, 1);
    ASSERT_EQ(text->sent.size(), 1u);
    // Checks only that the text sent begins with "0456".
    EXPECT_EQ(std::string(text->sent[0]).rfind("0456", 0), 0u) << text->sent[0].GetString();
    EXPECT_TRUE(field.hasFocus());
}

// The text and the PIN of the forms: the meter's text is shown whole, even
// one longer than the field's maximum, and kept while the user leaves it be;
// a text typed or pasted up to the maximum is taken whole, a longer one is
// refused beside the field (the PIN's words never show it) and the field
// shows the text held again.
TEST_F(RequestAndWindowFormsTest, ATextLongerThanItsMaximumIsRefusedBesideTheFieldNeverCut)
{
    // 30 characters against a maximum of 20: the limit binds what the user enters, not what the
    // meter holds.
    const std::string held(30, 'h');
    auto text = scripted<RWStringModel>("CFG01.UserConfiguration.0", "Phone|Enter the number|20", held.c_str());
    auto v = form<RWStringView>(*text);
    ASSERT_TRUE(v);
    Window& field = item(*v, RWStringView::kTextId);
    EXPECT_EQ(test::shownText(field), held);
    EXPECT_FALSE(v->isModified());
    // Replaces the box's text through the clipboard and leaves the box with Tab, which is when the
    // form takes or refuses it. The check before Tab shows that the box itself cuts nothing. It
    // reads getText, which gives the PIN's real characters, unlike the shown text.
    const auto paste = [&](Window& box, const std::string& typed) {
        focus(box);
        test::key(box, 'A', MOD_CONTROL);
        test::setClipboardText(typed);
        test::key(box, 'V', MOD_CONTROL);
        EXPECT_EQ(box.getText(), typed) << "the field holds what was typed whole";
        test::key(box, VK_TAB);
        test::pump();
    };
    // One character above the maximum of 20, so this is the shortest text that must be refused.
    paste(field, std::string(21, '7'));
    // The note is a pointer that can be null, so the test stops here before reading through it.
    ASSERT_NE(v->note(), nullptr);
    EXPECT_EQ(test::shownText(*v->note()),
              "\"777777777777777777777\" is not taken: it has 21 characters, and this value holds at most 20.");
    EXPECT_EQ(test::shownText(field), held);
    EXPECT_TRUE(text->sent.empty());
    focus(field);
    test::type(field, "9");
    EXPECT_FALSE(v->note()->isVisible()) << "typing again takes the note away";
    // Exactly 20 characters, which must be taken whole. The one sent text counted below also shows
    // that neither the refused text nor the single "9" was sent.
    paste(field, std::string(20, '8'));
    EXPECT_FALSE(v->note()->isVisible());
    ASSERT_EQ(text->sent.size(), 1u);
    EXPECT_EQ(std::string(text->sent[0]), std::string(20, '8'));

    auto pin = scripted<PINModel>("GSM01.Pin", "SIM PIN", "1234|Pin Ok");
    auto p = form<PINView>(*pin);
    ASSERT_TRUE(p);
    Window& pinField = item(*p, PINView::kPinId);
    paste(pinField, "123456789012345");
    ASSERT_NE(p->note(), nullptr);
    const std::string words = test::shownText(*p->note());
    // The note shows eight stars for a PIN of 15 characters, so it takes neither the PIN's digits
    // nor its length into the quotation.
    EXPECT_EQ(words, "\"********\" is not taken: it has 15 characters, and this value holds at most 14.");
    EXPECT_FALSE(p->isModified());
    focus(pinField);
    test::type(pinField, "9");
    EXPECT_FALSE(p->note()->isVisible()) << "typing again takes the note away";
    // 14 digits is the longest PIN that is taken.
    paste(pinField, "12345678901234");
    EXPECT_FALSE(p->note()->isVisible());
    ASSERT_EQ(pin->sent.size(), 1u);
    // The PIN is the first field of the text sent; what follows it is not checked.
    EXPECT_EQ(valueText::split(pin->sent[0])[0], "12345678901234");
}

TEST_F(RequestAndWindowFormsTest, WithoutADocumentNothingIsAsked)
{
    // The second field is a filter here and there is no third, so the form falls back to its own
    // hint and to a maximum of 200.
    auto text = scripted<RWStringModel>("CFG01.UserConfiguration.0", "Phone|Filter=12", "0123");
    auto v = form<RWStringView>(*text);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, RWStringView::kHintId).rfind("Enter the number with", 0), 0u) << "a filter is no hint";
    EXPECT_EQ(v->getMaxLength(), 200);
    // The pane has no document in this test, so the click on Read must leave the model's parts
    // unmarked as well.
    click(*v, RWStringView::kReadId);
    EXPECT_TRUE(document.requests.empty());
    EXPECT_FALSE(text->getModelInfo()->isFieldParam());
}

// A text longer than its field shows its end behind "..." until the field
// has the focus; the value stays whole.
TEST_F(RequestAndWindowFormsTest, ALongReadOnlyTextShowsItsEndUntilFocused)
{
    // 234 characters in all, with an ending that can be told from the run of x before it.
    const std::string full = "internet.provider.example/" + std::string(200, 'x') + "/apn-end";
    auto apn = scripted<RStringModel>("CFG01.UserConfiguration.0", "APN", full.c_str());
    auto v = form<RStringView>(*apn);
    ASSERT_TRUE(v);
    Window& field = item(*v, RStringView::kTextId);
    const std::string shortened = test::shownText(field);
    ASSERT_EQ(shortened.rfind("...", 0), 0u) << shortened;
    // Without its three dots the shortened text must equal the same number of characters at the
    // end of the full one. If 43 characters are shown, for instance, 40 of them are text and are
    // compared with the full text from position 194 on.
    EXPECT_EQ(full.substr(full.size() - (shortened.size() - 3)), shortened.substr(3)) << "the end of the text";
    // The shortened text, dots included, must fit the width of the field's text area.
    EXPECT_LE(field.textExtent(shortened).cx, static_cast<Edit&>(field).getTextArea().width());
    focus(field);
    EXPECT_EQ(test::shownText(field), full);
    // Leaving the field must bring back exactly the same shortened text, while the form's value
    // remains the full one.
    test::key(field, VK_TAB);
    test::pump();
    EXPECT_EQ(test::shownText(field), shortened);
    EXPECT_EQ(std::string(v->getValueString()), full);

    auto pin = scripted<RStringModel>("CFG01.UserConfiguration.0", "PIN state", "ready");
    auto p = form<RStringView>(*pin);
    ASSERT_TRUE(p);
    EXPECT_EQ(shownIn(*p, RStringView::kTextId), "ready") << "a text that fits stays as it is";
}

TEST_F(RequestAndWindowFormsTest, ThePinIsMaskedAndOnlyItCounts)
{
    auto pin = scripted<PINModel>("GSM01.Pin", "SIM PIN", "1234|Pin Ok");
    auto v = form<PINView>(*pin);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, PINView::kStatusId), "Pin Ok");
    EXPECT_EQ(test::shownText(*v->getContentDialog()->getItem(PINView::kPinId)).find("1234"), std::string::npos);
    EXPECT_FALSE(v->isModified());
    // Only the status field differs from the text received, and the PIN is the same, so the form
    // must not count as modified.
    v->setValueString("1234|SIM busy");
    EXPECT_FALSE(v->isModified()) << "the state is not the user's";

    // The model's own texts keep the PIN to its edit.
    auto real = make<PINModel>("GSM01.Pin", "SIM PIN");
    real->setValueString("98765|");
    // First makes sure that the model does hold the PIN. Otherwise its absence from the printed
    // texts would prove nothing.
    ASSERT_EQ(valueText::split(real->getValueString())[0], "98765");
    for (const CString& shown : {real->printText(), real->getOneLineText(), real->getExportText()})
        EXPECT_EQ(shown.Find("98765"), -1) << shown.GetString();
}

TEST_F(RequestAndWindowFormsTest, TheFieldStrengthBarTakesTheColourOfItsQuality)
{
    // Only three fields, which is the short form of the text; the five-field form at the end of
    // the test brings the Read button back.
    auto gsm = scripted<GSMInstallationMonitorModel>("GSM01.InstallationMonitor", "GSM", "-95|a|b");
    auto v = form<GSMFieldView>(*gsm);
    ASSERT_TRUE(v);
    int low = 0, high = 0;
    v->getBar().getRange(low, high);
    EXPECT_EQ(low, -111);
    EXPECT_EQ(high, -51);
    EXPECT_FALSE(visible(*v, GSMFieldView::kReadId)) << "three fields hide Read";
    // The rows give red at -95, yellow at -91 and green from -71 on. The last value, -20, lies
    // above the bar's upper end of -51 and must stay green.
    struct Case {
        int dbm;
        Color expected;
    } const cases[] = {{-95, {255, 0, 0, 255}}, {-91, {255, 255, 0, 255}}, {-71, {0, 255, 0, 255}},
                       {-20, {0, 255, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbm);
        v->setValueString(CString(std::to_string(c.dbm).c_str()) + "|a|b");
        test::pump();
        CMacProgressCtrl& bar = v->getBar();
        EXPECT_EQ(bar.getBarColor().toRgb(), c.expected.toRgb());
        // Near the start of the bar, where every position has filled it;
        // the shading lightens the colour, so its strong channels tell it.
        const Rect r = bar.getClientRect();
        // A sixteenth of the width lies within the filled part even for the weakest value: -95 is
        // 16 steps above the lower end of -111, out of 60, which is about a quarter of the bar.
        const Color shown = test::pixelAt(bar, {r.width() / 16, r.height() / 2});
        // Reduces each channel to strong or not. Yellow then means strong red and green, and blue
        // must not be strong in any of the cases.
        auto strong = [](std::uint8_t channel) { return channel >= 200; };
        EXPECT_EQ(strong(shown.r), strong(c.expected.r)) << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
        EXPECT_EQ(strong(shown.g), strong(c.expected.g)) << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
        EXPECT_FALSE(strong(shown.b));
    }
    v->setValueString("-60|a|b|Stations: 2|State: ok");
    EXPECT_TRUE(visible(*v, GSMFieldView::kReadId));
    EXPECT_EQ(shownIn(*v, GSMFieldView::kStationsId), "Stations: 2");
}

// A time typed is a time of the day or refused beside its box, never
// wrapped into the day: the box shows the time it held, and the window
// keeps it.
TEST_F(RequestAndWindowFormsTest, ATypedTimeIsATimeOfTheDayOrRefusedBesideItsBox)
{
    // A window from 00:00 to 01:00 with no day given, so both boxes start with a valid time.
    auto m = window("FFFFFFFFFF000000FF8000FF|FFFFFFFFFF010000FF8000FF");
    auto v = form<ModemTimeWindowView>(*m);
    ASSERT_TRUE(v);
    v->applyAccessMask();
    const std::string words = " is not taken: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm).";
    // The rows run on one form and build on each other, so their order matters. After "7:5" the
    // start is 07:05, and each refused start must show that time again. The end was not typed by
    // then, but the window of one hour has moved with its start, so a refused "24:00" goes back to
    // 08:05. A row with an empty note expects no note to be visible.
    struct Case {
        int id;
        const char* typed;
        const char* shown;
        std::string note;
    } const cases[] = {
        {ModemTimeWindowView::kStartId, "7:5", "07:05", ""},
        {ModemTimeWindowView::kStartId, "25:70", "07:05", "\"25:70\"" + words},
        {ModemTimeWindowView::kStartId, "1230", "07:05", "\"1230\"" + words},
        {ModemTimeWindowView::kStartId, "12:60", "07:05", "\"12:60\"" + words},
        {ModemTimeWindowView::kStartId, "", "07:05",
         "A time is needed: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm)."},
        {ModemTimeWindowView::kEndId, "24:00", "08:05", "\"24:00\"" + words},
        {ModemTimeWindowView::kEndId, "9:30", "09:30", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeTime(*v, c.id, c.typed);
        EXPECT_EQ(shownIn(*v, c.id), c.shown);
        const FieldNote* note = v->note();
        // A note that was never created and one that is hidden both count as no note.
        EXPECT_EQ(note && note->isVisible() ? test::shownText(*note) : std::string(), c.note);
    }
    // From 07:05 to 09:30 is 2 hours and 25 minutes.
    EXPECT_EQ(shownIn(*v, ModemTimeWindowView::kDurationId), "02 h 25 m");
    // The times are held in hexadecimal pairs: 07:05 is 0705 and 09:30 is 091E. The refused
    // entries have left no trace in the text.
    EXPECT_EQ(v->getValueString(), "FFFFFFFFFF070500FF8000FF|FFFFFFFFFF091E00FF8000FF");
}

TEST_F(RequestAndWindowFormsTest, WindowsPastMidnightEndOnTheNextDay)
{
    // The received text is what the model shows, and sent is the form's value text right after
    // opening, with nothing typed. The fourth pair is the day of the month and the fifth the day
    // of the week; the sixth and seventh are the hour and the minute. Only the day of the end may
    // differ between the two texts.
    struct Case {
        const char* received;
        const char* sent;
    } const cases[] = {
        // Weekly on Sunday, 22:00 to 02:00: Monday.
        {"FFFFFFFF07160000FF8000FF|FFFFFFFF07020000FF8000FF", "FFFFFFFF07160000FF8000FF|FFFFFFFF01020000FF8000FF"},
        // Monthly on the last day: the 1st; on the second-last: the last.
        {"FFFFFFFEFF160000FF8000FF|FFFFFFFEFF020000FF8000FF", "FFFFFFFEFF160000FF8000FF|FFFFFF01FF020000FF8000FF"},
        {"FFFFFFFDFF160000FF8000FF|FFFFFFFDFF020000FF8000FF", "FFFFFFFDFF160000FF8000FF|FFFFFFFEFF020000FF8000FF"},
        // Monthly on the 5th, ending where it starts: the 6th.
        {"FFFFFF05FF080000FF8000FF|FFFFFF05FF080000FF8000FF", "FFFFFF05FF080000FF8000FF|FFFFFF06FF080000FF8000FF"},
        // Within the day.
        {"FFFFFFFFFF081E00FF8000FF|FFFFFFFFFF091E00FF8000FF", "FFFFFFFFFF081E00FF8000FF|FFFFFFFFFF091E00FF8000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        auto m = window(c.received);
        auto v = form<ModemTimeWindowView>(*m);
        ASSERT_TRUE(v);
        // The day moves on when the end is not later than the start, equal times included: 08:00
        // to 08:00 on the 5th ends on the 6th. Sunday, 07, wraps round to Monday, 01.
        EXPECT_EQ(v->getValueString(), c.sent);
    }
}

TEST_F(RequestAndWindowFormsTest, AnUnspecifiedOrMalformedWindowShowsNothingFalse)
{
    // The start has FF for both hour and minute, so it gives no time, while the end is a plain
    // 02:00. Without a start there is no duration to show either.
    auto m = window("FFFFFFFFFFFFFF00FF8000FF|FFFFFFFFFF020000FF8000FF");
    auto v = form<ModemTimeWindowView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, ModemTimeWindowView::kStartId), "");
    EXPECT_EQ(shownIn(*v, ModemTimeWindowView::kDurationId), "");
    EXPECT_EQ(v->getValueString(), m->shown) << "the model's window stays";

    // A valid weekly window on Tuesday, 02, from 08:00 to 09:00, opened before the malformed texts
    // are set on the same form.
    auto weekly = window("FFFFFFFF02080000FF8000FF|FFFFFFFF02090000FF8000FF");
    auto w = form<ModemTimeWindowView>(*weekly);
    ASSERT_TRUE(w);
    auto& days = *w->getContentDialog()->getItemAs<ComboBox>(ModemTimeWindowView::kWeekdayId);
    EXPECT_EQ(days.getLBText(days.getCurSel()), "Tuesday");
    // The first text is one digit short at its end, and the second has an x where the bar belongs.
    // After either of them the start box must still read 08:00.
    for (const char* bad : {"FFFFFFFF02080000FF8000FF|FFFFFFFF02090000FF8000F",
                            "FFFFFFFF02080000FF8000FFxFFFFFFFF02090000FF8000FF"}) {
        w->setValueString(bad);
        EXPECT_EQ(shownIn(*w, ModemTimeWindowView::kStartId), "08:00") << bad;
    }
}

} // namespace
