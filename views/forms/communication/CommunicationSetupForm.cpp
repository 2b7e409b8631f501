#include "views/forms/communication/CommunicationSetupForm.h"

#include <algorithm>

#include "viewmodelcat/framework/Res2ndGenModel.h"

namespace {

constexpr const char* kRateTexts =
    "300 Baud~1200 Baud~2400 Baud~4800 Baud~9600 Baud~19200 Baud~38400 Baud~57600 Baud";
constexpr const char* kRateLabels[] = {"Start Transmission Rate", "Maximum Transmission Rate", "Transmission Rate",
                                       "IEC Inter Character Timeout"};

bool contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

CommunicationSetupForm::CommunicationSetupForm(Res2ndGenModel* model, ui::Window* parent, Controls controls)
    : Res2ndGenView(model, parent, false), m_controls(std::move(controls))
{
}

void CommunicationSetupForm::addProtocolRadios(std::vector<ui::DialogItem>& items,
                                               std::initializer_list<std::pair<int, const char*>> radios)
{
    int top = 4;
    for (const auto& [id, text] : radios) {
        items.push_back({ui::ItemKind::Button, id, text, 4, top, 76, 10, top == 4 ? kRadio | ui::WS_GROUP : kRadio});
        top += 12;
    }
}

void CommunicationSetupForm::addRateRows(std::vector<ui::DialogItem>& items, const int (&labelIds)[RateBoxCount],
                                         const int (&boxIds)[RateBoxCount], int labelWidth, int boxLeft)
{
    for (int i = 0; i < RateBoxCount; ++i) {
        items.push_back({ui::ItemKind::Static, labelIds[i], kRateLabels[i], 84, 6 + 14 * i, labelWidth, 8, kShown});
        items.push_back({ui::ItemKind::ComboBox, boxIds[i], "", boxLeft, 4 + 14 * i, 56, 100,
                         i == 0 ? kList | ui::WS_GROUP : kList});
    }
}

void CommunicationSetupForm::setUpRateBoxes(const Res2ndGenModel& model, const char* timeoutTexts, int firstRateGroup)
{
    MessDialog* content = getContentDialog();
    for (int i = 0; i < RateBoxCount; ++i) {
        GroupComboBox& box = m_rates[i];
        const bool rate = i != TimeoutBox;
        box.subclass(*content, m_controls.rates[static_cast<std::size_t>(i)]);
        box.setItemTexts(rate ? kRateTexts : timeoutTexts, '~');
        box.setGroupSpec(model.getGroupSpec(rate ? 0 : 1));
        box.selectGroup(rate ? firstRateGroup : 0);
    }
}

int CommunicationSetupForm::checkedIndex(const int* ids, int count) const
{
    for (int i = 0; i < count; ++i)
        if (isChecked(ids[i]))
            return i;
    return -1;
}

void CommunicationSetupForm::checkOnly(const int* ids, int count, int index)
{
    for (int i = 0; i < count; ++i)
        check(ids[i], i == index);
}

void CommunicationSetupForm::placeRowAt(const int (&ids)[3], int position)
{
    ui::Window* anchor = contentControl(ids[0]);
    if (!anchor)
        return;
    const int dy = m_rowTop + position * m_rowStep - anchor->getRect().top;
    for (int id : ids)
        if (ui::Window* w = id ? contentControl(id) : nullptr)
            shiftSubDialog(w, dy);
}

void CommunicationSetupForm::placeRadioAt(int id, int row)
{
    if (ui::Window* w = contentControl(id))
        shiftSubDialog(w, m_radioTop + row * m_radioStep - w->getRect().top);
}

void CommunicationSetupForm::selectOneRateGroup(int group, bool freshGroup)
{
    GroupComboBox& rate = m_rates[PlainRateBox];
    for (GroupComboBox* box : {&m_rates[StartRateBox], &m_rates[MaxRateBox], &rate}) {
        if (freshGroup)
            box->selectGroup(-1);
        box->selectGroup(group);
    }
    const CString value = rate.getValue();
    m_rates[StartRateBox].selectValue(value);
    m_rates[MaxRateBox].selectValue(value);
}

void CommunicationSetupForm::rateFollowsMaximum(int group)
{
    m_rates[MaxRateBox].selectGroup(group);
    m_rates[PlainRateBox].selectGroup(group);
    m_rates[PlainRateBox].selectValue(m_rates[MaxRateBox].getValue());
}

bool CommunicationSetupForm::onContentNotify(const ui::Notification& n)
{
    if (contains(m_controls.protocols, n.id)) {
        if (n.code == ui::BN_CLICKED) {
            onProtocolClicked();
            notifyValueChanged();
        }
    } else if (contains(m_controls.rates, n.id) || contains(m_controls.edits, n.id)) {
        const bool edit = contains(m_controls.edits, n.id);
        if (n.code == (edit ? ui::EN_KILLFOCUS : ui::CBN_SELCHANGE)) {
            onRatesChanged();
            notifyValueChanged();
        }
    } else {
        onOtherNotify(n);
    }
    return true;
}
