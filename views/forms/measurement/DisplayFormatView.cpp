/*
 * Edits a display format held as "digits|places|scaler" and draws a preview of it. The lists come
 * from ranges and choices supplied by the model, so they are rebuilt first, then the model's
 * fields are selected, and only then are the labels derived from the selections. Whether the
 * scaler box can be used depends on a lock found while filling the lists together with the last
 * enable state, so both paths end in the same rule. Meters and register types without a scaler row
 * have it hidden and the rest moved into its place.
 */
#include "views/forms/measurement/DisplayFormatView.h"

#include <cstdint>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

std::string selectedText(const ui::ComboBox& box)
{
    // With nothing selected the index is -1, and the result is an empty string instead of a lookup
    // with a bad index.
    const int sel = box.getCurSel();
    return sel >= 0 ? box.getLBText(sel) : std::string();
}

void selectExact(ui::ComboBox& box, const CString& text)
{
    // A text that is not in the list gives -1, which clears the selection rather than leaving the
    // old one standing.
    box.setCurSel(box.findStringExact(-1, ui::toUtf8(text)));
}

// Both ends are included: 5 and 8 give four entries. A maximum below the minimum leaves the box
// empty.
void fillNumbers(ui::ComboBox& box, int minimum, int maximum)
{
    box.resetContent();
    for (int i = minimum; i <= maximum; ++i)
        box.addString(std::to_string(i));
}

} // namespace

void DisplayFormatView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 421;
    t.cy = 73;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kScalerLabelId, "Scaler", 10, 6, 40, 8, shown},
        {ItemKind::ComboBox, kScalerId, "", 54, 4, 70, 100, list | ui::CBS_SORT | ui::WS_DISABLED},
        {ItemKind::Static, kPowerLabelId, "Max. Primary Power:", 216, 6, 80, 8, shown},
        {ItemKind::Static, kPowerId, "1000 kW", 300, 6, 80, 8, shown},
        {ItemKind::Button, kDigitsFrameId, "", 4, 18, 206, 42, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kDigitsLabelId, "Number of Digits (including decimal places)", 10, 30, 160, 8, shown},
        {ItemKind::ComboBox, kDigitsId, "", 172, 28, 30, 100, list},
        {ItemKind::Static, kPlacesLabelId, "Decimal Places", 10, 44, 160, 8, shown},
        {ItemKind::ComboBox, kPlacesId, "", 172, 42, 30, 100, list},
        {ItemKind::Button, kPreviewFrameId, "", 214, 18, 203, 42, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kPreviewId, "8888.888", 220, 26, 112, 28, shown | ui::SS_RIGHT},
        {ItemKind::Static, kUnitId, "kWh", 336, 32, 40, 12, shown},
        {ItemKind::Static, kFactorId, "Scale Factor:", 336, 48, 76, 8, shown},
        {ItemKind::Static, kWarningId, "please verify the demand monitor threshold values after the format change", 4,
         63, 413, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

DisplayFormatView::DisplayFormatView(DisplayFormatModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    // Returning here leaves the boxes without windows; the other methods test hasWindow on a box
    // to detect this.
    if (!model || !content || !helper())
        return;
    content->subclassItem(kDigitsId, m_digits);
    content->subclassItem(kPlacesId, m_places);
    content->subclassItem(kScalerId, m_scaler);
    ui::Font lcd;
    lcd.face = "MeltaLCD";
    lcd.pointSize = 18;
    content->getItem(kPreviewId)->setFont(lcd);
    setItemText(kPreviewId, "---.---");
    ui::Font unit;
    unit.face = "Arial";
    unit.pointSize = 12;
    content->getItem(kUnitId)->setFont(unit);
    updateLabels();
    fillLists();
    show(kWarningId, false);
    exchangeData(false);
}

DisplayFormatModel* DisplayFormatView::formatModel() const
{
    return dynamic_cast<DisplayFormatModel*>(getRes2ndGenModel());
}

bool DisplayFormatView::isFamilyI() const
{
    return helper() && helper()->isFamilyI();
}

bool DisplayFormatView::typeIs(const char* keyword) const
{
    const DisplayFormatModel* m = formatModel();
    return m && m->getTypeKeyword() == keyword;
}

void DisplayFormatView::exchangeData(bool save)
{
    // Only the direction towards the screen arranges the scaler row; the height is fitted in both
    // directions.
    if (!save && m_digits.hasWindow())
        layoutScalerRow();
    fitDialogHeight(nullptr);
}

CString DisplayFormatView::getValueString() const
{
    if (!m_digits.hasWindow())
        return CString();
    return ui::toCp1252(selectedText(m_digits)) + "|" + ui::toCp1252(selectedText(m_places)) + "|" +
           ui::toCp1252(selectedText(m_scaler));
}

void DisplayFormatView::updateLabels()
{
    DisplayFormatModel* m = formatModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_digits.hasWindow())
        return;
    // Labels are derived from what the boxes show now, so callers must finish filling and
    // selecting first.
    const std::string scaler = selectedText(m_scaler);
    int factor = 0;
    // Longest number first, since "1000" also contains "100" and "10". With none of them the
    // factor stays 0 and its label is left empty and disabled.
    if (scaler.find("1000") != std::string::npos)
        factor = 1000;
    else if (scaler.find("100") != std::string::npos)
        factor = 100;
    else if (scaler.find("10") != std::string::npos)
        factor = 10;
    setItemText(kFactorId, CString());
    enableItem(kFactorId, false);
    if (factor) {
        CString format = "Scale Factor x %i";
        ResourceMgmt::loadString(format, kFactorTextId);
        CString text;
        textFormat::format(text, format, {factor});
        setItemText(kFactorId, text);
        enableItem(kFactorId, checkAllModelElements());
    }

    const int digits = stringToInt(ui::toCp1252(selectedText(m_digits)));
    const int places = stringToInt(ui::toCp1252(selectedText(m_places)));
    CString preview;
    if (isFamilyI())
        for (int i = digits; i < 8; ++i)
            preview += ' ';
    for (int i = places; i < digits; ++i)
        preview += '0';
    if (places > 0) {
        preview += '.';
        for (int i = 0; i < places; ++i)
            preview += '0';
    }
    setItemText(kPreviewId, preview);
    setItemText(kUnitId, m->getDisplayUnitText());

    // Asked without storing it: the form only shows it.
    std::uint64_t basic = 0;
    const double power = static_cast<double>(h->ratings().getMaxPrimaryPower(basic));
    // Unit kind 1 shows megavolt-amperes, any other kilovolt-amperes: 250000 reads "250.00 kVA" or
    // "0.25 MVA".
    const bool mega = m->getUnitKind() == 1;
    CString text;
    text.Format("%.2f %sVA", power / (mega ? 1000000.0 : 1000.0), mega ? "M" : "k");
    setItemText(kPowerId, text);
}

