#pragma once
// Repeats a read or write of the document's meter: 25 ms before the first
// run, five seconds between runs, counted down on a timer of the GUI
// thread (the GUI stays live); the first failed run ends it.
#include <functional>

#include "ui/Dialog.h"

class ComSpec;
class ServiceDeviceDoc;

class ContinuousComDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15788;
    static constexpr int kProgressId = 15828;
    static constexpr int kTextId = 15829;
    static constexpr int kTimerId = 15828;
    static constexpr int kIntervalMs = 25;
    static constexpr int kFirstCountdown = 25;
    static constexpr int kNextCountdown = 5000;

    // Each run is a one-shot job of the direction, on the marked items; the
    // runner is the document's unless set.
    ContinuousComDlg(bool read, ServiceDeviceDoc* document, ui::Window* parent);
    using Runner = std::function<bool(ComSpec& job)>;
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    int getRuns() const { return m_runs; }

    bool onInitDialog() override;
    void onTimer(int id) override;

private:
    void startCountdown(int from);

    bool m_read;
    ServiceDeviceDoc* m_document;
    Runner m_runner;
    int m_runs = 0;
    int m_position = 0;
};
