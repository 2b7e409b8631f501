#pragma once
// The state of one block parametrisation run, held by the service document:
// the step number, whether the engine runs after the current dialog,
// whether the meter is disconnected after it, and what the step dialogs
// chose. The dialogs read and write it between engine runs, the engine
// (BlockParaTreeVisitor) on its worker while the GUI waits for it; the two
// never overlap.
#include "platform/CString.h"

class ControlBlockParam {
public:
    virtual ~ControlBlockParam() = default;

    int getStep() const { return m_step; }
    void setStep(int step) { m_step = step; }
    bool isConfirmed() const { return m_confirmed; }
    void setConfirmed(bool on) { m_confirmed = on; }
    bool isDisconnectRequested() const { return m_disconnectRequested; }
    void setDisconnectRequested(bool on) { m_disconnectRequested = on; }
    CString getWriteGroups() const { return m_writeGroups; }
    void setWriteGroups(const CString& groups) { m_writeGroups = groups; }
    int getSelection() const { return m_selection; }
    void setSelection(int selection) { m_selection = selection; }
    CString getIdValues() const { return m_idValues; }
    void setIdValues(const CString& values) { m_idValues = values; }
    CString getClockChoice() const { return m_clockChoice; }
    void setClockChoice(const CString& choice) { m_clockChoice = choice; }
    bool areIdValuesKept() const { return m_idValuesKept; }
    void setIdValuesKept(bool on) { m_idValuesKept = on; }
    int getTouSelection() const { return m_touSelection; }
    void setTouSelection(int bits) { m_touSelection = bits; }
    int getCuSelection() const { return m_cuSelection; }
    void setCuSelection(int bits) { m_cuSelection = bits; }
    int getAccessRightsSelected() const { return m_accessRightsSelected; }
    void setAccessRightsSelected(int on) { m_accessRightsSelected = on; }
    CString getIpWriteGroups() const { return m_ipWriteGroups; }
    void setIpWriteGroups(const CString& groups) { m_ipWriteGroups = groups; }
    CString getResetCodes() const { return m_resetCodes; }
    void setResetCodes(const CString& codes) { m_resetCodes = codes; }
    CString getChangedCaptureObjects() const { return m_changedCaptureObjects; }
    void setChangedCaptureObjects(const CString& names) { m_changedCaptureObjects = names; }
    // Set by the all-parameters step: a level-15 refusal on a "B40" meter
    // adds the note on the display format of instantaneous values.
    bool isCompatibilityNote() const { return m_compatibilityNote; }
    void setCompatibilityNote(bool on) { m_compatibilityNote = on; }

    // The choices of one run; the write selections stay for the next.
    void resetSelections()
    {
        m_selection = -1;
        m_idValues.Empty();
        m_clockChoice.Empty();
        m_idValuesKept = false;
        m_touSelection = 0;
        m_cuSelection = 0;
    }

private:
    int m_step = 0;
    bool m_confirmed = true;
    bool m_disconnectRequested = false;
    CString m_writeGroups;
    int m_selection = -1;
    CString m_idValues;
    CString m_clockChoice;
    bool m_idValuesKept = false;
    int m_touSelection = 0;
    int m_cuSelection = 0;
    int m_accessRightsSelected = 0;
    CString m_ipWriteGroups;
    CString m_resetCodes;
    CString m_changedCaptureObjects;
    bool m_compatibilityNote = false;
};
