#include "lpmconvertercat/converters/IECDisplayListConv.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/converters/IECListParts.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kIECDisplayListSource = "lpmconvertercat\\iecdisplaylistconv";
constexpr int kDefaultDisplaySeconds = 12;
} // namespace

bool IECDisplayListConv::updatePhysicalPart()
{
    iecList::Sides sides;
    if (!iecList::takeStrategies(m_left, 1, m_right, sides)) {
        strategyTrace::error(kIECDisplayListSource, __LINE__, "IECDisplayList: error: physical or logical strategy");
        return false;
    }
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    DeviceDescription* description = set != nullptr ? set->getLogicalDescription() : nullptr;
    DD_Helper* helper = description != nullptr ? description->getHelper() : nullptr;
    const MorivaObject* owner = sides.attribute != nullptr ? sides.attribute->getObject() : nullptr;
    // The seventh list keeps its display times in the second setting.
    const bool secondTimes = owner != nullptr && owner->getName() == "DPL07";
    if (!iecList::takeParts(sides)) {
        strategyTrace::error(kIECDisplayListSource, __LINE__, "IECDisplayList: error: Invalid left or right part");
        return false;
    }
    ByteArray bytes;
    for (const CString& entry : iecList::entryTexts(*sides.list)) {
        bytes.push_back(iecList::codeOf(*sides.codes, entry));
        const int seconds =
            helper != nullptr ? helper->texts().getDisplayTime(entry, secondTimes) : kDefaultDisplaySeconds;
        bytes.push_back(static_cast<BYTE>(seconds & 0xFF));
    }
    sides.physicalStrategy->setString(byteArrayToHexString(bytes));
    return true;
}

bool IECDisplayListConv::updateLogicalPart()
{
    iecList::Sides sides;
    auto* number = m_left.getCount() > 1 ? dynamic_cast<AccessNumVal*>(m_left.getAt(1)) : nullptr;
    if (number == nullptr || !iecList::takeStrategies(m_left, 2, m_right, sides)) {
        strategyTrace::error(kIECDisplayListSource, __LINE__, "IECDisplayList: error: physical or logical strategy");
        return false;
    }
    if (!iecList::takeParts(sides) || dynamic_cast<MorivaNumValue*>(number->getPartAt(0)) == nullptr) {
        strategyTrace::error(kIECDisplayListSource, __LINE__, "IECDisplayList: error: Invalid left or right part");
        return false;
    }
    const ByteArray& bytes = sides.physical->getValue();
    if (bytes.size() < 4 || bytes.size() % 2 != 0) {
        strategyTrace::error(kIECDisplayListSource, __LINE__, "IECDisplayList: error: physical display list is too short");
        return false;
    }
    // Stored lists rely on the pair count: the last pair is never read.
    const size_t n = (bytes.size() - 2) / 2;
    std::vector<CString> names;
    for (size_t i = 0; i < n; ++i)
        names.push_back(sides.codes->mapToLeft(uint16ToString(bytes[2 * i])));
    iecList::writeBack(names, sides);
    return true;
}
