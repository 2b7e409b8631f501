#pragma once
// One maximum-demand register with its cumulative twin: the average-demand
// object it observes (shown as the measured quantity of the same number,
// "MQT03" for "CAD03"), the control signal that enables it and the rate
// number both registers carry. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class DemandRegisterModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 311;
    static constexpr int kFieldCount = 3;

    DemandRegisterModel(const ModelInfo& references, const CString& specification);
    ~DemandRegisterModel() override;

    // Fields 1 to 3: measured quantity, control signal, rate number.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getParameterList() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getMeasuredText() const override;
    // A text of fewer than three fields changes nothing; an empty field
    // leaves its part alone.
    void applyValueString(const CString& text) override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    const CString& getCumulativeName() const { return m_cumulativeName; }

private:
    // The I family with few energy registers measures one quantity only.
    void forceSingleQuantity();

    CString m_maximumName;
    CString m_cumulativeName;
    MorivaVisibleString* m_observed = nullptr;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_unit = nullptr;
};
