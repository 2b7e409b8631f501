#pragma once
// Which sources may drive the meter's control signals: control inputs, the
// time-of-use program, the monitors, the status signal and others, one
// on/off value each in an array of eight. What element e0 to e7 stands for,
// and the order of the value text's fields, follow the meter family
// (standard, configuration pair, P/Q/R).
//
// What the check switches off is stored when the model is prepared and
// when a value is applied; queries write nothing. Elements the array does
// not hold read 0 and are not created by reading. Without the array the
// model is inert. GUI thread.
#include <array>
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaArray;

class ActiveControlSourcesModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 340;
    enum class Family { Standard, ConfigurationPair, PQR };

    ActiveControlSourcesModel(const ModelInfo& references, const CString& specification);
    ~ActiveControlSourcesModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool enabled) override;
    bool checkRules() const override { return true; }
    // The title, then a line for each source that is on.
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool evaluateAvailable() const override;
    void onPrepare(bool flag) override;

    Family family() const { return m_family; }
    // Element e0 to e7; 0 for one the array lacks.
    std::uint64_t element(int i) const;
    // Stores what the check switches off.
    void applyCorrections();

private:
    // The element indices of the value text's fields.
    const std::array<int, 8>& fieldOrder(int& count) const;
    void setElement(int i, std::uint64_t value);
    int controlInputs() const { return m_family == Family::Standard ? 7 : 6; }
    int timeOfUse() const { return m_family == Family::Standard ? 6 : 5; }

    DD_Helper* m_helper = nullptr;
    MorivaArray* m_array = nullptr;
    Family m_family = Family::Standard;
};
