#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"

#include <memory>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr unsigned kNormalMode = 14928;
constexpr unsigned kDefinition = 14929;
// "T1-1: common" to "T1-6: reactive LED pulses".
constexpr unsigned kFirstOutputText = 14930;

// The test assignment of elements 0 to 5; element 6 keeps its text.
constexpr const char* kTestSignals[] = {"", "NTU01", "ERL01", "TTS01", "NTU01", "NTU01"};

// Output n's control signal, as the description finds it and as a
// reference text.
CString outputSignalPath(int n)
{
    CString path;
    path.Format("SOT0%i,ControlSignal,0", n);
    return path;
}

CString outputSignalReference(int n)
{
    CString path;
    path.Format("SOT0%i.ControlSignal.0", n);
    return path;
}

void setTextOf(MorivaArray* array, int i, const CString& text)
{
    timeParts::setIfDifferent(dynamic_cast<MorivaVisibleString*>(array->getElement(i)), text);
}

} // namespace

TerminalTestModeConfigModel::TerminalTestModeConfigModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_helper = getDDHelper();
    if (!getModelInfo() || getResourceName().IsEmpty())
        return;
    const CString name = getResourceName();
    ModelInfo own(getModelInfo()->getDeviceDescription());
    if (!own.setReferences(name + ".Mode.0!" + name + ".String", false, false))
        return;
    m_mode = own.getPartCount() > 0 ? dynamic_cast<MorivaNumValue*>(own.getPart(0)) : nullptr;
    if (!m_helper || !m_helper->designation().isVariantLetterT() || own.getAttributeCount() == 0)
        return;
    m_signals = dynamic_cast<MorivaArray*>(own.getAttribute(0)->getValuePart());
    if (!m_signals)
        return;
    for (int n = 1; n <= kOutputCount; ++n)
        watchElement(outputSignalReference(n), true);
}

TerminalTestModeConfigModel::~TerminalTestModeConfigModel() = default;

CString TerminalTestModeConfigModel::getValueString() const
{
    if (!m_mode)
        return CString();
    CString out;
    out.Format("%lld", static_cast<long long>(m_mode->getValue64()));
    return out;
}

void TerminalTestModeConfigModel::applyValueString(const CString& text)
{
    if (!m_mode)
        return;
    const std::int64_t mode = stringToInt(text);
    if (m_mode->getValue64() != mode)
        m_mode->setValue64(mode);
    updateTestSignals();
}

void TerminalTestModeConfigModel::updateTestSignals()
{
    if (!m_signals || !m_mode || m_updating)
        return;
    m_updating = true;
    {
        const std::unique_ptr<ModelInfoStopNotify> hold =
            getModelInfo() ? std::make_unique<ModelInfoStopNotify>(*getModelInfo()) : nullptr;
        if (m_mode->getValue64() == 0) {
            setTextOf(m_signals, 0, CString());
            for (int n = 1; n <= kOutputCount; ++n) {
                if (const auto* signal =
                        dynamic_cast<const MorivaVisibleString*>(getDescription()->findPart(outputSignalPath(n))))
                    setTextOf(m_signals, n, signal->getValue());
            }
        } else {
            for (int i = 0; i < kOutputCount; ++i)
                setTextOf(m_signals, i, kTestSignals[i]);
        }
    }
    m_updating = false;
}

void TerminalTestModeConfigModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    Res2ndGenModel::updateWithHint(source, hint);
    updateTestSignals();
}

bool TerminalTestModeConfigModel::evaluateAvailable() const
{
    return m_helper && m_helper->designation().isVariantLetterT();
}

CString TerminalTestModeConfigModel::printText() const
{
    CString out = getTitleText() + "\t";
    if (!m_mode || m_mode->getValue64() == 0)
        return out + getResourceText(kNormalMode);
    out += getResourceText(kDefinition);
    for (unsigned i = 0; i < kOutputCount; ++i)
        out += "\n\t  - " + getResourceText(kFirstOutputText + i);
    return out;
}
