#pragma once
// The Export button of the profile views: asks for a file name and writes
// the profile in the form its extension names (any case: "xls" the
// tab-separated table, "qx" an empty file, anything else the text table).
// The text is written in pieces under the status dialog, whose Cancel stops
// the export and removes the unfinished file; a failure is shown and traced.
#include <string>

#include "platform/CString.h"

class ProfileModel;
class StatusDialog;
namespace ui {
class Window;
}

// The status dialog of a long profile job: the one open already (a read
// in progress) as it is, else one of its own that goes at the end. Cancel
// is enabled while it lives.
class ProfileProgress {
public:
    ProfileProgress(const CString& text, int steps);
    ~ProfileProgress();
    ProfileProgress(const ProfileProgress&) = delete;
    ProfileProgress& operator=(const ProfileProgress&) = delete;
    // Moves the bar to the step and lets the dialog take input; false when
    // the user cancelled.
    bool at(int step);

private:
    StatusDialog* m_dialog = nullptr;
    bool m_own = false;
    int m_steps;
    int m_shown = 0;
};

enum class ProfileExportResult { Written, Cancelled, Failed, NotAsked };

// The file dialog first; the folder last used for exports is its start
// folder (the process's current directory stays as it is).
ProfileExportResult runProfileExport(ProfileModel& model, ui::Window* parent);

// Writes the export file of the profile to path; error is set when it
// fails. Without an open status dialog it runs without progress.
ProfileExportResult writeProfileExport(ProfileModel& model, const std::string& path, CString& error);

inline constexpr const char* kProfileExportFilter =
    "Raw Text Format (*.txt)|*.txt|Excel Format (*.xls)|*.xls|QX Format (*.qx)|*.qx|All Files (*.*)|*.*||";
