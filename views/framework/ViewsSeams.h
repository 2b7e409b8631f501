#pragma once
// The seams of this library (see base/Seams.h).
#include <functional>

#include "base/Seams.h"

const seams::Table& viewsSeams();

// What follows an editor's own write into an object of the description
// (the program refreshes the active document's tree).
std::function<void()>& objectWrittenHook();
