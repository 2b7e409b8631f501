#pragma once
// The measured quantity that drives the LED pulse output of an Oka meter
// (MQT09). It follows the first measured quantity (MQT01), or the
// combination of the first and the second (MQT02), or is set apart: the
// source mode is Num element 4. Its other Num elements and its quadrant
// operation and reverse stop follow from the measurement code. Once a
// check has passed, a change of a source is followed at once, in one pass.
// GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/TSetOnce.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class MeasuredQuantityLedOKAModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 354;
    static constexpr int kFieldCount = 5;
    static constexpr unsigned kLedTextId = 14812;

    MeasuredQuantityLedOKAModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantityLedOKAModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override { return true; }
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override;
    CString getCaptionText() const override;
    // A text of fewer than five fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The LED's own code, or the code of another quantity.
    CString getMeasurementCode(const CString& name) const;
    // The code the two sources give together; empty without the source
    // mode's part or when they cannot be combined.
    CString combinedSourceCode() const;
    bool hasPassedRules() const { return m_rulesPassed.get(); }

private:
    void applyCode(const CString& code, std::int64_t sourceMode);
    // The code the source mode asks for.
    CString followedCode() const;
    void followSource();
    void followNow();
    void updateDerivedNumbers();
    // The value text before the model ever prepared.
    bool isUnset() const;

    CString m_ledName;
    CString m_firstName;
    CString m_secondName;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_reverseStop = nullptr;
    MorivaNumValue* m_num[5] = {};
    bool m_followEnabled = true;
    // Set while the model writes its own definition, so that the parts'
    // notifications do not start another pass.
    bool m_writing = false;
    bool m_firstPreparation = true;
    mutable TSetOnce<bool> m_rulesPassed{false};
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
};
