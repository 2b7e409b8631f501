#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/GroupSpec.h"

namespace {

constexpr int kSelectableBoard = 4;

} // namespace

TerminalFunctionalityModel::TerminalFunctionalityModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_functions(std::make_unique<GroupSpec>("0~1~2~3~4~5", "0~1~2~3~4~5~3|4"))
{
    const CString r = getResourceName();
    if (getModelInfo() && !r.IsEmpty()) {
        ModelInfo own(getModelInfo()->getDeviceDescription());
        if (own.setReferences(r + ".Function.0", false, false))
            m_function = dynamic_cast<MorivaNumValue*>(own.getPart(0));
        ModelInfo choice(getModelInfo()->getDeviceDescription());
        if (choice.setReferences(r + ".Num.0.0", false, false))
            m_boardChoice = dynamic_cast<MorivaNumValue*>(choice.getPart(0));
    }
    addGroupSpec(m_functions.get());
}

TerminalFunctionalityModel::~TerminalFunctionalityModel() = default;

int TerminalFunctionalityModel::getComBoardNumber() const
{
    const DD_Helper* h = getDDHelper();
    const CString code = h ? h->fields().getComBoardCode() : CString();
    return code.IsEmpty() ? -1 : stringToInt(code);
}

CString TerminalFunctionalityModel::getValueString() const
{
    return m_function ? uint64ToString(static_cast<std::uint64_t>(m_function->getValue64())) : CString();
}

void TerminalFunctionalityModel::applyValueString(const CString& text)
{
    if (!m_function || text.IsEmpty())
        return;
    bool ok = false;
    const std::int32_t function = convertToInt32(text, ok);
    if (ok && m_function->getValue64() != function)
        m_function->setValue64(function);
    correctedFunction(true);
}

bool TerminalFunctionalityModel::evaluateAvailable() const
{
    return Res2ndGenModel::evaluateAvailable() && getComBoardNumber() == kSelectableBoard;
}

void TerminalFunctionalityModel::onPrepare(bool /*flag*/)
{
    // Boards 3 and 6 fix the function of the terminal they do not offer.
    const int board = getComBoardNumber();
    if (m_function && Res2ndGenModel::evaluateAvailable() && (board == 3 || board == 6)) {
        const std::int64_t fixed = board == 3 ? Cs : S0;
        if (m_function->getValue64() != fixed)
            m_function->setValue64(fixed);
    }
    correctedFunction(true);
}

std::int64_t TerminalFunctionalityModel::correctedFunction(bool store)
{
    if (!m_function)
        return 0;
    std::int64_t function = m_function->getValue64();
    const int board = getComBoardNumber();
    const auto set = [&](std::int64_t value) {
        function = value;
        if (store && m_function->getValue64() != value)
            m_function->setValue64(value);
    };
    if (m_boardChoice && board == kSelectableBoard && function != Cs && function != S0) {
        if (m_boardChoice->getValue64() == 0)
            set(Cs);
        else if (m_boardChoice->getValue64() == 1)
            set(S0);
    }
    if (board == 5 && function != MBus)
        set(MBus);
    return function;
}

bool TerminalFunctionalityModel::checkRules() const
{
    const std::int64_t function = const_cast<TerminalFunctionalityModel*>(this)->correctedFunction(false);
    switch (getComBoardNumber()) {
    case 5: return true;
    case 6: return function == S0;
    case kSelectableBoard: return function == S0 || function == Cs;
    default: return function == getComBoardNumber();
    }
}

CString TerminalFunctionalityModel::printText() const
{
    static constexpr const char* kNames[] = {"RS232", "RS485", "CS", "S0", "M-Bus"};
    CString text = getTitleText().IsEmpty() ? getLabelText() : getTitleText();
    text += "\t";
    const std::int64_t function = m_function ? m_function->getValue64() : 0;
    if (function >= Rs232 && function <= MBus)
        text += kNames[function - 1];
    return text;
}

CString TerminalFunctionalityModel::getOneLineText() const
{
    CString text = printText();
    text.Replace("\t", " = ");
    return text;
}
