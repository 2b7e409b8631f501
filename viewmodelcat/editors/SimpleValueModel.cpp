#include "viewmodelcat/editors/SimpleValueModel.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

SimpleValueModel::SimpleValueModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    if (getModelInfo() && !getResourceName().IsEmpty()) {
        ModelInfo info(getModelInfo()->getDeviceDescription());
        if (info.setReferences(getResourceName() + ".SimpleValueNum1.0!", false, false))
            m_valuePart = dynamic_cast<MorivaNumValue*>(info.getPart(0));
    }
    watchElement("CFG01.SoftwareVersion.0", true);
}

SimpleValueModel::~SimpleValueModel() = default;

std::int32_t SimpleValueModel::getStoredValue() const
{
    return m_valuePart ? static_cast<std::int32_t>(m_valuePart->getValue64()) : 0;
}

CString SimpleValueModel::getValueString() const
{
    CString text;
    if (m_valuePart)
        text.Format("%i", getStoredValue());
    return text;
}

CString SimpleValueModel::printText() const
{
    CString line;
    ResourceMgmt::formatString(line, kPrintTextId, {getValueString()});
    return getTitleText() + "\n" + line;
}

void SimpleValueModel::applyValueString(const CString& text)
{
    if (m_valuePart)
        m_valuePart->setValue64(stringToInt(text));
}

void SimpleValueModel::writeDefaultValues(bool force)
{
    writeDefaultValue("SimpleValueNum1.0", "NUM", "1", "0", force, CString());
    setObjectsState(getResourceName(), force);
}

void SimpleValueModel::onPrepare(bool flag)
{
    if (flag && getStoredValue() != 0)
        writeDefaultValue("State.0", "NUM", "1", "0", true, CString());
}
