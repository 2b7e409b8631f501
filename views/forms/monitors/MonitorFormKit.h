#pragma once
// What the monitor forms share: the field of the model's own value text
// that a form sends back while its input is invalid, and numbers shown
// with a fixed count of places.
#include <cstddef>

#include "platform/CString.h"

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
// A threshold edit's number: false after the number message (61713) or,
// with a range, the range message (61715); the message is shown once while
// the field keeps the focus.
bool takeReal(ResourceView& view, int id, double& value, int places, const double* low, const double* high);
// Leaving a threshold edit: takeReal, and on refusal the focus goes back to
// the edit once the leave is done. The guard keeps the kill-focus that the
// message box itself causes from asking again. True when taken.
bool leaveReal(Res2ndGenView& view, int id, double& value, int places, const double* low, const double* high,
               bool& guard);

} // namespace monitorForm
