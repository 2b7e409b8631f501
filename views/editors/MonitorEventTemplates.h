#pragma once
// The dialog templates of the general monitor's event editors (once).
#include <vector>

#include "platform/CString.h"

void registerMonitorEventTemplates();

namespace monitorEvent {

// The items of the preset lists.
std::vector<CString> currentItems();        // "0.1", "0.5", "1.0" ... "5.0"
std::vector<CString> milliampereItems();    // "100.0", "500.0", "1000.0" ... "5000.0"
std::vector<CString> steps(int from, int to, int step);

} // namespace monitorEvent
