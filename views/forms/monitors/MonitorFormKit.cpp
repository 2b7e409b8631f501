/*
 * Carries numbers, list positions and value fields between a monitor form's controls and its code,
 * without state of its own: the caller passes in the view, the NumberField and the value. Leaving
 * an edit runs through leaveReal, where the field judges the text, readReal parses what it took
 * and showReal writes it back. Helpers that look up a dialog item do nothing, or return false or
 * "-1", when it is absent.
 */
#include "views/forms/monitors/MonitorFormKit.h"

#include <cmath>
#include <vector>

#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

namespace monitorForm {

// Gives an empty string for an index past the last field and for a view without a model, so a
// caller cannot tell these from an empty field.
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
    // Parsing into a local keeps value untouched on failure; the finite test also refuses an
    // infinity or NaN the parser might accept.
    double parsed = 0;
    if (!parseRealStrict(text.GetString(), parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

void offerPercentages(PrecentComboBox& box, const CString& list)
{
    box.setItemTexts(list, ',');
    // The group names the items by index, so the box must be filled first: "80,90,100" gives three
    // items and the group "0|1|2".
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
    // Emptying first keeps a second call from doubling the entries. Their order is the stored
    // index: 0, then 1.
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

bool leaveReal(Res2ndGenView& view, int id, NumberField& field, double& value, int places)
{
    ui::Window* edit = view.getContentDialog() ? view.getContentDialog()->getItem(id) : nullptr;
    if (!edit)
        return false;
    if (!field.take(*edit)) {
        // The posted call looks the edit up again by id, because the dialog item may be gone by
        // the time it runs.
        view.postToView([&view, id] {
            if (ui::Window* refused = view.getContentDialog() ? view.getContentDialog()->getItem(id) : nullptr)
                refused->setFocus();
        });
        return false;
    }
    double typed = value;
    if (!readReal(field.getTaken(), typed))
        return false;
    value = typed;
    showReal(view, id, field, typed, places);
    return true;
}

void showReal(ResourceView& view, int id, NumberField& field, double value, int places)
{
    field.setTaken(fixed(value, places));
    view.setItemText(id, field.getTaken());
}

} // namespace monitorForm
