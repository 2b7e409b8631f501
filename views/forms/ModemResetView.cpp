#include "views/forms/ModemResetView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "views/controls/NumberField.h"

ModemResetView::ModemResetView(Res2ndGenModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    makeControls();
    check(kEveryId, true);
}

void ModemResetView::makeControls()
{
    MessDialog* content = getContentDialog();
    if (contentControl(kEveryId) && contentControl(kStartTimeId) && contentControl(kHoursId))
        return;
    // The shared dialog's own controls belong to the start-time form.
    for (ui::Window* w : contentControls())
        w->show(false);
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    m_every = std::make_unique<ui::Button>();
    m_every->create(content, kEveryId, ui::Rect{6, 6, 126, 22}, radio | ui::WS_GROUP, "Reset the modem every");
    m_hours = std::make_unique<ui::Edit>();
    m_hours->create(content, kHoursId, ui::Rect{130, 5, 166, 25},
                    shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER);
    m_hoursLabel = std::make_unique<ui::Static>();
    m_hoursLabel->create(content, kHoursLabelId, ui::Rect{172, 8, 220, 22}, shown, "hours");
    m_startTime = std::make_unique<ui::Button>();
    m_startTime->create(content, kStartTimeId, ui::Rect{6, 32, 226, 48}, radio, "Reset the modem at the start time");
    fitDialogHeight(m_startTime.get());
}

ModemResetView::~ModemResetView() = default;

CString ModemResetView::getValueString() const
{
    if (!contentControl(kHoursId))
        return model ? model->getValueString() : CString();
    CString text;
    text.Format("%d|%u|%d", radioIndex(), hoursShown(), m_third);
    return text;
}

unsigned ModemResetView::hoursShown() const
{
    return static_cast<unsigned>(stringToUInt64(m_hoursField.getTaken()));
}

void ModemResetView::refreshFromModel(const CString& text)
{
    // Its three fields follow each other without gaps.
    const std::vector<CString> fields = splitSkippingEmpty(text, '|');
    if (fields.size() != 3 || !contentControl(kHoursId))
        return;
    const bool startTime = stringToInt(fields[0]) == 1;
    check(kEveryId, !startTime);
    check(kStartTimeId, startTime);
    const auto hours = static_cast<unsigned>(stringToUInt64(fields[1]));
    m_hoursField.setTaken(CString(std::to_string(hours).c_str()));
    m_third = stringToInt(fields[2]);
    m_writingHours = true;
    setItemText(kHoursId, CString(std::to_string(hours).c_str()));
    m_writingHours = false;
    enableHours();
}

void ModemResetView::afterRefresh()
{
    if (!model)
        return;
    const std::vector<CString> fields = splitSkippingEmpty(model->getValueString(), '|');
    if (fields.size() > 2)
        m_third = stringToInt(fields[2]);
    enableItem(kStartTimeId, m_enabled && m_third == 1);
}

void ModemResetView::enableHours()
{
    const bool on = m_enabled && isChecked(kEveryId);
    enableItem(kHoursId, on);
    enableItem(kHoursLabelId, on);
}

void ModemResetView::enableControls(bool enable)
{
    m_enabled = enable;
    enableItem(kEveryId, enable);
    enableItem(kStartTimeId, enable);
    enableHours();
}

bool ModemResetView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == kEveryId || n.id == kStartTimeId) && n.code == ui::BN_CLICKED) {
        enableHours();
    } else if (n.id == kHoursId && n.code == ui::EN_CHANGE && !m_writingHours) {
        m_hoursField.hideNote();
    } else if (n.id == kHoursId && n.code == ui::EN_KILLFOCUS && m_hours) {
        // The hours are taken when the field is left.
        const CString before = m_hoursField.getTaken();
        m_writingHours = true;
        const bool taken = m_hoursField.take(*m_hours);
        m_writingHours = false;
        if (taken && m_hoursField.getTaken() != before)
            notifyValueChanged();
    }
    return true;
}
