#include "views/forms/measurement/LossesResView.h"

#include <algorithm>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"

namespace {

// The model's number of the loss in each field, and its range.
constexpr int kLossNumbers[] = {5, 7, 1, 3, 6, 8, 2, 4};
constexpr int kRangeOf[] = {0, 1, 2, 3, 0, 1, 2, 3};

bool isPower(size_t field)
{
    return field % 2 == 1;
}

} // namespace

void LossesResView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style box = shown | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 184;
    t.style = ui::WS_CHILD;
    const char* rows[] = {"Active iron losses", "Active copper losses", "Reactive iron losses",
                          "Reactive copper losses"};
    const char* units[] = {"kOhm", "Ohm", "kOhm", "Ohm"};
    for (size_t r = 0; r < 4; ++r) {
        const auto y = static_cast<short>(6 + 16 * r);
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, rows[r], 4, static_cast<short>(y + 2), 84, 8, shown});
        t.items.push_back({ItemKind::Edit, kEditIds[2 * r], "", 90, y, 60, 12, edit});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, units[r], 154, static_cast<short>(y + 2), 22, 8, shown});
        t.items.push_back({ItemKind::Edit, kEditIds[2 * r + 1], "", 180, y, 80, 12, edit});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "kW", 264, static_cast<short>(y + 2), 20, 8, shown});
    }
    t.items.push_back({ItemKind::Button, kTotalActiveId, "Total Losses Active Gross TLA", 4, 76, 160, 10, box});
    t.items.push_back({ItemKind::Button, kTotalReactiveId, "Total Losses Reactive Gross TLR", 4, 90, 160, 10, box});
    const char* nets[] = {"+Net Active +CA", "-Net Active -CA", "+Net Reactive +CR", "-Net Reactive -CR"};
    for (size_t n = 0; n < 4; ++n) {
        const auto y = static_cast<short>(106 + 16 * n);
        t.items.push_back({ItemKind::Button, kNetIds[n], nets[n], 4, static_cast<short>(y + 1), 160, 10, box});
        t.items.push_back({ItemKind::ComboBox, kNetListIds[n], "", 180, y, 80, 60, list});
    }
    // Never shown: last, so that it leaves no gap.
    t.items.push_back({ItemKind::Static, kGrossNetLabelId, "Energy Compensation Calculation", 4, 172, 120, 8, shown});
    t.items.push_back({ItemKind::ComboBox, kGrossNetId, "", 180, 170, 80, 60, list});
    ui::registerDialogTemplate(t);
}

LossesResView::LossesResView(LossesResModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    for (size_t f = 0; f < m_edits.size(); ++f) {
        StatusEdit& e = m_edits[f];
        e.subclass(*content, kEditIds[f]);
        const RangeSpec* range = model->getRangeSpec(kRangeOf[f]);
        e.setRangeSpec(range);
        if (range)
            addToolTip(&e, range->getRangeText(isPower(f) ? 6 : 3));
    }
    const int listIds[] = {kGrossNetId, kNetListIds[0], kNetListIds[1], kNetListIds[2], kNetListIds[3]};
    for (size_t i = 0; i < m_lists.size(); ++i) {
        GroupComboBox& box = m_lists[i];
        box.subclass(*content, listIds[i]);
        box.setItemTexts("gross~net", '~');
        box.setGroupSpec(model->getGroupSpec(static_cast<int>(i)));
        box.selectGroup(0);
    }
    CString type = model->getTypeKeyword();
    type.MakeLower();
    const bool serviceTree = type == "servicetree";
    const bool noTotals = serviceTree || helper->configuration().isConfigClass2();
    std::vector<int> hidden = {kGrossNetLabelId, kGrossNetId};
    if (noTotals || helper->configuration().isConfigClass6()) {
        hidden.insert(hidden.end(), kNetIds.begin(), kNetIds.end());
        hidden.insert(hidden.end(), kNetListIds.begin(), kNetListIds.end());
    }
    if (noTotals) {
        hidden.push_back(kTotalActiveId);
        hidden.push_back(kTotalReactiveId);
    }
    for (int id : hidden)
        show(id, false);
    const int lowest = noTotals                                   ? kEditIds.back()
                       : helper->configuration().isConfigClass6() ? kTotalReactiveId
                                                                  : kNetListIds.back();
    fitDialogHeight(content->getItem(lowest));
    // After the ranges, which set their own filter: a loss is never negative.
    for (StatusEdit& e : m_edits)
        e.setKeyFilter(3);
}