// Rebuilding empties the boxes and with them the selections, so a caller that has a value to show
// must select its fields again afterwards.
void DisplayFormatView::fillLists()
{
    DisplayFormatModel* m = formatModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_digits.hasWindow())
        return;
    // An empty range to start with: if the model leaves the two numbers alone, the list gets no
    // entries.
    int minimum = 0, maximum = -1;
    m->getDigitRange(minimum, maximum);
    fillNumbers(m_digits, minimum, maximum);
    minimum = 0;
    maximum = -1;
    m->getFractionDigitRange(minimum, maximum);
    fillNumbers(m_places, minimum, maximum);
    // With a single possible number of places there is nothing to choose, so it is preselected.
    if (minimum == maximum)
        m_places.setCurSel(0);

    CString choices;
    bool locked = false;
    m->getAllowedScalerTexts(choices, locked);
    m_scaler.resetContent();
    for (const CString& choice : splitKeepingEmpty(choices, '|')) {
        // The split keeps empty parts, which would otherwise appear as blank choices.
        if (choice.IsEmpty() || (h->isFamilyPQR() && choice.Find("x 10") >= 0))
            continue;
        m_scaler.addString(ui::toUtf8(choice));
    }
    // The lock is remembered because enableControls applies the scaler rule later without filling
    // the lists again.
    m_scalerLocked = locked || isFamilyI() || typeIs("IH_NORMAL") || typeIs("IH_CALIB");
    applyScalerState();
}

bool DisplayFormatView::selectFields(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    // Anything but exactly three fields leaves the present selections untouched.
    if (fields.size() != 3)
        return false;
    selectExact(m_digits, fields[0]);
    selectExact(m_places, fields[1]);
    selectExact(m_scaler, fields[2]);
    return true;
}

void DisplayFormatView::refreshFromModel(const CString& text)
{
    if (!m_digits.hasWindow())
        return;
    fillLists();
    selectFields(text);
    updateLabels();
}

void DisplayFormatView::afterRefresh()
{
    updateLabels();
    layoutScalerRow();
}

