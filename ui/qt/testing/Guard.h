#pragma once
#include <string>

namespace ui::test::detail {

// Counts and reports a modal window no script expected.
void countUnexpected(const std::string& what);
// For the test of the guard itself, which raises them on purpose.
void setUnexpectedCount(int count);
// From now on a widget call or a GUI-side observer's notification made on
// a thread other than the GUI thread fails the running test.
void failOffGuiThreadCalls();
// The sinks that fail the running test; scripts stack over them.
void installUnexpectedSinks();

} // namespace ui::test::detail
