#include "views/forms/measurement/DisplayResolutionView.h"

#include <cmath>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

constexpr const char* kPatterns = "0000.0000 kWh~00000.000 kWh~000000.00 kWh~0000000.0 kWh~00000000 kWh~"
                                  "00000.000 MWh~000000.00 MWh~0000000.0 MWh~00000000 MWh";
constexpr const char* kValues = "-1|4|4~0|5|3~1|6|2~2|7|1~3|8|0~3|5|3~4|6|2~5|7|1~6|8|0";
constexpr const char* kGroups = "0|1~1|2~1|2|3~2|3|4~3|4|5|6~5|6|7~6|7|8";

// The nominal primary power in VA, asked without storing the maximum.
double nominalPower(const DD_Helper* helper)
{
    std::uint64_t nominal = 0;
    if (helper)
        helper->ratings().getMaxPrimaryPower(nominal);
    return static_cast<double>(nominal);
}

} // namespace

void DisplayResolutionView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 280;
    t.cy = 92;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Resolution", 4, 6, 90, 8, shown},
        {ItemKind::ComboBox, kResolutionId, "", 100, 4, 90, 120, list},
        {ItemKind::Static, ui::IDC_STATIC, "Nominal primary power", 4, 22, 90, 8, shown},
        {ItemKind::Static, kPowerId, "1000 kW", 100, 22, 90, 8, shown},
        {ItemKind::Button, ui::IDC_STATIC, "Display", 4, 34, 190, 28, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kPreviewId, "8888.888", 10, 42, 120, 16, shown | ui::SS_RIGHT},
        {ItemKind::Static, kUnitId, "kWh", 136, 44, 50, 12, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Losses resolution", 4, 68, 90, 8, shown},
        {ItemKind::Static, kLossesId, "8888.8888", 100, 68, 90, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Digits per second", 4, 80, 90, 8, shown},
        {ItemKind::Static, kRateId, "2.78", 100, 80, 90, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

DisplayResolutionView::DisplayResolutionView(DisplayResolutionModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_resolution.subclass(*content, kResolutionId);
    ui::Font lcd;
    lcd.face = "MeltaLCD";
    lcd.pointSize = 18;
    content->getItem(kPreviewId)->setFont(lcd);
    setItemText(kPreviewId, "---.---");
    ui::Font unit;
    unit.face = "Arial";
    unit.pointSize = 12;
    content->getItem(kUnitId)->setFont(unit);
    m_resolution.setItemTexts(kPatterns, '~');
    m_resolution.setItemValues(kValues);
    m_resolution.setGroups(kGroups);
    m_resolution.selectGroup(resolutionClass());
    m_resolution.selectValue(model->getValueString());
    updatePreview(false);
}

DisplayResolutionModel* DisplayResolutionView::resolutionModel() const
{
    return dynamic_cast<DisplayResolutionModel*>(getRes2ndGenModel());
}

int DisplayResolutionView::resolutionClass() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper ? helper->ratings().getDisplayResolutionIndex() : 0;
}

CString DisplayResolutionView::getValueString() const
{
    return m_resolution.hasWindow() ? m_resolution.getValue() : CString();
}

void DisplayResolutionView::refreshFromModel(const CString& text)
{
    if (!m_resolution.hasWindow())
        return;
    m_resolution.selectGroup(resolutionClass());
    m_resolution.selectValue(text);
    updatePreview(false);
}

void DisplayResolutionView::afterRefresh()
{
    if (!m_resolution.hasWindow())
        return;
    const double power = nominalPower(getDeviceDescriptionHelper());
    const bool kilo = resolutionClass() < 3;
    CString text;
    text.Format(kilo ? "%8.3f kVA" : "%8.3f MVA", power / (kilo ? 1000.0 : 1000000.0));
    setItemText(kPowerId, text);
    const CString value = m_resolution.getValue();
    m_resolution.selectGroup(resolutionClass());
    m_resolution.selectValue(value);
}

void DisplayResolutionView::enableControls(bool enable)
{
    // Kept as the box's allowance: a group change applies the rule again.
    if (m_resolution.hasWindow())
        m_resolution.setEnabled(enable);
}

DisplayResolutionView::Preview DisplayResolutionView::previewOf(const CString& pattern)
{
    Preview p;
    if (pattern.IsEmpty())
        return p;
    int i = 0;
    const int length = pattern.GetLength();
    for (; i < length && pattern[i] == '0'; ++i)
        p.display += '0';
    const int before = p.display.GetLength();
    if (i < length && pattern[i] == '.') {
        p.display += '.';
        for (++i; i < length && pattern[i] == '0'; ++i) {
            p.display += '0';
            ++p.places;
        }
    }
    if (before == 0) {
        p.losses = p.display;
    } else if (p.places == 0) {
        p.losses = p.display.Left(before - 1) + ".0";
    } else {
        // One more place: the point moves a digit to the left.
        p.losses = p.display.Left(before - 1) + "." + p.display.Mid(before - 1, 1) + p.display.Mid(before + 1);
    }
    if (pattern.Find('k') >= 0) {
        p.unit = "kVAh";
        p.factor = 1000;
    } else if (pattern.Find('M') >= 0) {
        p.unit = "MVAh";
        p.factor = 1000000;
    }
    return p;
}

void DisplayResolutionView::updatePreview(bool chosen)
{
    const int sel = m_resolution.getCurSel();
    if (sel < 0)
        return;
    const Preview p = previewOf(ui::toCp1252(m_resolution.getLBText(sel)));
    setItemText(kPreviewId, p.display);
    setItemText(kLossesId, p.losses);
    if (!p.unit.IsEmpty())
        setItemText(kUnitId, p.unit);
    DisplayResolutionModel* m = resolutionModel();
    if (chosen && m && !p.unit.IsEmpty() && m->isReadWrite(false, -1, -1, false))
        m->setEnergyUnit(p.factor > 1000 ? 1 : 0);
    CString rate;
    rate.Format("%.2f", nominalPower(getDeviceDescriptionHelper()) * std::pow(10.0, p.places) / 3600 / p.factor);
    setItemText(kRateId, rate);
}

void DisplayResolutionView::onResolutionChosen()
{
    DisplayResolutionModel* m = resolutionModel();
    if (!m)
        return;
    if (MessageBoxA::showMessageBoxById(kScalerQuestionId, MessageBoxA::ButtonsOkCancel,
                                        MessageBoxA::IconInformation, 0) == MessageBoxA::AnswerOk) {
        notifyValueChanged();
        updatePreview(true);
        return;
    }
    // The observers' refresh brings back the model's value.
    m->notify();
}

bool DisplayResolutionView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kResolutionId && n.code == ui::CBN_SELCHANGE)
        onResolutionChosen();
    return true;
}
