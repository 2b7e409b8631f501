#include "views/forms/measurement/CTVTErrorCorrectionView.h"

#include <cmath>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"
#include "views/dialogs/SaveCursor.h"

namespace {

constexpr const char* kUnitTexts[] = {"mrad", "%", "\xB0"};
constexpr short kColumnX[] = {30, 82, 134, 200};
constexpr short kMagnitudeRowY[] = {28, 42, 56};
constexpr short kPhaseRowY[] = {112, 126, 140};
constexpr const char* kCorrectionLabels[] = {"MC1", "MC2", "MC3", "PC1", "PC2", "PC3"};

CString formatted(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

double phaseStep(int unit)
{
    return unit == 0 ? 0.2 : 0.01;
}

double phaseLimit(int unit, bool voltage)
{
    switch (unit) {
    case 0:
        return voltage ? 9.0 : 54.0;
    case 2:
        return 3.09;
    default:
        return 1.55;
    }
}

} // namespace

void CTVTErrorCorrectionView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style box = shown | ui::BS_GROUPBOX;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 280;
    t.cy = 238;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, ui::IDC_STATIC, "CT/ VT Magnitude Error Correction", 2, 2, 276, 70, box},
        {ItemKind::Button, ui::IDC_STATIC, "CT/ VT Phase Angle Correction", 2, 74, 276, 82, box},
        {ItemKind::Static, ui::IDC_STATIC, "Unit", 82, 86, 40, 8, shown},
        {ItemKind::ComboBox, kCurrentUnitId, "", 134, 84, 40, 60, list},
        {ItemKind::ComboBox, kVoltageUnitId, "", 200, 84, 40, 60, list},
        {ItemKind::Button, ui::IDC_STATIC, "Correction Values", 2, 158, 276, 78, box},
        {ItemKind::Button, kDirectEntryId, "Correction Values direct Entry", 8, 168, 160, 10,
         shown | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
        {ItemKind::Static, ui::IDC_STATIC, "new", 30, 182, 40, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "current", 74, 182, 40, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "new", 158, 182, 40, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "current", 202, 182, 40, 8, shown},
    };
    const char* headers[] = {"20% In", "50% In", "100% In", "Voltage"};
    for (int c = 0; c < 4; ++c) {
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, headers[c], kColumnX[c], 14, 44, 8, shown});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, headers[c], kColumnX[c], 100, 44, 8, shown});
    }
    for (int block = 0; block < 2; ++block) {
        for (int r = 0; r < 3; ++r) {
            const short y = block ? kPhaseRowY[r] : kMagnitudeRowY[r];
            const char* rows[] = {"L1", "L2", "L3"};
            t.items.push_back({ItemKind::Static, ui::IDC_STATIC, rows[r], 8, static_cast<short>(y + 2), 16, 8, shown});
            for (int c = 0; c < 4; ++c) {
                const Cell& cell = kCells[static_cast<size_t>(block * 12 + r * 4 + c)];
                t.items.push_back({ItemKind::Edit, cell.edit, "", kColumnX[c], y, 34, 12, edit});
                t.items.push_back({ItemKind::Edit, cell.buddy, "0", kColumnX[c], y, 34, 12,
                                   ui::WS_CHILD | ui::WS_BORDER});
            }
            if (block == 0) {
                t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "%", 178, static_cast<short>(y + 2), 16, 8, shown});
                t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "%", 244, static_cast<short>(y + 2), 16, 8, shown});
            } else {
                t.items.push_back({ItemKind::Static, kCurrentUnitLabels[static_cast<size_t>(r)], "%", 178,
                                   static_cast<short>(y + 2), 20, 8, shown});
                t.items.push_back({ItemKind::Static, kVoltageUnitLabels[static_cast<size_t>(r)], "%", 244,
                                   static_cast<short>(y + 2), 20, 8, shown});
            }
        }
    }
    for (int i = 0; i < 6; ++i) {
        const short x = i < 3 ? 8 : 136;
        const short y = static_cast<short>(194 + 14 * (i % 3));
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, kCorrectionLabels[i], x, static_cast<short>(y + 2), 20, 8,
                           shown});
        t.items.push_back({ItemKind::Edit, kNewIds[static_cast<size_t>(i)], "", static_cast<short>(x + 22), y, 40, 12,
                           edit});
        t.items.push_back({ItemKind::Edit, kInForceIds[static_cast<size_t>(i)], "", static_cast<short>(x + 66), y, 40,
                           12, shown | ui::WS_BORDER | ui::ES_READONLY});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "%", static_cast<short>(x + 110), static_cast<short>(y + 2),
                           10, 8, shown});
    }
    ui::registerDialogTemplate(t);
}

