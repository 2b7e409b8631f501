#include "views/forms/communication/GSMFieldView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "views/forms/MeterRequest.h"

void GSMFieldView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 68;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kStrengthId, "FieldStrengthValue", 4, 4, 190, 8, shown},
        {ItemKind::Progress, kBarId, "Progress1", 4, 16, 190, 10, shown | ui::WS_BORDER},
        {ItemKind::Button, kReadId, "Read", 200, 14, 44, 14, shown | ui::WS_TABSTOP},
        {ItemKind::Static, kProviderId, "ProviderName", 4, 32, 190, 8, shown},
        {ItemKind::Static, kStationsId, "Stations", 4, 44, 190, 8, shown},
        {ItemKind::Static, kStatusId, "Status", 4, 56, 190, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

GSMFieldView::GSMFieldView(GSMInstallationMonitorModel* model, ui::Window* parent)
    : ResourceView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_bar.subclass(*content, kBarId);
    m_bar.addThreshold(-91, ui::Color{255, 0, 0, 255});
    m_bar.addThreshold(-71, ui::Color{255, 255, 0, 255});
    m_bar.addThreshold(-20, ui::Color{0, 255, 0, 255});
    m_bar.setTickCount(11);
    registerControl(kBarId, 2, 0, true);
    registerControl(kReadId, 1, 0, true);
}

void GSMFieldView::setValueString(const CString& text)
{
    m_bar.setRange(kLowest, kHighest);
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() <= 1 || text.IsEmpty())
        return;
    ApplyScope applying(*this);
    m_bar.setPos(stringToInt(fields[0]));
    setItemText(kStrengthId, fields[1]);
    setItemText(kProviderId, fields.size() > 2 ? fields[2] : CString());
    const bool full = fields.size() >= 5;
    if (full) {
        setItemText(kStationsId, fields[3]);
        setItemText(kStatusId, fields[4]);
    }
    show(kReadId, full);
}

bool GSMFieldView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kReadId && n.code == ui::BN_CLICKED)
        meterRequest::read(*this, true);
    return true;
}
