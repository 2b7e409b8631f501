#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"

#include <memory>

#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr const char* kFlashReset = "SET01";
constexpr const char* kLockedFlash = "BCC02";
constexpr const char* kNotUsed = "NTU01";
constexpr const char* kSupervision = "SVM01";

std::unique_ptr<ModelInfoStopNotify> holdOf(ModelInfo* info)
{
    return info ? std::make_unique<ModelInfoStopNotify>(*info) : nullptr;
}

bool typeIs(const CString& type, const char* name)
{
    return type.CompareNoCase(name) == 0;
}

} // namespace

RefEnumModel::RefEnumModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    if (info && info->getPartCount() > 0)
        m_part = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
    if (m_part && m_part->getMember()) {
        m_attribute = m_part->getMember()->getName();
        if (const MorivaObject* owner = m_part->getMember()->getObject())
            m_owner = owner->getName();
    }
    m_sis2sit = typeIs(getTypeKeyword(), "SIS2SIT");
    if (m_part && m_helper && m_helper->versions().isVersionB23Plus() && m_attribute == "ControlSignalFlash") {
        for (int i = 1; i <= 12; ++i) {
            CString path;
            path.Format("ARW%02d.ControlSignalStatic.0", i);
            watchElement(path, true);
        }
    }
}

RefEnumModel::~RefEnumModel() = default;

CString RefEnumModel::value() const
{
    return timeParts::text(m_part);
}

CString RefEnumModel::getInputSignalOf(const CString& name) const
{
    if (!timeParts::isObjectNameText(name))
        return CString();
    return timeParts::text(timeParts::resolveText(getDescription(), name + ".InputSignal.0"));
}

CString RefEnumModel::getValueString() const
{
    const CString stored = value();
    if (m_sis2sit && stored.Left(3) == "SIT")
        return getInputSignalOf(stored);
    return stored;
}

void RefEnumModel::setValueString(const CString& text)
{
    if (!m_part || !m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    CString stored = text;
    if (m_sis2sit && text.Left(3) == "SIS")
        stored = m_helper->network().findInputSignalObject(text);
    if (value() == kFlashReset && stored != kFlashReset)
        resetFlashSignal();
    if (value() != stored)
        m_part->setValue(stored);
    applyCorrections();
}

void RefEnumModel::resetFlashSignal()
{
    if (m_helper && m_helper->versions().isVersionB23Plus() && !m_owner.IsEmpty())
        writeDefaultValue(m_owner + ".ControlSignalFlash.0", "STRING", CString(), kNotUsed, false, CString());
}

bool RefEnumModel::isReferenceEditable() const
{
    if (!m_helper || !m_helper->versions().isVersionB23Plus() || value() != kLockedFlash || m_owner.Left(3) != "ARW")
        return true;
    if (!m_helper->objects().isObjectAvailable(kSupervision))
        return true;
    return timeParts::text(timeParts::resolveText(getDescription(), m_owner + ".ControlSignalStatic.0")) !=
           kFlashReset;
}

bool RefEnumModel::isCtrlInput() const
{
    return typeIs(getTypeKeyword(), "CTRL_INP");
}

bool RefEnumModel::isDefaultValue() const
{
    return getValueString() == getDefaultSpec();
}

bool RefEnumModel::isValid() const
{
    if (!m_helper || !evaluateAvailable())
        return true;
    if (isCtrlInput() && m_helper->versions().isVersionH03To89())
        return isDefaultValue();
    return m_helper->objects().isObjectAvailable(getValueString());
}

bool RefEnumModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    const bool writable = m_helper && m_helper->configuration().isConfigClass7()
                              ? NodeModel::isReadWrite(nodeOnly, first, last, force)
                              : Res2ndGenModel::isReadWrite(nodeOnly, first, last, force);
    if (writable && m_helper && isCtrlInput() && m_helper->versions().isVersionH03To89())
        return !isDefaultValue();
    return writable;
}

void RefEnumModel::applyCorrections()
{
    if (!m_part || !m_helper || !evaluateAvailable())
        return;
    // A static signal "SET01" of a control output locks its flash signal.
    if (!m_helper->versions().isVersionB23Plus() || value() != kFlashReset || m_owner.Left(3) != "ARW" ||
        !m_helper->objects().isObjectAvailable(kSupervision))
        return;
    const CString flash = m_owner + ".ControlSignalFlash.0";
    if (timeParts::text(timeParts::resolveText(getDescription(), flash)) != kLockedFlash)
        writeDefaultValue(flash, "STRING", CString(), kLockedFlash, false, CString());
}

void RefEnumModel::onPrepare(bool /*flag*/)
{
    if (!m_part || !m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    if (value().IsEmpty() && !getDefaultSpec().IsEmpty())
        m_part->setValue(getDefaultSpec());
    // A signal source is stored as the terminal that carries it.
    if (m_sis2sit && value().Left(3) == "SIS") {
        const CString terminal = m_helper->network().findInputSignalObject(value());
        if (terminal != value())
            m_part->setValue(terminal);
    }
    applyCorrections();
}

void RefEnumModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    Res2ndGenModel::updateWithHint(source, hint);
    if (hint && hint->getId() == kHintValueChanged && isPrepared()) {
        const auto hold = holdOf(getModelInfo());
        applyCorrections();
    }
}

CString RefEnumModel::printText() const
{
    const CString frame = m_helper ? m_helper->texts().getFrameText(getValueString()) : CString();
    return getTitleText() + "\t" + frame;
}

CString RefEnumModel::getOneLineText() const
{
    CString line = printText();
    line.Replace("\t", " = ");
    return line;
}
