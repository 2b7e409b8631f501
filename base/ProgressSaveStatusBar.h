#pragma once
// Shows the progress of a long operation in the first status-bar pane: every
// notification of a subject it observes counts as one step. Texts closer
// than 200 ms to the last shown one are dropped, so that a fast loop does not
// spend its time repainting. GUI thread only.
#include <cstdint>

#include "base/AdvObserver.h"
#include "base/SaveStatusBar.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ProgressSaveStatusBar : public SaveStatusBar, public AdvObserver {
public:
    static constexpr int UNKNOWN_TOTAL = -1;
    static constexpr std::uint64_t MIN_INTERVAL_MS = 200;

    // The format holds one integer conversion: the count when the total is
    // unknown (-1), else the percentage. The format itself is shown first.
    ProgressSaveStatusBar(const CString& format, int step, int total);
    ProgressSaveStatusBar(UINT formatId, int step, int total);
    ~ProgressSaveStatusBar() override;

    // Loads a new format, then counts one step.
    virtual void setFormatById(UINT formatId);
    void setTextById(UINT formatId) override { setFormatById(formatId); }
    // Shown only when more than 200 ms passed since the last shown text.
    void setText(const CString& text) override;

    // One step: shows the count at every multiple of the step (unknown
    // total), or the next percentage once the count reaches its share of
    // the total.
    virtual void step();
    void update() override { step(); }

    int getCounter() const { return m_counter; }
    int getNextPercentage() const { return m_nextPercentage; }
    const CString& getFormat() const { return m_format; }

private:
    void show(int value);

    int m_step;
    int m_total;
    int m_counter = 0;
    CString m_format;
    int m_nextPercentage = 0;
    std::uint64_t m_lastShownMs;
};
