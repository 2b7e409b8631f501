#pragma once
// What the monitor forms share: the field of the model's own value text
// that a form sends back while its input is invalid, and numbers shown
// with a fixed count of places.
#include <cstddef>

#include "platform/CString.h"

class NumberField;
class ResourceView;
class PrecentComboBox;
class Res2ndGenView;
class StatusEdit;

namespace monitorForm {

// Field i (from 0, read by position) of the model's current value text.
CString modelField(const Res2ndGenView& view, size_t index);
// The edit's text, or the model's field while the edit is invalid, so that
// a bad entry never replaces the stored value.
CString textOrModelField(StatusEdit& edit, const Res2ndGenView& view, size_t index);
CString fixed(double value, int places);
// A real typed by the user; false (and value untouched) for anything that
// is not a number.
bool readReal(const CString& text, double& value);

// The percentages of the list (joined by ",") as the box's one group, so
// that the box's enable rule offers them.
void offerPercentages(PrecentComboBox& box, const CString& list);

// The "Registered in" list: where a monitor logs its events, by index.
void fillLogList(ResourceView& view, int id);
CString logIndexText(const ResourceView& view, int id);
void selectLogIndex(ResourceView& view, int id, const CString& index);
// Leaving a threshold edit: a number the field takes becomes the value,
// shown with its places; any other text is refused in the note beside the
// edit, which shows the value again, and the focus goes back to the edit
// once the leave is done. True when taken.
bool leaveReal(Res2ndGenView& view, int id, NumberField& field, double& value, int places);
// What the program shows in a threshold edit, as the field's number taken.
void showReal(ResourceView& view, int id, NumberField& field, double value, int places);

} // namespace monitorForm
