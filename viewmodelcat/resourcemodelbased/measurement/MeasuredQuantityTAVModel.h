#pragma once
// One measured quantity of the Tav family with the registers that integrate
// it: an energy total and its demands, or for the Ampere hours of one phase
// (current inputs IMC54 to IMC56) an Ampere-hour register. The Tav meter
// stores a type of summation with every quantity, which the model derives;
// loss nodes (TYPE OLA, NLA, Cu, Fe) keep their definition, and the
// power-factor inputs follow the energy direction of the power-factor
// configuration. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MeasuredQuantityTAVModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 362;
    static constexpr int kFieldCount = 5;
    enum Table : int { ProcessingTable, QuadrantTable, PhaseTable, ReverseStopTable };

    MeasuredQuantityTAVModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantityTAVModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    // A text of fewer than five fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Empty texts stand for the stored values.
    int getProcessingGroup() const;
    int getQuadrantGroup(const CString& processing) const;
    int getPhaseGroup(const CString& quadrants, const CString& processing) const;
    int getReverseStopGroup(const CString& processing, const CString& quadrants, const CString& phase) const;
    bool isPowerFactorQuantity() const;
    // The text, TYPE when empty, names the import-side active quantity.
    bool isPowerFactorActiveImport(const CString& text) const;
    // The meter fixes the definition: Ampere hours, losses and the
    // power-factor quantities, all named by TYPE or their current input.
    bool isChannelFixed() const;
    // 1 to 3: Ampere hours of L1 to L3; 4 to 7: OLA, NLA, Cu, Fe losses.
    int getTypeCode() const { return m_type; }

private:
    bool typeEquals(const char* keyword) const;
    void applySummationType();
    int reverseStopForSummation(std::int64_t mask, std::int64_t summation) const;
    void updatePowerFactorQuantity(bool withDefaults);
    bool isHardwareVariant3() const;
    CString registerName() const;
    void addWatches();

    CString m_quantityName;
    CString m_currentDemandName;
    CString m_lastDemandName;
    CString m_registerName;
    CString m_currentInputName;
    CString m_powerFactorName;
    CString m_ampereHourName;
    int m_type = 0;
    MorivaNumValue* m_processing = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    MorivaNumValue* m_reverseStop = nullptr;
    MorivaNumValue* m_summation = nullptr;
    MorivaVisibleString* m_registerInput = nullptr;
    MorivaVisibleString* m_lastDemandInput = nullptr;
    MorivaVisibleString* m_currentDemandInput = nullptr;
    MorivaNumValue* m_direction = nullptr;
    bool m_losses = false;
    bool m_watching = false;
    bool m_updating = false;
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
};