CTVTErrorCorrectionView::CTVTErrorCorrectionView(CTVTErrorCorrectionModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& c = kCells[static_cast<size_t>(i)];
        const ui::Rect r = content->getItem(c.edit)->getRect();
        auto spin = std::make_unique<ui::SpinButton>();
        spin->create(content, c.spin, ui::Rect {r.right, r.top, r.right + 12, r.bottom});
        spin->setBuddy(c.buddy);
        m_spins[static_cast<size_t>(i)] = std::move(spin);
    }
    m_currentUnit.subclass(*content, kCurrentUnitId);
    m_voltageUnit.subclass(*content, kVoltageUnitId);
    m_currentUnit.setItemTexts("mrad~% ~\xB0", '~');
    m_voltageUnit.setItemTexts("mrad~%~\xB0", '~');
    const int unitGroup = helper->versions().isVersionB32Plus() ? 1 : 0;
    for (GroupComboBox* box : {&m_currentUnit, &m_voltageUnit}) {
        box->setGroupSpec(model->getGroupSpec(0));
        box->selectGroup(unitGroup);
        box->selectValue("1");
    }
    for (size_t i = 0; i < m_newValues.size(); ++i) {
        StatusEdit& e = m_newValues[i];
        e.subclass(*content, kNewIds[i]);
        e.setRangeSpec(model->getRangeSpec(i < 3 ? 0 : 1));
        CString range;
        if (e.getRangeHint(range))
            addToolTip(&e, range);
    }
    setSpinRanges();
    showUnitLabels();
    check(kDirectEntryId, true);
    setGridEditable(false);
    setNewValuesEditable(true);
}

CTVTErrorCorrectionView::~CTVTErrorCorrectionView() = default;

ui::Edit& CTVTErrorCorrectionView::cell(int index) const
{
    return *getContentDialog()->getItemAs<ui::Edit>(kCells[static_cast<size_t>(index)].edit);
}

ui::SpinButton& CTVTErrorCorrectionView::spin(int index) const
{
    return *m_spins[static_cast<size_t>(index)];
}

double CTVTErrorCorrectionView::phaseFactor(int unit)
{
    switch (unit) {
    case 0:
        return 0.1732;
    case 2:
        return 3.0229098279999995;
    default:
        return 1;
    }
}

CTVTErrorCorrectionView::Limits CTVTErrorCorrectionView::limitsOf(int index) const
{
    if (!isPhase(index))
        return {2.0, 0.01};
    const int unit = isVoltage(index) ? m_voltageUnitValue : m_currentUnitValue;
    return {phaseLimit(unit, isVoltage(index)), phaseStep(unit)};
}

bool CTVTErrorCorrectionView::isDirectEntry() const
{
    return isChecked(kDirectEntryId);
}

void CTVTErrorCorrectionView::setGridEditable(bool editable)
{
    MessDialog* content = getContentDialog();
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& c = kCells[static_cast<size_t>(i)];
        cell(i).setReadOnly(!editable);
        if (auto* buddy = content->getItemAs<ui::Edit>(c.buddy))
            buddy->setReadOnly(!editable);
        spin(i).enable(editable);
    }
    m_currentUnit.setEnabled(editable);
    m_voltageUnit.setEnabled(editable);
}

void CTVTErrorCorrectionView::setNewValuesEditable(bool editable)
{
    for (StatusEdit& e : m_newValues)
        e.setReadOnly(!editable);
}

