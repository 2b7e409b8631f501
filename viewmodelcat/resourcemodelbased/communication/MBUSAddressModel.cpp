#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

MBUSAddressModel::MBUSAddressModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 4) {
        CString paths;
        for (int i = 0; i < 4; ++i)
            paths += (i > 0 ? "!" : "") + info->getObject(i)->getName() + ".MBUSAddress.0";
        info->setReferences(paths, false, false);
        for (int i = 0; i < 4; ++i)
            m_addresses[static_cast<size_t>(i)] = dynamic_cast<MorivaNumValue*>(info->getPart(i));
    }
}

std::int64_t MBUSAddressModel::address() const
{
    return m_addresses[0] ? m_addresses[0]->getValue64() : 0;
}

// Signed, so that a stored value outside 0-255 shows as what it is.
CString MBUSAddressModel::getValueString() const
{
    return int64ToString(address());
}

void MBUSAddressModel::applyValueString(const CString& text)
{
    if (m_addresses[0])
        m_addresses[0]->setValue64(static_cast<std::int16_t>(stringToInt16(text)));
}

CString MBUSAddressModel::printText() const
{
    CString text;
    text.Format("%s\t%d %s", getTitleText().GetString(), static_cast<int>(static_cast<std::int16_t>(address())),
                " (1..255)");
    return text;
}

void MBUSAddressModel::writeDefaultValues(bool force)
{
    writeDefaultValue("MBUSAddress.0", "NUM", "1", "0", force, CString());
    setObjectsState(getResourceName(), force);
}

void MBUSAddressModel::onPrepare(bool /*flag*/)
{
    if (address() != 0)
        setObjectsState(getResourceName(), true);
}

bool MBUSAddressModel::checkRules() const
{
    return address() >= 0 && address() <= 255;
}
