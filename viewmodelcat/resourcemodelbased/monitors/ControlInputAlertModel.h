#pragma once
// One control-input alert: the input signal that raises it and the alarm
// texts sent when the event occurs and when it ceases. Giving an unused
// alert a signal, or making it unused again ("NTU01"), sets or clears its
// event bits in the event object's trigger lists (the bit numbers in
// PARAMS, "set,cleared") and switches the signal objects of the control
// table.
//
// checkRules only answers; an empty signal and alarm texts the meter cannot
// send are stored when the model is prepared, when the meter configuration
// changes and when a value is applied. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class ControlInputAlertModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 395;
    // "Trigger Source", "Text when event occurs", "Text when event
    // disappears", "assigned to event number %s".
    static constexpr unsigned kTriggerSourceTextId = 15281;
    static constexpr unsigned kOccursTextId = 15282;
    static constexpr unsigned kCeasesTextId = 15283;
    static constexpr unsigned kEventNumberTextId = 15286;
    static constexpr const char* kNotUsed = "NTU01";

    ControlInputAlertModel(const ModelInfo& references, const CString& specification);
    ~ControlInputAlertModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return CString(); }
    bool checkRules() const override;
    CString printText() const override;
    CString getOneLineText() const override;
    CString getInputSignals() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // An empty signal stands for the alert's own.
    bool isInputSignalFree(const CString& signal) const;
    CString getSetEventNumber() const;
    CString getClearedEventNumber() const;
    // The trigger list with bit (1 the lowest bit of the first byte) set or
    // cleared; a bit outside the list or a byte that is no hex number
    // leaves the text as it is.
    static CString withTriggerBit(const CString& list, int bit, bool set);
    void setTriggerBit(int bit, bool set, MorivaVisibleString* list);
    void switchControlTableInput(const CString& newSignal, const CString& oldSignal);
    // Stores what the rule check repairs.
    void applyCorrections();

    const CString& getAlertObjectName() const { return m_alertObject; }
    MorivaVisibleString* getInputSignalPart() const { return m_inputSignal; }
    MorivaVisibleString* getOccursTextPart() const { return m_occurs; }
    MorivaVisibleString* getCeasesTextPart() const { return m_ceases; }
    MorivaVisibleString* getTriggersIfSetPart() const { return m_triggersIfSet; }
    MorivaVisibleString* getTriggersIfClearedPart() const { return m_triggersIfCleared; }

private:
    void bindAlert(const CString& name);
    void bindEvent(const CString& name);
    CString inputSignal() const;
    // The input signal the check leaves.
    CString checkedSignal() const;
    bool hasExtendedAlarms() const;
    CString paramsField(size_t index) const;

    CString m_alertObject;
    MorivaVisibleString* m_inputSignal = nullptr;
    MorivaVisibleString* m_occurs = nullptr;
    MorivaVisibleString* m_ceases = nullptr;
    MorivaVisibleString* m_triggersIfSet = nullptr;
    MorivaVisibleString* m_triggersIfCleared = nullptr;
    bool m_correcting = false;
};
