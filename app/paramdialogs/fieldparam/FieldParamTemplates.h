#pragma once
// The templates and pictures of the "Send to Meter" dialogs, registered
// once on first use.
namespace fieldParamTemplates {
void ensureRegistered();
}
