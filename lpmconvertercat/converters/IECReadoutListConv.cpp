#include "lpmconvertercat/converters/IECReadoutListConv.h"

#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/converters/IECListParts.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kIECReadoutListSource = "lpmconvertercat\\iecreadoutlistconv";

// Both directions use the same strategies: codes, the list, the octet string.
bool readoutSides(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
                  iecList::Sides& sides)
{
    if (!iecList::takeStrategies(left, 1, right, sides)) {
        strategyTrace::error(kIECReadoutListSource, __LINE__, "IECReadoutList: error: physical or logical strategy");
        return false;
    }
    if (!iecList::takeParts(sides)) {
        strategyTrace::error(kIECReadoutListSource, __LINE__, "IECReadoutList: error: Invalid left or right part");
        return false;
    }
    return true;
}
} // namespace

bool IECReadoutListConv::updatePhysicalPart()
{
    iecList::Sides sides;
    if (!readoutSides(m_left, m_right, sides))
        return false;
    ByteArray bytes;
    for (const CString& entry : iecList::entryTexts(*sides.list))
        bytes.push_back(iecList::codeOf(*sides.codes, entry));
    bytes.push_back(0x00);
    sides.physicalStrategy->setString(byteArrayToHexString(bytes));
    return true;
}

bool IECReadoutListConv::updateLogicalPart()
{
    iecList::Sides sides;
    if (!readoutSides(m_left, m_right, sides))
        return false;
    const ByteArray& bytes = sides.physical->getValue();
    if (bytes.size() < 2) {
        strategyTrace::error(kIECReadoutListSource, __LINE__, "IECReadoutList: error: physical display list is too short");
        return false;
    }
    // The last byte closes the list.
    std::vector<CString> names;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        names.push_back(sides.codes->mapToLeft(uint8ToString(bytes[i])));
    iecList::writeBack(names, sides);
    return true;
}
