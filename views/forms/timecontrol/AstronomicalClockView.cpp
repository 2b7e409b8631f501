/*
 * Edits a location, two astronomical signals and a timeout, and converts between the fields on the
 * form and a value text of 13 fields. Degrees are shown with decimals but travel as whole
 * thousandths. The edits sit in one array whose index order is shared by the id table, the ranges
 * and the value text code. The ticks of the group boxes decide which edits are open and which
 * range the timeout takes, so bindRanges() runs again after a refresh and ahead of each change
 * that is passed on.
 */
#include "views/forms/timecontrol/AstronomicalClockView.h"

#include <cmath>
#include <cstdint>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"

namespace {

// Same order as m_edits, so a position here is an index there: 0 to 2 location, 3 to 5 signal 1, 6
// to 8 signal 2, 9 timeout.
constexpr int kEditIds[10] = {26673, 26676, 26677, 26680, 26681, 26682, 26683, 26684, 26685, 26686};

// Rounds to the nearest whole number, because 47.167 has no exact binary form and its product with
// 1000 may fall just short of 47167; cutting it off would then lose a thousandth. Empty text or
// text that is no number gives 0.
std::int32_t thousandths(const CString& degrees)
{
    return static_cast<std::int32_t>(std::lround(std::atof(degrees.GetString()) * 1000.0));
}

// The way back: 47167 becomes 47.167. Up to 180 degrees a float is exact to far less than a
// thousandth, so the three decimals survive.
CString degreesText(std::int32_t thousandths)
{
    return doubleToStringWithDecimals(static_cast<float>(thousandths) / 1000.0f, 3);
}

} // namespace

void AstronomicalClockView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style box = shown | ui::BS_GROUPBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 218;
    t.style = ui::WS_CHILD;
    // One line of the form: label, edit and hint. The two texts sit 2 units lower than the edit to
    // line up with what is typed in it.
    const auto row = [&t](int y, const char* label, int id, const char* hint) {
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, label, 12, y + 2, 96, 8, shown});
        t.items.push_back({ItemKind::Edit, id, "", 110, y, 40, 12, edit});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, hint, 154, y + 2, 140, 8, shown});
    };
    t.items.push_back({ItemKind::Button, kLocationBoxId, "Location Coordinates for Astronomical Signals", 4, 2, 292, 58, box});
    // The two escaped bytes are the degree sign in UTF-8. The space after them ends the escape; a
    // hex digit in its place would be read as part of it.
    row(14, "Latitude", kLatitudeId, "\xC2\xB0 (-90...+90) with 3 decimals. Example: 47.167");
    row(29, "Longitude", kLongitudeId, "\xC2\xB0 (-180...+180) with 3 decimals. Example: 8.517");
    row(44, "Time Zone", kTimeZoneId, "Minutes (-720...+720) East = positive numbers");
    for (int s = 0; s < 2; ++s) {
        // Signal boxes start at 64 and 124 and are 56 high, so the second ends at 180, clear of
        // the timeout box at 186.
        const int top = 64 + 60 * s;
        t.items.push_back({ItemKind::Button, kSignalBoxIds[s], s == 0 ? "Astronomical Signal 1" : "Astronomical Signal 2",
                           4, top, 292, 56, box});
        row(top + 12, "Max. Random Time", kSignalEditIds[s][0], "Minutes (0...10)");
        row(top + 27, "Offset Sunrise", kSignalEditIds[s][1], "Minutes (-480...+480)");
        row(top + 42, "Offset Sunset", kSignalEditIds[s][2], "Minutes (-480...+480)");
    }
    t.items.push_back({ItemKind::Button, kTimeoutBoxId, "Timeout for Remote Signal Control", 4, 186, 292, 28, box});
    row(198, "Return to normal mode after", kTimeoutId, "Minutes (1...1440)");
    ui::registerDialogTemplate(t);
}

AstronomicalClockView::AstronomicalClockView(AstronomicalClockModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // The template holds plain group boxes; each is attached to its member first and then given
    // its check box.
    for (int i = 0; i < 2; ++i) {
        content->subclassItem(kSignalBoxIds[i], m_signalBoxes[static_cast<size_t>(i)]);
        m_signalBoxes[static_cast<size_t>(i)].createCheckBox(ui::BS_AUTOCHECKBOX);
    }
    content->subclassItem(kTimeoutBoxId, m_timeoutBox);
    m_timeoutBox.createCheckBox(ui::BS_AUTOCHECKBOX);
    for (int i = 0; i < 10; ++i)
        m_edits[static_cast<size_t>(i)].subclass(*content, kEditIds[i]);
    // Coordinates take one point, the others a sign.
    m_edits[0].setKeyFilter(30);
    m_edits[1].setKeyFilter(30);
    for (int i = 2; i < 10; ++i)
        m_edits[static_cast<size_t>(i)].setKeyFilter(21);
    // Comes after the timeout box has its check box, since its tick chooses a range.
    bindRanges();
}

// An id that is not in the table yields the timeout edit, because a reference must refer to
// something; pass ids from kEditIds.
StatusEdit& AstronomicalClockView::edit(int id)
{
    for (int i = 0; i < 10; ++i)
        if (kEditIds[i] == id)
            return m_edits[static_cast<size_t>(i)];
    return m_edits[9];
}

