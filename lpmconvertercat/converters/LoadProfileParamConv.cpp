#include "lpmconvertercat/converters/LoadProfileParamConv.h"

#include <memory>
#include <sstream>

#include "lpmconvertercat/converters/IECProfileAccess.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kLoadProfileParamSource = "lpmconvertercat\\loadprofileparamconv";
constexpr IECProfileAccess::DateTime kSelectionFrom{2000, 1, 1, 0, 0, 0};
constexpr IECProfileAccess::DateTime kSelectionTo{2100, 1, 1, 0, 0, 0};

} // namespace

bool LoadProfileParamConv::updatePhysicalPart()
{
    m_buffer = m_right.getCount() == 1 ? m_right.getAt(0)->getAttributeAt(0) : nullptr;
    m_captureList = m_left.getCount() == 2 ? dynamic_cast<MorivaArray*>(attributeValue(m_left, 1)) : nullptr;
    m_profile = m_left.getCount() == 2 ? dynamic_cast<MorivaStructure*>(attributeValue(m_left, 0)) : nullptr;
    auto* selection = m_profile != nullptr ? dynamic_cast<MorivaUInt8*>(m_profile->findByPath("Selection")) : nullptr;
    if (m_buffer == nullptr || m_captureList == nullptr || selection == nullptr) {
        strategyTrace::error(kLoadProfileParamSource, __LINE__,
                             "LoadProfileParamConv: couldn't sucessfully access logical and/or physical data");
        return false;
    }
    m_selection = selection->getValue();
    if (m_cosemMode && m_selection < 2) {
        strategyTrace::info(kLoadProfileParamSource, __LINE__, "LoadProfileParamConv: not executed, no parametrized read");
        strategyTrace::info(kLoadProfileParamSource, __LINE__, "Reading of the whole profile from a Cosem-type register");
        return true;
    }
    if (m_selection == 1) {
        m_buffer->setTouched(true);
        m_buffer->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
        m_buffer->setSubPart(nullptr, "DetailedAccess");
        return true;
    }
    return buildRangeDescriptor();
}

bool LoadProfileParamConv::buildRangeDescriptor()
{
    std::unique_ptr<MorivaPart> descriptor(MorivaDescrManager::findDescrByName("RangeDescriptor"));
    auto* selected = descriptor != nullptr ? dynamic_cast<MorivaArray*>(descriptor->findByPath("SelectedValues")) : nullptr;
    if (selected == nullptr) {
        strategyTrace::error(kLoadProfileParamSource, __LINE__,
                             "LoadProfileParamConv: couldn't write the RangeDescriptor.SelectedValues");
        return false;
    }
    selected->copyValueFrom(m_captureList);
    const int count = selected->getElementCount();
    // One capture object off the front per header column: a header of one
    // entry per capture object selects every column.
    bool ok = true;
    for (int i = 0; i < count && getHeaderElement("Active", i, ok, false) != nullptr; ++i)
        selected->deleteElement(0);
    if (!ok)
        return false;

    ByteArray from, to;
    buildDateRange(from, to);
    if (auto* part = dynamic_cast<MorivaOctetString*>(descriptor->findByPath("FromValue")))
        part->setValue(from);
    if (auto* part = dynamic_cast<MorivaOctetString*>(descriptor->findByPath("ToValue")))
        part->setValue(to);

    // An empty capture list is not grown for the restricting object: a
    // default entry stands in for it.
    std::unique_ptr<MorivaPart> standIn;
    MorivaPart* first = m_captureList->getElementCount() > 0 ? m_captureList->getElement(0) : nullptr;
    if (first == nullptr) {
        standIn.reset(m_captureList->createElement(m_captureList->getMember()));
        first = standIn.get();
    }
    if (MorivaPart* restricting = descriptor->findByPath("RestrictingObject"); restricting != nullptr && first != nullptr)
        restricting->copyValueFrom(first);

    m_buffer->setTouched(true);
    m_buffer->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
    MorivaPart* handed = descriptor.release();
    m_buffer->setSubPart(handed, "DetailedAccess");

    std::ostringstream text;
    handed->writeToStream(text, 2);
    strategyTrace::info(kLoadProfileParamSource, __LINE__, "generated the following RangeDescriptor:\n\n%s\n", text.str().c_str());
    strategyTrace::info(kLoadProfileParamSource, __LINE__, "LoadProfileParamConv: executed successfully");
    return true;
}

void LoadProfileParamConv::buildDateRange(ByteArray& from, ByteArray& to)
{
    const bool fromProfile = m_cosemMode || m_selection >= 2;
    MorivaPart* start = fromProfile && m_profile != nullptr ? m_profile->findByPath("DateTimeFrom") : nullptr;
    MorivaPart* end = fromProfile && m_profile != nullptr ? m_profile->findByPath("DateTimeUntil") : nullptr;
    from = IECProfileAccess::dateTimeOctets(start, kSelectionFrom);
    to = IECProfileAccess::dateTimeOctets(end, kSelectionTo);
}
