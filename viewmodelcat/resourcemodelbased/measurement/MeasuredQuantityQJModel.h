#pragma once
// One measured quantity of the QJ family with the energy total register that
// integrates it (its input and MV number) and, with demand, the inputs of
// the current and last average demand registers. The node's TYPE makes it
// a fixed quantity (losses, harmonic distortion, quantities of the losses
// object), whose definition the defaults write. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MeasuredQuantityQJModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 341;
    static constexpr int kFieldCount = 5;
    // "MV Number=%i".
    static constexpr unsigned kMvNumberTextId = 14685;
    enum Table : int { ProcessingTable, QuantityTable, PhaseTable };

    MeasuredQuantityQJModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantityQJModel() override;

    // "processing|quadrants|operation|phase|MV address".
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

    int getProcessingGroup() const;
    // An empty text stands for the processing index.
    int getQuantityGroup(const CString& processing) const;
    int getPhaseGroup() const;
    // 1 to 3 as stored (1 for the harmonic distortions), 4 above.
    int getProcessingIndex() const;
    bool hasDemandRegisters() const;
    bool isPowerFactorQuantity() const;
    // Processing, quadrants, operation and phase of the node's TYPE; empty
    // for no or another TYPE.
    CString getTypeDefaultText() const;

private:
    bool typeIs(const char* list) const;
    bool isLossesObjectType() const;
    bool keepsMvAddress() const;
    void clearMvAddressWhereUnused();
    void writePlainDefaults(bool force);
    void writeDemandObjects(bool cadOn, bool ladOn);
    std::int64_t mvNumberOfType() const;

    CString m_quantityName;
    CString m_registerName;
    CString m_lossesName;
    CString m_currentDemandName;
    CString m_lastDemandName;
    bool m_demandPair = false;
    bool m_lastQuadrantSplit = false;
    bool m_updating = false;
    MorivaNumValue* m_processing = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    MorivaVisibleString* m_registerInput = nullptr;
    MorivaNumValue* m_mvAddress = nullptr;
    MorivaVisibleString* m_currentDemandInput = nullptr;
    MorivaVisibleString* m_lastDemandInput = nullptr;
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
    std::unique_ptr<RangeSpec> m_mvAddressRange;
};
