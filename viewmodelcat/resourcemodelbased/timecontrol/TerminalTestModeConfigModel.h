#pragma once
// The test mode of the meter's signal outputs: Mode of the resource object,
// 0 for the outputs as in normal mode, any other value for the fixed test
// assignment. On the P/Q/R letter-T variant the object's list of test
// signals follows the mode: with mode 0 it mirrors the six outputs'
// control signals, otherwise it holds the test assignment.
//
// Value text: the mode in decimal. Without its mode part the model is
// inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaArray;
class MorivaNumValue;

class TerminalTestModeConfigModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 369;
    static constexpr int kOutputCount = 6;

    TerminalTestModeConfigModel(const ModelInfo& references, const CString& specification);
    ~TerminalTestModeConfigModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    // Exactly the P/Q/R letter-T variant.
    bool evaluateAvailable() const override;
    CString getOneLineText() const override { return getTitleText(); }
    // The detail text: the title and what the outputs do in test mode.
    CString printText() const override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    void updateTestSignals();
    bool hasTestSignals() const { return m_signals != nullptr; }

private:
    DD_Helper* m_helper = nullptr;
    MorivaNumValue* m_mode = nullptr;
    MorivaArray* m_signals = nullptr;
    bool m_updating = false;
};
