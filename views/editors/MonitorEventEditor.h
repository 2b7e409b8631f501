#pragma once
// What the general monitor's event editors share: the host's model, the
// "Registered in" list (the log, by index), the thresholds' range checks
// with their frames and the editor's verdict handed to the model, and the
// handlers that report a change. An editor enables its inputs only within
// the flag its host last gave it: a validity rule may frame a control red
// but never opens one on a model that may not be written.
#include <vector>

#include "base/NumberEntry.h"
#include "platform/CString.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/SubDlgView.h"

class GeneralMonitorModel;

class MonitorEventEditor : public SubDlgView {
public:
    static constexpr int kLogEventLog = 0;
    static constexpr int kLogDedicated = 1;

    void setModel(GeneralMonitorModel* model) { m_model = model; }
    GeneralMonitorModel* getModel() const { return m_model; }

    // Keeps the flag, then the editor's own rules.
    void enable(bool on) final;
    bool isEnabledByHost() const { return m_on && isHostModelWritable(); }
    int getLogIndex() const;
    StatusComboBox& getLogList() { return m_log; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

protected:
    MonitorEventEditor(int templateId, int logId);

    virtual void enableInputs(bool on) = 0;

    // Lists whose pick becomes the threshold's text, and the edits that
    // report a change when left.
    void setThresholdLists(std::vector<int> ids) { m_thresholdLists = std::move(ids); }
    void setLeaveReports(std::vector<int> ids) { m_leaveIds = std::move(ids); }

    // The feature queries of the host's meter, else the model's.
    DD_Helper* queries() const;
    bool isModelAvailable() const;
    // Frames the control by the model's range; true without a range. The
    // field takes a typed number of the range on the step, and refuses
    // any other when it is left.
    bool checkRange(int controlId, int rangeIndex, const CString& text, numberEntry::Step step = {}) const;
    // The range text of the model's range (reals with the digits).
    CString rangeTip(int rangeIndex, int digits) const;
    // Only the dedicated log is valid where applies; the list opens while
    // another index is selected, within the host's flag.
    bool checkDedicatedLog(bool applies) const;
    // The verdict goes to the model; the answer is the base walk.
    bool finish(bool valid) const;

    void selectLog(const CString& field);
    CString logText() const;
    // "0|0|0|<log>": the events that carry only their log.
    CString logOnlyText() const;
    void readLogOnly(const CString& text);
    void enableLog(bool on) { enableControl(m_logId, on); }

    // What the control stands for: while the user types a number its range
    // refuses, the text it held.
    CString textOf(int id) const;
    // Writes the control also while the text is composed.
    void setTextOf(int id, const CString& text) const;
    // A number composed, shown with the places of its control; not while
    // the user types in it, whose text stays as typed.
    void showComposed(int id, const CString& text) const;
    static void frame(ui::Window* control, bool valid);
    void fillList(int id, const std::vector<CString>& items);

    GeneralMonitorModel* m_model = nullptr;
    mutable StatusComboBox m_log;
    int m_logId;
    bool m_on = true;

private:
    std::vector<int> m_thresholdLists;
    std::vector<int> m_leaveIds;
};

namespace monitorEvent {

// Field n (from 1) of the fields, read by position; empty past the end.
CString field(const std::vector<CString>& fields, size_t n);
// The current in amperes as 16.16 fixed point, truncated.
int encoded(const CString& amperes);

// A field of the event as the meter holds it and the text shown for it
// with the places of its control: while the text is as shown, the field
// composes as read, never as the places shown round the meter's number.
class ReadField {
public:
    void read(const CString& field, const CString& shown)
    {
        m_field = stringToInt(field);
        m_shown = shown;
        m_read = true;
    }
    bool isAsRead(const CString& text) const { return m_read && text == m_shown; }
    int field() const { return m_field; }

private:
    int m_field = 0;
    CString m_shown;
    bool m_read = false;
};

} // namespace monitorEvent
