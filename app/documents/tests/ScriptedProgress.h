#pragma once
// The runs' progress in the document tests: it keeps what a run shows (the
// status text and the lines, the bar, Cancel, shown or hidden) and the test
// presses Cancel as the user presses the status dialog's button. Installed
// as the program's progress by the fixture.
#include <mutex>
#include <string>
#include <vector>

#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/RunProgress.h"
#include "platform/CString.h"
#include "ui/GuiThread.h"

namespace documentsTest {

class ScriptedProgress : public RunProgress {
public:
    void showDialog(bool show) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown = show;
        ++m_showCalls;
    }
    bool isShown() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

    void setStatusText(UINT stringId) override { setStatusText(textOf(stringId)); }
    void setStatusText(const CString& text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text = text.GetString();
        m_texts.push_back(m_text);
    }
    void addStatusLine(const CString& text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text.GetString());
    }
    void addStatusLine(UINT stringId) override { addStatusLine(textOf(stringId)); }

    void setProgressRange(int lower, int upper, int step, bool /*rescale*/) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lower = lower;
        m_upper = upper;
        m_step = step;
        m_position = lower;
    }
    void setProgressPos(int position) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position = position;
    }
    void stepIt() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position += m_step;
        ++m_steps;
    }

    void enableCancel(bool enable) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelEnabled = enable;
    }
    bool isCancelPressed() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cancelPressed;
    }
    void close() override {}

    // The hints of the layers and the run's worker, as the dialog takes them.
    void updateWithHint(AdvSubject* subject, const Hint* hint) override
    {
        const int id = hint != nullptr ? hint->getId() : -1;
        if (id == 0 && subject != nullptr && subject != this) {
            subject->detach(this);
            return;
        }
        if (id == 1 || id == 2) {
            enableCancel(id == 1);
            return;
        }
        if (id > 2)
            addStatusLine(static_cast<UINT>(id));
        stepIt();
    }

    // Cancel as the user presses it: on the GUI thread, and only while the
    // run has it enabled. False when it was disabled.
    bool pressCancel()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_cancelEnabled)
                return false;
            m_cancelPressed = true;
        }
        notify();
        return true;
    }
    // Pressed from any thread: queued to the GUI thread.
    void pressCancelLater()
    {
        ui::GuiThread::post([this] { pressCancel(); });
    }

    std::string text() const { return locked(m_text); }
    std::vector<std::string> texts() const { return locked(m_texts); }
    std::vector<std::string> lines() const { return locked(m_lines); }
    int position() const { return locked(m_position); }
    int upper() const { return locked(m_upper); }
    bool cancelEnabled() const { return locked(m_cancelEnabled); }
    int showCalls() const { return locked(m_showCalls); }

private:
    // A copy of what the run's thread may be writing.
    template <class T>
    T locked(const T& member) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return member;
    }
    static CString textOf(UINT stringId)
    {
        CString text;
        ResourceMgmt::loadString(text, stringId);
        return text;
    }

    mutable std::mutex m_mutex;
    bool m_shown = false;
    int m_showCalls = 0;
    std::string m_text;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_lines;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    int m_position = 0;
    int m_steps = 0;
    bool m_cancelEnabled = true;
    bool m_cancelPressed = false;
};

} // namespace documentsTest
