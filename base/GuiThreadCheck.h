#pragma once
// Widgets and GUI-side observers (view models, views) belong to the GUI
// thread. Their entry points call expectGuiThread; a call from any other
// thread, while a GUI thread is set, goes to the handler. The program runs
// without a handler (the check costs an atomic load); the GUI tests set one
// that fails the running test.
#include "platform/Types.h"

namespace guiThreadCheck {

using Handler = void (*)(const char* what);

// The GUI thread's queue sets its thread here; 0 switches the check off.
void setGuiThread(DWORD threadId);
// Answers the handler it replaces.
Handler setHandler(Handler handler);
// what names the call, for the report.
void expectGuiThread(const char* what);

} // namespace guiThreadCheck