void CTVTErrorCorrectionView::setSpinRanges()
{
    for (int i = 0; i < kCellCount; ++i) {
        const Limits l = limitsOf(i);
        const int most = static_cast<int>(std::lround(l.limit / l.step));
        spin(i).setRange(-most, most);
    }
}

void CTVTErrorCorrectionView::showUnitLabels()
{
    for (int id : kCurrentUnitLabels)
        setItemText(id, kUnitTexts[std::clamp(m_currentUnitValue, 0, 2)]);
    for (int id : kVoltageUnitLabels)
        setItemText(id, kUnitTexts[std::clamp(m_voltageUnitValue, 0, 2)]);
}

double CTVTErrorCorrectionView::cellValue(int index, bool& filled) const
{
    const CString text = ui::toCp1252(cell(index).getText()).Trim();
    filled = !text.IsEmpty();
    return filled ? stringToDouble(text) : 0;
}

void CTVTErrorCorrectionView::computeNewCorrection()
{
    if (isDirectEntry())
        return;
    for (int block = 0; block < 2; ++block) {
        for (int row = 0; row < 3; ++row) {
            const int first = block * 12 + row * 4;
            double sum = 0;
            int count = 0;
            bool filled = false;
            for (int c = 0; c < 3; ++c) {
                sum += cellValue(first + c, filled);
                count += filled;
            }
            const double mean = sum / (count ? count : 1);
            const double voltage = cellValue(first + 3, filled);
            const double result = block == 0 ? mean + voltage
                                             : mean * phaseFactor(m_currentUnitValue) -
                                                   voltage * phaseFactor(m_voltageUnitValue);
            m_newValues[static_cast<size_t>(block * 3 + row)].setText(formatted(result));
        }
    }
}

void CTVTErrorCorrectionView::onErrorKillFocus(int index)
{
    const CString text = ui::toCp1252(cell(index).getText()).Trim();
    m_inKillFocus = true;
    if (text.IsEmpty()) {
        m_emptyEntry = true;
        spin(index).setPos(0);
        // An unchanged position tells nothing: the flag must not outlive
        // this edit.
        m_emptyEntry = false;
    } else {
        const Limits l = limitsOf(index);
        double value = stringToDouble(text);
        if (value > l.limit || value < -l.limit) {
            cell(index).setText("0.00");
            value = 0;
        }
        const double steps = value / l.step + (value >= 0 ? 1e-9 : -1e-9);
        spin(index).setPos(static_cast<int>(steps));
    }
    m_inKillFocus = false;
    computeNewCorrection();
    notifyValueChanged();
}

void CTVTErrorCorrectionView::onPositionChanged(int index)
{
    if (isDirectEntry())
        return;
    if (!m_emptyEntry && !m_suppressEcho) {
        const Limits l = limitsOf(index);
        CString buddy = itemText(kCells[static_cast<size_t>(index)].buddy);
        cell(index).setText(ui::toUtf8(formatted(stringToInt(buddy.Trim()) * l.step)));
    }
    m_emptyEntry = false;
    computeNewCorrection();
    if (!m_inKillFocus)
        notifyValueChanged();
}

void CTVTErrorCorrectionView::onUnitChanged(bool voltage)
{
    GroupComboBox& box = voltage ? m_voltageUnit : m_currentUnit;
    (voltage ? m_voltageUnitValue : m_currentUnitValue) = stringToInt(box.getValue());
    setSpinRanges();
    // The cells of the other unit start again from nothing.
    m_suppressEcho = true;
    for (int row = 0; row < 3; ++row) {
        for (int c = voltage ? 3 : 0; c < (voltage ? 4 : 3); ++c) {
            const int index = 12 + row * 4 + c;
            spin(index).setPos(0);
            cell(index).setText("");
        }
    }
    m_suppressEcho = false;
    computeNewCorrection();
    showUnitLabels();
}

void CTVTErrorCorrectionView::onDirectEntryClicked()
{
    const bool direct = isDirectEntry();
    setNewValuesEditable(direct);
    setGridEditable(!direct);
    if (!direct)
        computeNewCorrection();
    notifyValueChanged();
}

