#include "views/forms/monitors/MonitorFormKit.h"

#include <cmath>
#include <vector>

#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/framework/Res2ndGenView.h"

namespace {

constexpr UINT kRangeMessageId = 61715;

} // namespace

namespace monitorForm {

CString modelField(const Res2ndGenView& view, size_t index)
{
    const NodeModel* model = view.getModel();
    if (!model)
        return CString();
    const std::vector<CString> fields = valueText::split(model->getValueString());
    return index < fields.size() ? fields[index] : CString();
}

CString textOrModelField(StatusEdit& edit, const Res2ndGenView& view, size_t index)
{
    const CString text = edit.getText();
    return edit.isValid() ? text : modelField(view, index);
}

CString fixed(double value, int places)
{
    CString text;
    text.Format("%.*f", places, value);
    return text;
}

bool readReal(const CString& text, double& value)
{
    double parsed = 0;
    if (!parseRealStrict(text.GetString(), parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

void offerPercentages(PrecentComboBox& box, const CString& list)
{
    box.setItemTexts(list, ',');
    CString all;
    for (int i = 0; i < box.getCount(); ++i)
        all.AppendFormat(i ? "|%d" : "%d", i);
    box.setGroups(all);
    box.selectGroup(0);
}

void fillLogList(ResourceView& view, int id)
{
    auto* list = view.getContentDialog() ? view.getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr;
    if (!list)
        return;
    list->resetContent();
    list->addString("Event Log");
    list->addString("dedicated Event Log with Snapshot");
}

CString logIndexText(const ResourceView& view, int id)
{
    const auto* list = view.getContentDialog() ? view.getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr;
    CString text;
    text.Format("%d", list ? list->getCurSel() : -1);
    return text;
}

void selectLogIndex(ResourceView& view, int id, const CString& index)
{
    if (auto* list = view.getContentDialog() ? view.getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr)
        list->setCurSel(index.IsEmpty() ? -1 : stringToInt(index));
}

bool takeReal(ResourceView& view, int id, double& value, int places, const double* low, const double* high)
{
    double typed = 0;
    if (!readReal(view.itemText(id), typed)) {
        MessageBoxA::showMessageBoxById(kInvalidNumberTextId, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation,
                                        kInvalidNumberTextId);
        return false;
    }
    if ((low && typed < *low) || (high && typed > *high)) {
        CString text;
        ResourceMgmt::loadString(text, kRangeMessageId);
        text.Replace("%1", fixed(low ? *low : 0, places));
        text.Replace("%2", fixed(high ? *high : 0, places));
        MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, kRangeMessageId);
        return false;
    }
    value = typed;
    view.setItemText(id, fixed(typed, places));
    return true;
}

bool leaveReal(Res2ndGenView& view, int id, double& value, int places, const double* low, const double* high,
               bool& guard)
{
    if (guard)
        return false;
    guard = true;
    const bool taken = takeReal(view, id, value, places, low, high);
    guard = false;
    if (!taken)
        view.postToView([&view, id] {
            if (ui::Window* edit = view.getContentDialog() ? view.getContentDialog()->getItem(id) : nullptr)
                edit->setFocus();
        });
    return taken;
}

} // namespace monitorForm
