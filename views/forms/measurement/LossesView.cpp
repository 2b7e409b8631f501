#include "views/forms/measurement/LossesView.h"

#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"

namespace {

constexpr int kLossDecimals = 12;
constexpr int kIronDecimals = 3;
// The codes of the model for the member the user typed.
constexpr int kCodes[] = {5, 7, 1, 3};

CString rounded(CString text, int decimals)
{
    LossesModel::formatMaxDecimals(text, decimals);
    return text;
}

} // namespace

void LossesView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 280;
    t.cy = 62;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Copper", 4, 8, 36, 8, shown},
        {ItemKind::Edit, kCopperOhmId, "", 42, 6, 60, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Ohm", 106, 8, 20, 8, shown},
        {ItemKind::Edit, kCopperKwId, "", 140, 6, 100, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "kW", 244, 8, 20, 8, shown},
        {ItemKind::Static, kCopperRangeId, "0.000001...10.000000 Ohm", 42, 20, 96, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Iron", 4, 36, 36, 8, shown},
        {ItemKind::Edit, kIronKohmId, "", 42, 34, 60, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "kOhm", 106, 36, 24, 8, shown},
        {ItemKind::Edit, kIronKwId, "", 140, 34, 100, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "kW", 244, 36, 20, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "1.000...9999.999 kOhm", 42, 48, 96, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

LossesView::LossesView(LossesModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    const int decimals[] = {3, 0, 6, 0};
    for (int f = 0; f < kFields; ++f) {
        StatusEdit& e = m_edits[static_cast<size_t>(f)];
        e.subclass(*content, kIds[static_cast<size_t>(f)]);
        e.setKeyFilter(2);
        const RangeSpec* range = model->getRangeSpec(f);
        e.setRangeSpec(range);
        if (range)
            addToolTip(&e, range->getRangeText(decimals[f]));
    }
    CString label;
    ResourceMgmt::loadString(label, helper->versions().isVersionB40Plus() ? kFineRangeTextId : kRangeTextId);
    setItemText(kCopperRangeId, label);
}

LossesModel* LossesView::lossesModel() const
{
    return dynamic_cast<LossesModel*>(getRes2ndGenModel());
}

StatusEdit& LossesView::edit(int id)
{
    for (int f = 0; f < kFields; ++f)
        if (kIds[static_cast<size_t>(f)] == id)
            return m_edits[static_cast<size_t>(f)];
    return m_edits[0];
}

CString LossesView::shown(Field f) const
{
    return ui::toCp1252(m_edits[f].ui::Edit::getText());
}

void LossesView::show(Field f, const CString& text)
{
    m_edits[f].setText(text);
    m_last[f] = text;
}

CString LossesView::getValueString() const
{
    if (!m_edits[0].hasWindow())
        return CString();
    std::vector<CString> fields;
    for (StatusEdit& e : m_edits)
        fields.push_back(e.getText());
    return valueText::join(fields);
}

void LossesView::refreshFromModel(const CString& text)
{
    LossesModel* m = lossesModel();
    if (!m || !m_edits[0].hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    for (int f = 0; f < kFields; ++f)
        show(static_cast<Field>(f), valueText::fieldAt(fields, static_cast<size_t>(f)));
    m->setLastEditKind(0);
}

void LossesView::enableControls(bool enable)
{
    for (StatusEdit& e : m_edits)
        if (e.hasWindow())
            e.enable(enable);
}

void LossesView::report(int editedField)
{
    if (LossesModel* m = lossesModel())
        m->setLastEditKind(editedField);
    notifyValueChanged();
}

CString LossesView::storeCopper(const CString& ohm)
{
    LossesModel* m = lossesModel();
    CString stored;
    if (!m->quantizeCopperResistance(ohm, stored, m->hasHighResolutionScaler()) && stored.IsEmpty())
        stored = ohm;
    stored = rounded(stored, m->getCopperDecimals());
    m->storeCopperMantissaExponent(stored, 3);
    return stored;
}

CString LossesView::storableIron(double kiloOhm) const
{
    const LossesModel* m = lossesModel();
    CString ohm;
    ohm.Format("%f", static_cast<double>(static_cast<float>(kiloOhm)) * 1000);
    CString stored;
    if (!m->quantizeCopperResistance(ohm, stored, false) && stored.IsEmpty())
        stored = ohm;
    return rounded(LossesModel::formatFixed(stringToDouble(stored) / 1000, 8), kIronDecimals);
}

void LossesView::copperResistanceChanged()
{
    LossesModel* m = lossesModel();
    CString typed = shown(CopperOhm);
    const std::vector<CString> parts = valueText::split(typed, '.');
    m->setHighResolutionScaler(parts.size() == 2 && parts[1].GetLength() > 3);
    typed = rounded(typed, m->getCopperDecimals());
    const CString stored = storeCopper(typed);
    show(CopperKw, LossesModel::formatFixed(m->copperConstantFromResistance(stringToDouble(stored)), kLossDecimals));
    show(CopperOhm, stored);
    report(1);
}

void LossesView::copperLossesChanged()
{
    LossesModel* m = lossesModel();
    const CString losses = rounded(shown(CopperKw), kLossDecimals);
    const double ohm = m->copperResistanceFromConstant(stringToDouble(losses));
    const CString stored = storeCopper(LossesModel::formatFixed(ohm, m->getCopperDecimals()));
    show(CopperKw, LossesModel::formatFixed(m->copperConstantFromResistance(stringToDouble(stored)), kLossDecimals));
    show(CopperOhm, stored);
    report(3);
}

void LossesView::ironResistanceChanged()
{
    LossesModel* m = lossesModel();
    const CString typed = rounded(shown(IronKohm), kIronDecimals);
    const CString kiloOhm = storableIron(stringToDouble(typed));
    show(IronKohm, kiloOhm);
    const double value = stringToDouble(kiloOhm);
    if (value <= 0)
        return;
    show(IronKw, rounded(doubleToStringWithDecimals(m->ironConstantFromResistance(value), kLossDecimals),
                         kLossDecimals));
    report(5);
}

void LossesView::ironLossesChanged()
{
    LossesModel* m = lossesModel();
    const CString losses = rounded(shown(IronKw), kLossDecimals);
    show(IronKw, losses);
    const double value = stringToDouble(losses);
    if (value <= 0)
        return;
    // The same relation gives the resistance from the losses.
    show(IronKohm, storableIron(m->ironConstantFromResistance(value)));
    report(7);
}

void LossesView::onLeft(Field f)
{
    if (!lossesModel() || shown(f) == m_last[f])
        return;
    switch (f) {
    case CopperOhm:
        copperResistanceChanged();
        break;
    case CopperKw:
        copperLossesChanged();
        break;
    case IronKohm:
        ironResistanceChanged();
        break;
    case IronKw:
        ironLossesChanged();
        break;
    default:
        break;
    }
}

bool LossesView::onCommand(int id, ui::CommandSource source)
{
    if (id == ui::IDOK && source == ui::CommandSource::Control) {
        // Enter reports only through the field's own change.
        for (Field f : {IronKohm, CopperOhm, IronKw, CopperKw})
            if (m_edits[f].hasFocus())
                onLeft(f);
        return ResourceView::onCommand(id, source);
    }
    return Res2ndGenView::onCommand(id, source);
}

bool LossesView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::EN_KILLFOCUS)
        return true;
    for (int f = 0; f < kFields; ++f)
        if (n.id == kIds[static_cast<size_t>(f)])
            onLeft(static_cast<Field>(f));
    return true;
}