LossesResModel* LossesResView::lossesModel() const
{
    return dynamic_cast<LossesResModel*>(getRes2ndGenModel());
}

std::array<int, 6> LossesResView::checkIds() const
{
    return {kTotalActiveId, kTotalReactiveId, kNetIds[0], kNetIds[1], kNetIds[2], kNetIds[3]};
}

StatusEdit& LossesResView::edit(int id)
{
    for (size_t f = 0; f < kEditIds.size(); ++f)
        if (kEditIds[f] == id)
            return m_edits[f];
    return m_edits[0];
}

GroupComboBox& LossesResView::list(int id)
{
    for (size_t i = 0; i < kNetListIds.size(); ++i)
        if (kNetListIds[i] == id)
            return m_lists[i + 1];
    return m_lists[0];
}

CString LossesResView::getValueString() const
{
    LossesResModel* m = lossesModel();
    if (!m || !m_edits[0].hasWindow())
        return CString();
    if (m_focused != 0)
        m->setLastEditKind(m_focused);
    std::vector<CString> fields;
    for (StatusEdit& e : m_edits)
        fields.push_back(e.getText());
    fields.push_back(m_lists[0].getValue());
    for (int id : checkIds())
        fields.push_back(isChecked(id) ? "1" : "0");
    for (size_t i = 1; i < m_lists.size(); ++i)
        fields.push_back(m_lists[i].getValue());
    return valueText::join(fields);
}

void LossesResView::refreshFromModel(const CString& text)
{
    LossesResModel* m = lossesModel();
    if (!m || !m_edits[0].hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return valueText::fieldAt(fields, i); };
    for (size_t f = 0; f < m_edits.size(); ++f)
        m_edits[f].setText(field(f));
    m_lists[0].selectValue(field(8));
    const std::array<int, 6> checks = checkIds();
    for (size_t c = 0; c < checks.size(); ++c)
        check(checks[c], stringToInt(field(9 + c)) != 0);
    for (size_t i = 1; i < m_lists.size(); ++i)
        m_lists[i].selectValue(field(14 + i));
    m->setLastEditKind(0);
}

void LossesResView::enableControls(bool enable)
{
    if (!m_edits[0].hasWindow())
        return;
    for (StatusEdit& e : m_edits)
        e.enable(enable);
    for (size_t i = 1; i < m_lists.size(); ++i)
        m_lists[i].setEnabled(enable);
    m_lists[0].setEnabled(false);
    for (int id : checkIds())
        enableItem(id, enable);
}

void LossesResView::onLeft(size_t field)
{
    LossesResModel* m = lossesModel();
    if (!m)
        return;
    StatusEdit& e = m_edits[field];
    CString text = e.getText();
    double value = 0;
    // A text that is no number stays, framed as invalid.
    if (!text.IsEmpty() && parseRealStrict(text.GetString(), value)) {
        LossesResModel::formatDecimals(text, isPower(field) ? 6 : 3);
        e.setText(text);
        e.getText();
    }
    m_focused = 0;
    m->setLastEditKind(kLossNumbers[field]);
    notifyValueChanged();
    m->setLastEditKind(0);
}

bool LossesResView::onContentNotify(const ui::Notification& n)
{
    for (size_t f = 0; f < kEditIds.size(); ++f) {
        if (n.id != kEditIds[f])
            continue;
        if (n.code == ui::EN_SETFOCUS)
            m_focused = kLossNumbers[f];
        else if (n.code == ui::EN_KILLFOCUS)
            onLeft(f);
        return true;
    }
    const std::array<int, 6> checks = checkIds();
    const bool checkClicked =
        n.code == ui::BN_CLICKED && std::find(checks.begin(), checks.end(), n.id) != checks.end();
    const bool listChanged = n.code == ui::CBN_SELCHANGE &&
                             (n.id == kGrossNetId ||
                              std::find(kNetListIds.begin(), kNetListIds.end(), n.id) != kNetListIds.end());
    if (checkClicked || listChanged)
        notifyValueChanged();
    return true;
}