void CTVTErrorCorrectionView::notifyValueChanged()
{
    if (!m_ready)
        return;
    SaveCursor wait;
    GroupView::notifyValueChanged();
}

CString CTVTErrorCorrectionView::getValueString() const
{
    MessDialog* content = getContentDialog();
    if (!content || !m_spins[0])
        return CString();
    std::vector<CString> values;
    for (StatusEdit& e : m_newValues)
        values.push_back(e.getText());
    for (int id : kInForceIds)
        values.push_back(itemText(id));
    std::vector<CString> grid;
    for (int i = 0; i < kCellCount; ++i)
        grid.push_back(ui::toCp1252(cell(i).getText()));
    for (const Cell& c : kCells)
        grid.push_back(itemText(c.buddy));
    grid.push_back(isDirectEntry() ? "1" : "0");
    grid.push_back(m_currentUnit.getValue());
    grid.push_back(m_voltageUnit.getValue());
    values.push_back(valueText::join(grid, ';'));
    return valueText::join(values);
}

void CTVTErrorCorrectionView::refreshFromModel(const CString& text)
{
    if (!m_spins[0])
        return;
    // Whatever the text, the form listens again afterwards.
    struct Ready {
        bool& flag;
        ~Ready() { flag = true; }
    } ready {m_ready};
    m_ready = false;
    const std::vector<CString> fields = valueText::split(text);
    if (text.IsEmpty())
        return;
    for (size_t i = 0; i < 6; ++i) {
        m_newValues[i].setText(valueText::fieldAt(fields, i));
        setItemText(kInForceIds[i], valueText::fieldAt(fields, i + 6));
    }
    const std::vector<CString> grid = valueText::split(valueText::fieldAt(fields, 12), ';');
    if (grid.size() < 51)
        return;
    const bool direct = stringToInt(grid[48]) != 0;
    m_currentUnitValue = stringToInt(grid[49]);
    m_voltageUnitValue = stringToInt(grid[50]);
    check(kDirectEntryId, direct);
    setGridEditable(!direct);
    setNewValuesEditable(direct);
    m_currentUnit.selectValue(grid[49]);
    m_voltageUnit.selectValue(grid[50]);
    setSpinRanges();
    for (int i = 0; i < kCellCount; ++i)
        cell(i).setText(ui::toUtf8(grid[static_cast<size_t>(i)]));
    m_suppressEcho = true;
    for (int i = 0; i < kCellCount; ++i)
        setItemText(kCells[static_cast<size_t>(i)].buddy, grid[static_cast<size_t>(kCellCount + i)]);
    m_suppressEcho = false;
    showUnitLabels();
}

void CTVTErrorCorrectionView::enableControls(bool enable)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!m || !m_spins[0])
        return;
    const bool may = enable && (!hasSendToMeter() || m->mustSendToMeter());
    enableItem(kDirectEntryId, may);
    if (may) {
        setNewValuesEditable(isDirectEntry());
        setGridEditable(!isDirectEntry());
    } else {
        setNewValuesEditable(false);
        setGridEditable(false);
    }
}

bool CTVTErrorCorrectionView::onContentNotify(const ui::Notification& n)
{
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& c = kCells[static_cast<size_t>(i)];
        if (n.id == c.edit && n.code == ui::EN_KILLFOCUS) {
            onErrorKillFocus(i);
            return true;
        }
        if (n.id == c.buddy && n.code == ui::EN_CHANGE) {
            onPositionChanged(i);
            return true;
        }
    }
    if (n.id == kCurrentUnitId && n.code == ui::CBN_SELCHANGE)
        onUnitChanged(false);
    else if (n.id == kVoltageUnitId && n.code == ui::CBN_SELCHANGE)
        onUnitChanged(true);
    else if (n.id == kDirectEntryId && n.code == ui::BN_CLICKED)
        onDirectEntryClicked();
    else if (n.code == ui::EN_KILLFOCUS)
        for (int id : kNewIds)
            if (n.id == id)
                notifyValueChanged();
    return true;
}
