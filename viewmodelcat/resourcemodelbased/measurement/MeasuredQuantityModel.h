#pragma once
// One measured quantity of a meter (processing, quadrants and their
// operation, phases, reverse stop) with the energy total register that
// integrates it and, with demand, the current and last average demand
// registers. The node's TYPE makes it a harmonic-distortion, loss or
// power-factor quantity, whose definition the model keeps; a power-factor
// quantity is pulled back to its allowed definition after every change.
// GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MeasuredQuantityModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 309;
    static constexpr int kFieldCount = 5;
    // "Reverse stop per phase".
    static constexpr unsigned kReverseStopPerPhaseTextId = 15230;
    enum Table : int { ProcessingTable, QuadrantTable, PhaseTable, ReverseStopTable };

    MeasuredQuantityModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantityModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    // A text of fewer than five fields, or processing 4 that the node's
    // TYPE does not make a loss quantity, changes nothing and leaves the
    // model invalid until a text is taken.
    void applyValueString(const CString& text) override;
    // A refused text leaves the registers' logical names alone too.
    void afterValueStringApplied() override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // A per-phase sum must stop per phase; true when the text is none.
    virtual bool isQuadrantSelectionValid() const;

    int getProcessingGroup() const;
    int getQuadrantGroup() const;
    int getPhaseGroup(bool forCheck) const;
    int getReverseStopGroup() const;
    bool hasDemandRegisters() const;
    bool isPowerFactorQuantity() const { return m_powerFactorActive || m_powerFactorApparent; }
    // 0 without the processing part or for a value outside the codes.
    int getProcessingCode() const;
    // The five parts as stored, without the per-phase mapping.
    CString getRawValueString() const;
    bool isValueTextRefused() const { return m_refused; }
    const CString& getQuantityName() const { return m_quantityName; }

private:
    bool typeIs(const char* list) const;
    // The processing the TYPE gives a code (-1: the stored one).
    std::int64_t typeProcessing(int code) const;
    void applyRawValueString(const CString& text);
    void applyTypeProcessing(int code);
    void applyTypeQuadrants();
    void applyTypePhase();
    void deriveReverseStop();
    void updatePowerFactorQuantity(bool withDefaults);
    bool isDifferenceQuantity() const;

    CString m_quantityName;
    CString m_currentDemandName;
    CString m_lastDemandName;
    CString m_registerName;
    MorivaNumValue* m_processing = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    MorivaNumValue* m_reverseStop = nullptr;
    MorivaVisibleString* m_registerLogicalName = nullptr;
    MorivaVisibleString* m_registerInput = nullptr;
    MorivaVisibleString* m_lastDemandInput = nullptr;
    MorivaVisibleString* m_currentDemandInput = nullptr;
    // 1 selects the export side of a power-factor quantity.
    MorivaNumValue* m_direction = nullptr;
    bool m_powerFactorActive = false;
    bool m_powerFactorApparent = false;
    bool m_letterS29Remembered = false;
    bool m_refused = false;
    bool m_pullingBack = false;
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
};