void AstronomicalClockView::bindRanges()
{
    // The timeout takes 1 to 1440 when ticked and just 0 when not, so this choice goes stale
    // whenever the tick changes. The edits get pointers into m_ranges, which belongs to the view.
    const Range ranges[10] = {Latitude, Longitude, TimeZone, RandomTime, Offset, Offset,
                              RandomTime, Offset,  Offset,   m_timeoutBox.getCheck() == 1 ? Timeout : NoTimeout};
    for (int i = 0; i < 10; ++i)
        m_edits[static_cast<size_t>(i)].setRangeSpec(&m_ranges[static_cast<size_t>(ranges[i])]);
    // The meter holds the coordinates in thousandths of a degree: a finer
    // one typed is refused, never rounded to them.
    for (int i = 0; i < 2; ++i)
        m_edits[static_cast<size_t>(i)].setRealStep(numberEntry::Step{3, 1});
}

CString AstronomicalClockView::getValueString() const
{
    auto& self = const_cast<AstronomicalClockView&>(*this);
    const auto text = [&self](int i) { return self.m_edits[static_cast<size_t>(i)].getText(); };
    const auto check = [](const CCheckableGroupBox& box) { return CString(box.getCheck() == 1 ? "1" : "0"); };
    // Each signal's tick stands before its three numbers, at fields 3 and 7, but the timeout's
    // tick stands after its minutes, at field 12. refreshFromModel() relies on the same layout.
    return valueText::join({int64ToString(thousandths(text(0))), int64ToString(thousandths(text(1))), text(2),
                            check(m_signalBoxes[0]), text(3), text(4), text(5), check(m_signalBoxes[1]), text(6),
                            text(7), text(8), text(9), check(m_timeoutBox)});
}

void AstronomicalClockView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    m_signalBoxes[0].setCheck(field(3) == "1" ? 1 : 0);
    m_signalBoxes[1].setCheck(field(7) == "1" ? 1 : 0);
    m_edits[0].setText(degreesText(stringToInt(field(0))));
    m_edits[1].setText(degreesText(stringToInt(field(1))));
    m_edits[2].setText(field(2));
    for (int i = 0; i < 3; ++i) {
        // The ticks at fields 3 and 7 shift the numbers: edits 3 to 5 come from fields 4 to 6, and
        // edits 6 to 8 from fields 8 to 10.
        m_edits[static_cast<size_t>(3 + i)].setText(field(static_cast<std::size_t>(4 + i)));
        m_edits[static_cast<size_t>(6 + i)].setText(field(static_cast<std::size_t>(8 + i)));
    }
    m_edits[9].setText(field(11));
    m_timeoutBox.setCheck(field(12) == "1" ? 1 : 0);
    // Must follow the setting of the timeout's tick above, or the timeout would keep the range of
    // the previous value.
    bindRanges();
}

void AstronomicalClockView::enableControls(bool enable)
{
    for (int i = 0; i < 3; ++i)
        m_edits[static_cast<size_t>(i)].enable(enable);
    for (auto* box : {&m_signalBoxes[0], &m_signalBoxes[1], &m_timeoutBox})
        box->enable(enable);
    for (int s = 0; s < 2; ++s) {
        // A signal's edits open only when the form is enabled and its own box is ticked. Index 3 +
        // 3 * s + k picks them: s = 1 and k = 2 give 8, the second signal's sunset offset.
        const bool on = enable && m_signalBoxes[static_cast<size_t>(s)].getCheck() == 1;
        for (int k = 0; k < 3; ++k)
            m_edits[static_cast<size_t>(3 + 3 * s + k)].enable(on);
    }
    // A read-only group leaves no field open, the timeout's neither.
    m_edits[9].enable(enable && m_timeoutBox.getCheck() == 1);
}

// Rewrites the field through the same conversion that getValueString() uses, so what is shown
// matches what is sent: 8.5174 becomes 8517 and then 8.517.
void AstronomicalClockView::roundCoordinate(int id)
{
    StatusEdit& e = edit(id);
    e.setText(degreesText(thousandths(e.getText())));
}

void AstronomicalClockView::notifyValueChanged()
{
    // The ranges come first because a click may just have changed the timeout's tick; the base
    // class is called last, when ranges and coordinates are up to date.
    bindRanges();
    roundCoordinate(kLatitudeId);
    roundCoordinate(kLongitudeId);
    Res2ndGenView::notifyValueChanged();
}

bool AstronomicalClockView::onContentNotify(const ui::Notification& n)
{
    // Nothing is passed on or overwritten while the view is applying a value.
    if (isApplying())
        return true;
    if (n.code == ui::BN_CLICKED) {
        for (int s = 0; s < 2; ++s)
            if (n.id == kSignalBoxIds[s]) {
                // The zeros have to be in the edits before the change is passed on, as the value
                // text is read from them. Ticking a box leaves its numbers as they are.
                if (m_signalBoxes[static_cast<size_t>(s)].getCheck() != 1)
                    for (int k = 0; k < 3; ++k)
                        m_edits[static_cast<size_t>(3 + 3 * s + k)].setText("0");
                notifyValueChanged();
                return true;
            }
        if (n.id == kTimeoutBoxId) {
            // Ticking starts at 1, the lowest minute allowed, and unticking puts 0, the one value
            // its other range accepts.
            m_edits[9].setText(m_timeoutBox.getCheck() == 1 ? "1" : "0");
            notifyValueChanged();
            return true;
        }
    }
    // The coordinates are passed on when the focus leaves them, so a half-typed number is not
    // rounded under the user's hands.
    if ((n.id == kLatitudeId || n.id == kLongitudeId) && n.code == ui::EN_KILLFOCUS)
        notifyValueChanged();
    return true;
}
