#pragma once
// One measured quantity of the Oka family with the input of the energy
// register that integrates it and, with demand, of its current demand. The
// meter recognises the measurement by two numbers of the quantity's "Num"
// structure, which the model keeps in line with the measurement code. The
// quantities MQT03 to MQT08 have fixed definitions, which each preparation
// puts back; MQT01 and MQT02 follow their numbers. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MeasuredQuantityOKAModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 347;
    static constexpr int kFieldCount = 5;
    // "LED Pulse Output": a quantity without register drives the LED.
    static constexpr unsigned kLedTextId = 14812;

    MeasuredQuantityOKAModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantityOKAModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    CString getParameterList() const override;
    bool checkRules() const override;
    CString getCaptionText() const override;
    // A text of fewer than five fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    const CString& getMeasuredObjectName() const { return m_quantityName; }
    const CString& getRegisterName() const { return m_registerName; }
    // The code of the own quantity or of another one.
    CString getMeasurementCode(const CString& name) const;

private:
    void syncNumbers();
    void applyPresetIfDifferent(const CString& preset);
    void switchRegisterByAvailability();
    bool checkCodePair() const;

    CString m_quantityName;
    CString m_secondQuantityName;
    CString m_registerName;
    CString m_cadName;
    MorivaNumValue* m_processing = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    MorivaNumValue* m_reverseStop = nullptr;
    MorivaNumValue* m_num0 = nullptr;
    MorivaNumValue* m_num1 = nullptr;
    MorivaVisibleString* m_registerInput = nullptr;
    MorivaVisibleString* m_cadInput = nullptr;
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
};