void DisplayFormatView::layoutScalerRow()
{
    MessDialog* content = getContentDialog();
    const DD_Helper* h = helper();
    if (!content || !h)
        return;
    const bool hidden =
        (h->isFamilyI() && !h->hasPrimaryValues()) || typeIs("IH_NORMAL") || typeIs("IH_CALIB");
    if (!hidden)
        return;
    for (int id : {kFactorId, kPowerId, kPowerLabelId, kScalerLabelId, kScalerId})
        show(id, false);
    // The scaler box itself is not among the shifted items, so after the first move the offset is
    // 0 and a repeated call, as after each refresh, does not shift the form again.
    const int dy = getVerticalOffset(content->getItem(kScalerId), content->getItem(kDigitsFrameId));
    if (dy == 0)
        return;
    for (int id : {kDigitsId, kPlacesId, kDigitsFrameId, kPreviewFrameId, kDigitsLabelId, kPlacesLabelId, kUnitId,
                   kPreviewId, kFactorId, kWarningId})
        shiftSubDialog(content->getItem(id), dy);
    fitDialogHeight(nullptr);
}

void DisplayFormatView::enableControls(bool enable)
{
    if (!m_digits.hasWindow())
        return;
    // Stored because fillLists also applies the scaler rule and must respect the last state
    // requested.
    m_enabled = enable;
    const bool cumulative = typeIs("DEMAND_CUMULATIVE");
    bool digits = enable;
    bool places = enable;
    if (isFamilyI()) {
        if (typeIs("DEMAND_RUNNING") || cumulative)
            digits = false;
    } else if (cumulative) {
        digits = places = false;
    }
    const DisplayFormatModel* m = formatModel();
    const bool readOnly = m && m->getScaler() == "READ_ONLY";
    m_digits.enable(digits && !readOnly);
    m_places.enable(places && !readOnly);
    applyScalerState();
}

void DisplayFormatView::applyScalerState()
{
    const DisplayFormatModel* m = formatModel();
    if (!m || !m_scaler.hasWindow())
        return;
    // The box starts from enable state, list lock and model check; the tests that follow can only
    // turn it off, so their order does not matter.
    bool on = m_enabled && !m_scalerLocked && checkAllModelElements();
    if (typeIs("DEMAND_CUMULATIVE") && !isFamilyI())
        on = false;
    if (!isFamilyI() && (typeIs("LTHD_NORMAL") || typeIs("LTHD_CALIB")))
        on = false;
    if (isFamilyI() && typeIs("DEMAND_RUNNING"))
        on = false;
    if (m->getScaler() == "READ_ONLY")
        on = false;
    m_scaler.enable(on);
}

// Only shows the warning and never hides it, so once an edit has raised it, it stays up. The
// callers are the user's edits; a plain refresh does not raise it.
void DisplayFormatView::applyWarningRule()
{
    const DD_Helper* h = helper();
    if (h && typeIs("DEMAND_RUNNING") && h->versions().isVersionB40Plus() && h->families().hasDemandMonitorObjects())
        show(kWarningId, true);
}

void DisplayFormatView::onDigitsChanged()
{
    // The change is reported before the lists are rebuilt, because their ranges and the fields
    // selected again both come from the model.
    notifyValueChanged();
    fillLists();
    if (const DisplayFormatModel* m = formatModel())
        selectFields(m->getValueString());
    updateLabels();
    applyWarningRule();
}

void DisplayFormatView::onScalerChanged()
{
    const DisplayFormatModel* m = formatModel();
    if (!m)
        return;
    // The box already shows the new scaler when the question appears, but the model has not been
    // told yet; only OK reports it.
    if (MessageBoxA::showMessageBoxById(kScalerQuestionId, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconInformation,
                                        0) == MessageBoxA::AnswerOk) {
        notifyValueChanged();
        fillLists();
        selectFields(m->getValueString());
        updateLabels();
        applyWarningRule();
        return;
    }
    // Declined: the model still holds the old scaler, so its third field is put back into the box,
    // and the labels follow.
    const std::vector<CString> fields = valueText::split(m->getValueString());
    if (fields.size() == 3) {
        selectExact(m_scaler, fields[2]);
        updateLabels();
        applyWarningRule();
    }
}

bool DisplayFormatView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::CBN_SELCHANGE)
        return true;
    switch (n.id) {
    case kDigitsId:
        onDigitsChanged();
        break;
    case kPlacesId:
        // Changing the places rebuilds no list, so unlike the digits it needs no new selection.
        notifyValueChanged();
        updateLabels();
        applyWarningRule();
        break;
    case kScalerId:
        onScalerChanged();
        break;
    default:
        break;
    }
    return true;
}
