#pragma once
// The tariff (time-of-use) calendar as one XML text in the XMLData
// attribute of the node's first object. The model keeps it fitting the
// meter: a default calendar when the calendar base or the hardware variant
// changes, and only the script bits the family can switch. The text format
// is in TOUCalendarText.h. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"

class MorivaVisibleString;

class TOUModel : public Res2ndGenModel {
public:
    TOUModel(const ModelInfo& references, const CString& specification);
    ~TOUModel() override;

    CString getValueString() const override;
    // Stores the calendar text as it is; no effect without the XMLData part.
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 307; }
    CString printText() const override;
    // Equal when both are unavailable, or when the calendars differ at
    // most in the activation time's weekday and time of day.
    bool isEqualTo(NodeModel* other) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    void writeDefaultCalendar();
    // The script bits of the meter family and the labels of their columns.
    touCalendar::ScriptColumns scriptColumns() const;
    // The bits the family keeps of a SCRIPT value.
    std::uint32_t scriptMask() const;

private:
    MorivaVisibleString* m_calendar = nullptr;
    bool m_gregorian = true;
    CString m_hardwareVariant;
    bool m_preparing = false;
    bool m_defaultsPending = false;
};
