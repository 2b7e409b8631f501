#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

enum TextId : unsigned {
    kGprsToCsd = 15186,
    kCommand = 15187,
    kCsdToGprs = 15189,
    kWithReset = 15190,
    kWithCommand = 15191,
};

constexpr int kModemWithSwitching = 4;

} // namespace

GprsCsdSwitchingModel::GprsCsdSwitchingModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    if (const ModelInfo* info = getModelInfo()) {
        if (info->getObjectCount() > 0) {
            const CString o = info->getObject(0)->getName();
            ModelInfo own(info->getDeviceDescription());
            // What resolved before a missing path is kept.
            own.setReferences(o + ".CSDToGPRSCommand.0!" + o + ".GPRSToCSDCommand.0!" + o + ".Switching.0", false,
                              false);
            const auto at = [&own](int k) { return k < own.getPartCount() ? own.getPart(k) : nullptr; };
            m_csdToGprs = dynamic_cast<MorivaVisibleString*>(at(0));
            m_gprsToCsd = dynamic_cast<MorivaVisibleString*>(at(1));
            m_switching = dynamic_cast<MorivaNumValue*>(at(2));
        }
        if (info->getPartCount() > 0) {
            m_modem = dynamic_cast<MorivaNumValue*>(info->getPart(0));
            addWatchedSubject(m_modem, true);
        }
    }
    getPrintShape().labelColumnCount = 2;
}

GprsCsdSwitchingModel::~GprsCsdSwitchingModel() = default;

CString GprsCsdSwitchingModel::toNotation(const CString& command)
{
    CString text;
    for (char c : command.str()) {
        if (c == '\r')
            text += "<CR>";
        else if (c == '\n')
            text += "<LF>";
        else
            text += c;
    }
    return text;
}

CString GprsCsdSwitchingModel::fromNotation(const CString& text)
{
    CString command = text;
    command.Replace("<CR>", "\r");
    command.Replace("<LF>", "\n");
    return command;
}

CString GprsCsdSwitchingModel::getValueString() const
{
    const bool byCommand = !m_switching || m_switching->getValue64() == ByCommand;
    return valueText::join({m_gprsToCsd ? m_gprsToCsd->getValue() : CString(),
                            toNotation(m_csdToGprs ? m_csdToGprs->getValue() : CString()), byCommand ? "1" : "0"});
}

void GprsCsdSwitchingModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    if (m_gprsToCsd && m_gprsToCsd->getValue() != field(0))
        m_gprsToCsd->setValue(field(0));
    const CString back = fromNotation(field(1));
    if (m_csdToGprs && m_csdToGprs->getValue() != back)
        m_csdToGprs->setValue(back);
    const std::int64_t switching = field(2) == "0" ? ByReset : ByCommand;
    if (m_switching && m_switching->getValue64() != switching)
        m_switching->setValue64(switching);
    applyCorrections();
}

bool GprsCsdSwitchingModel::evaluateAvailable() const
{
    const DD_Helper* h = getDDHelper();
    const bool firmwareP = h && (h->versions().isVersionP05Plus() || h->versions().isVersionP50Plus());
    if (!firmwareP || !m_modem)
        return true;
    return m_modem->getValue64() == kModemWithSwitching;
}

void GprsCsdSwitchingModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
}

// The reset makes the command back unused.
void GprsCsdSwitchingModel::applyCorrections()
{
    if (m_switching && m_switching->getValue64() == ByReset && m_csdToGprs && !m_csdToGprs->getValue().IsEmpty())
        m_csdToGprs->setValue(CString());
}

CString GprsCsdSwitchingModel::printText() const
{
    const auto line = [this](int level, unsigned label, const CString& value) {
        return "\n" + CString(level == 2 ? "\t\t" : "\t") + getResourceText(label) + "\t" + value;
    };
    CString text = getTitleText();
    text += line(1, kGprsToCsd, CString());
    text += line(2, kCommand, m_gprsToCsd ? m_gprsToCsd->getValue() : CString());
    text += line(1, kCsdToGprs, CString());
    if (m_switching && m_switching->getValue64() != ByCommand) {
        text += line(2, kCsdToGprs, getResourceText(kWithReset));
    } else {
        text += line(2, kCsdToGprs, getResourceText(kWithCommand));
        text += line(2, kCommand, toNotation(m_csdToGprs ? m_csdToGprs->getValue() : CString()));
    }
    return text;
}
