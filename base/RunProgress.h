#pragma once
// What a long job shows of itself while it runs: up to three status lines,
// a bar, and Cancel; shown or hidden. The job calls it from its own thread:
// an implementation that draws queues to the GUI thread itself. As an
// observer it takes the status hints of protocol layers and jobs (0 ends
// the job's part, 1 and 2 enable and disable Cancel, any other id is the
// string id of a line to add; each steps the bar); as a subject it tells
// its observers, on the GUI thread, that the user pressed Cancel.
#include <functional>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "platform/CString.h"
#include "platform/Types.h"

class RunProgress : public AdvObserver, public AdvSubject {
public:
    ~RunProgress() override = default;

    virtual void showDialog(bool show) = 0;
    // What was asked last: shown or hidden.
    virtual bool isShown() const = 0;

    virtual void setStatusText(UINT stringId) = 0;
    virtual void setStatusText(const CString& text) = 0;
    virtual void addStatusLine(const CString& text) = 0;
    virtual void addStatusLine(UINT stringId) = 0;

    virtual void setProgressRange(int lower, int upper, int step, bool rescale) = 0;
    virtual void setProgressPos(int position) = 0;
    virtual void stepIt() = 0;

    virtual void enableCancel(bool enable) = 0;
    virtual bool isCancelPressed() const = 0;

    // The job that opened it is done with it (see openRunProgress).
    virtual void close() = 0;
};

// Where the program shows the progress of its jobs: the progress shown now,
// or a new one, with opened set, which the job closes when it is done. The
// program installs it; without one (or when it answers null) a job shows
// nothing and cannot be cancelled by the user.
using RunProgressOpener = std::function<RunProgress*(bool& opened)>;
// Answers the opener it replaces.
RunProgressOpener setRunProgressOpener(RunProgressOpener opener);
bool isRunProgressOpenerInstalled();
RunProgress* openRunProgress(bool& opened);
