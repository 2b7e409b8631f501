#pragma once
// One numeric meter parameter chosen from a list: the index of one of the
// ENUMVALUES texts, one of the ENUM numbers, or (COUNTRYCODE) a country
// code. TYPE options couple it to the configuration: CHECK_CX forces the
// value on classes 7 and 2, TM1/TM2 copy it into a second part and narrow
// its availability, RESET_TO_0/1 reset it when it is not available, ANGLE
// allows only 0 on software P05.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class ValueEnumModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 328;

    ValueEnumModel(const ModelInfo& references, const CString& specification);
    ~ValueEnumModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool isValid() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    // Answers only: the value CHECK_CX forces is stored when the model is
    // prepared and when the defaults are written.
    bool checkRules() const override { return true; }
    void onPrepare(bool flag) override;

    CString getDisplayText() const;
    bool getRememberedAvailability() const { return m_availability; }

private:
    bool isCoupled() const;
    void applyCheckCx();

    MorivaNumValue* m_parts[3] = {};
    bool m_checkCx = false;
    bool m_tm1 = false;
    bool m_tm2 = false;
    bool m_resetTo0 = false;
    bool m_resetTo1 = false;
    bool m_countryCode = false;
    bool m_angle = false;
    bool m_availability = true;
};
