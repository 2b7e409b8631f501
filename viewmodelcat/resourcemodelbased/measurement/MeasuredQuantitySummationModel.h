#pragma once
// A measured quantity that is the sum of two others, with the energy total
// register that integrates it and, with demand, the current and last average
// demand registers. The user picks the summands and a channel; the sum
// takes its definition from the summands, and the registers their inputs
// and their logical names on the channel. GUI thread.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MeasuredQuantitySummationModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 390;
    static constexpr int kFieldCount = 3;

    MeasuredQuantitySummationModel(const ModelInfo& references, const CString& specification);
    ~MeasuredQuantitySummationModel() override;

    // "first|second|channel"; the channel is value group B of the energy
    // register's logical name.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    CString getParameterList() const override;
    bool checkRules() const override;
    // A text of fewer than three fields changes nothing.
    void applyValueString(const CString& text) override;
    // The base gives the registers their standard logical names; the
    // chosen channel is put back over them.
    void afterValueStringApplied() override;
    void onPrepare(bool flag) override;

    // The summand's processing, 0 when it does not resolve.
    std::int64_t getSummandProcessing(const CString& name) const;

private:
    enum Input : int { Own, First, Second };

    void applySummands(const CString& first, const CString& second, std::uint8_t channel);
    void moveToChannel(const CString& objectName, MorivaVisibleString* logicalName, std::uint8_t channel);
    void moveRegistersToChannel(std::uint8_t channel);

    CString m_quantityName;
    CString m_currentDemandName;
    CString m_lastDemandName;
    CString m_registerName;
    MorivaVisibleString* m_registerInputs[3] = {};
    MorivaVisibleString* m_lastDemandInputs[3] = {};
    MorivaVisibleString* m_currentDemandInputs[3] = {};
    MorivaVisibleString* m_registerLogicalName = nullptr;
    MorivaVisibleString* m_lastDemandLogicalName = nullptr;
    MorivaVisibleString* m_currentDemandLogicalName = nullptr;
    MorivaNumValue* m_processing = nullptr;
    MorivaNumValue* m_phase = nullptr;
    MorivaNumValue* m_quadrants = nullptr;
    MorivaNumValue* m_operation = nullptr;
    std::unique_ptr<GroupSpec> m_summands;
    // The channel of the last text taken; -1 before any.
    int m_channel = -1;
};
