#pragma once
// The tracer sheet's "Communication" page: trace switch, resolution, file
// and flushing of every communication layer and of the meter interface.
#include "app/options/PersistentPropertyPage.h"

class CTracePropertyPage : public PersistentPropertyPage {
public:
    enum : int { kTemplateId = 4577 };
    CTracePropertyPage();

    void exportRegistryText(CString& out) override;
    bool onNotify(const ui::Notification& n) override;
};

// A trace file's "..." button: the file dialog proposes the edit's file
// name, and the chosen path goes into the edit.
bool browseTraceFile(ui::Dialog& page, int editId);
