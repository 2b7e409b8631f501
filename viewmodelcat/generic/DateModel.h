#pragma once
// A COSEM date or date-time held as a structure with the members "Second"
// to "Year" (optionally "ValidDate", "ValidTime", "Season"), exchanged as
// nine "|"-joined fields and printed with the "not specified" and "last
// day" codes spelled out; and the same over a visible string of the form
// year-month-day hour:minute:second. The models never convert calendars:
// they tell the view which one the meter's fields are in.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class DeviceDescription;
class MorivaStructure;
class MorivaVisibleString;

class DateModel : public NodeModel {
public:
    static constexpr const char* kUnspecified = "255|255|255|255|255|65535|0|0|0";

    // Without a description the calendar comes from the settings. A
    // structure that never held a date is set to all-unspecified.
    DateModel(MorivaStructure* structure, const CString& specification, DeviceDescription* description);
    ~DateModel() override;

    CString getValueString() const override;
    // One change for the observers.
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 16; }
    void collectParts(ModelInfo& info) const override;
    CString printText() const override;
    CString getExportText() const override;

    // With refresh the decision is taken again.
    bool useGregorianCalendar(bool refresh);

    bool showsDate() const { return m_showDate; }

private:
    MorivaStructure* m_structure;
    DeviceDescription* m_description;
    bool m_showDate = false;
    bool m_hasValidDate = false;
    bool m_hasSeason = false;
    bool m_gregorian = true;
};

class DateModelVS : public DateModel {
public:
    DateModelVS(MorivaVisibleString* part, const CString& specification);
    ~DateModelVS() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void collectParts(ModelInfo& info) const override;
    // The text unchanged.
    CString printText() const override;
    CString getExportText() const override;

private:
    MorivaVisibleString* m_part;
};
