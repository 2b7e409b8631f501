#pragma once
// Which function a multi-purpose terminal of the communication board serves
// (1 RS232, 2 RS485, 3 CS, 4 S0, 5 M-Bus), tied to the board code: the group
// exists for board 4 only, and boards 3, 5 and 6 fix the function.
//
// The availability and the check only answer; the functions they imply are
// stored on preparation and after an edit.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class TerminalFunctionalityModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 345;
    enum Function : int { Rs232 = 1, Rs485 = 2, Cs = 3, S0 = 4, MBus = 5 };

    TerminalFunctionalityModel(const ModelInfo& references, const CString& specification);
    ~TerminalFunctionalityModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    void onPrepare(bool flag) override;
    bool checkRules() const override;
    CString printText() const override;
    CString getOneLineText() const override;

    // The board code as a number; -1 without one.
    int getComBoardNumber() const;

private:
    // The function after the corrections; stored when store is set.
    std::int64_t correctedFunction(bool store);

    std::unique_ptr<GroupSpec> m_functions;
    MorivaNumValue* m_function = nullptr;
    // The board's own choice: 0 CS, 1 S0.
    MorivaNumValue* m_boardChoice = nullptr;
};
