#include "lpmconvertercat/converters/CaptureObjectsConv.h"

#include <cmath>

#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kCaptureObjectsSource = "lpmconvertercat\\captureobjectsconv";

struct CaptureCacheRecord {
    bool armed = false;
    std::unique_ptr<MorivaArray> saved;
};

CaptureCacheRecord& captureCache()
{
    static CaptureCacheRecord record;
    return record;
}

// Truncated toward zero; values outside int (and NaN) are clamped so that
// a wild number from a definition file cannot overflow.
int truncatedEntryCount(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(CaptureObjectsConv::kMaxEntries))
        return CaptureObjectsConv::kMaxEntries;
    if (value <= -static_cast<long double>(CaptureObjectsConv::kMaxEntries))
        return -CaptureObjectsConv::kMaxEntries;
    return static_cast<int>(value);
}

std::int64_t truncated64(long double value)
{
    if (std::isnan(value) || value >= 9.2e18L || value <= -9.2e18L)
        return 0;
    return static_cast<std::int64_t>(value);
}

DeviceDescription* logicalDescriptionOf(const MorivaConvInfo& info)
{
    auto* set = dynamic_cast<DDConverterBase*>(info.getOwner());
    return set != nullptr ? set->getLogicalDescription() : nullptr;
}

} // namespace

bool CaptureObjectsConv::updatePhysicalPart()
{
    if (m_left.getCount() != 5 || m_right.getCount() != 1) {
        strategyTrace::error(kCaptureObjectsSource, __LINE__,
                             "CaptureObjects: error: not found 5 logical part strategies and/or 1 physical part strategy.");
        return false;
    }
    bool okMode = false, okName = false, okClass = false, okAttribute = false, okData = false;
    const long double mode = m_left.getAt(0)->getNumber(okMode);
    const int count = truncatedEntryCount(m_left.getAt(0)->getNumber(okMode));
    const bool appends = mode == 0.0L || count > 1;
    const CString objectName = m_left.getAt(1)->getString(okName);
    const auto classId = static_cast<std::uint16_t>(truncated64(m_left.getAt(2)->getNumber(okClass)));
    const auto attributeIndex = static_cast<std::int8_t>(truncated64(m_left.getAt(3)->getNumber(okAttribute)) & 0xFF);
    const auto dataIndex = static_cast<std::uint16_t>(truncated64(m_left.getAt(4)->getNumber(okData)));
    const bool ok = okMode && okName && okClass && okAttribute && okData;

    MorivaAttribute* attribute = m_right.getAt(0)->getAttributeAt(0);
    auto* array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    if (array == nullptr || !ok) {
        strategyTrace::error(kCaptureObjectsSource, __LINE__, "CaptureObjects: getting of logical or physical elements failed");
        return false;
    }

    if (isCacheArmed()) {
        auto saved = std::make_unique<MorivaArray>();
        saved->copyValueFrom(array);
        setCachedCopy(std::move(saved));
        array->deleteAllChildren();
        disarmCache();
    }

    const MorivaOctetString* logicalName = nullptr;
    std::unique_ptr<MorivaOctetString> nullName;
    if (count <= 1) {
        DeviceDescription* logical = logicalDescriptionOf(getInfo());
        if (logical != nullptr && logical->hasAttribute(objectName, "LogicalName"))
            logicalName = dynamic_cast<MorivaOctetString*>(logical->findPartByIndex(objectName, "LogicalName", 0));
    } else {
        nullName = std::make_unique<MorivaOctetString>();
        nullName->setValue(ByteArray(6, 0));
        logicalName = nullName.get();
    }
    std::unique_ptr<MorivaPart> entry;
    if (logicalName != nullptr)
        entry.reset(buildCaptureObject(logicalName, classId, attributeIndex, dataIndex, array));
    if (!appends || entry == nullptr)
        return ok;

    if (count <= 1) {
        array->appendElement(entry.release());
        MorivaArray* saved = getCachedCopy();
        if (saved != nullptr && array->isEqual(saved)) {
            attribute->setTouched(false);
        } else {
            attribute->setTouched(true);
            attribute->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
        }
        return ok;
    }
    for (int missing = count - array->getElementCount(); missing > 0 && entry != nullptr; --missing) {
        array->appendElement(entry.release());
        entry.reset(buildCaptureObject(logicalName, classId, attributeIndex, dataIndex, array));
    }
    return ok;
}

MorivaPart* CaptureObjectsConv::buildCaptureObject(const MorivaOctetString* logicalName, std::uint16_t classId,
                                                   std::int8_t attributeIndex, std::uint16_t dataIndex, MorivaArray* array)
{
    std::unique_ptr<MorivaPart> fresh(array != nullptr ? array->createElement(array->getMember()) : nullptr);
    auto* entry = dynamic_cast<MorivaStructure*>(fresh.get());
    if (entry == nullptr) {
        strategyTrace::error(kCaptureObjectsSource, __LINE__, "CaptureObjects: creation of new capture object failed");
        return nullptr;
    }
    auto* name = dynamic_cast<MorivaOctetString*>(entry->findByPath("LogicalName"));
    auto* classPart = dynamic_cast<MorivaUInt16*>(entry->findByPath("class_id"));
    auto* attributePart = dynamic_cast<MorivaInt8*>(entry->findByPath("attribute_Index"));
    auto* dataPart = dynamic_cast<MorivaUInt16*>(entry->findByPath("data_index"));
    if (name == nullptr || classPart == nullptr || attributePart == nullptr || dataPart == nullptr) {
        strategyTrace::error(kCaptureObjectsSource, __LINE__, "CaptureObjects: creation of new capture object failed");
        return fresh.release();
    }
    name->setValue(logicalName->getValue());
    classPart->setValue64(classId);
    attributePart->setValue64(attributeIndex);
    dataPart->setValue64(dataIndex);
    strategyTrace::info(kCaptureObjectsSource, __LINE__, "CaptureObjects: build the following capture object:");
    strategyTrace::info(kCaptureObjectsSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("Logical name: ", logicalName).GetString());
    strategyTrace::info(kCaptureObjectsSource, __LINE__, "Class Id : %d", static_cast<int>(classId));
    strategyTrace::info(kCaptureObjectsSource, __LINE__, "AttributeIndex : %d", static_cast<int>(attributeIndex));
    strategyTrace::info(kCaptureObjectsSource, __LINE__, "Data Index : %d", static_cast<int>(dataIndex));
    return fresh.release();
}

void CaptureObjectsConv::resetCache()
{
    captureCache().saved.reset();
    captureCache().armed = true;
}

void CaptureObjectsConv::releaseCache()
{
    captureCache().saved.reset();
}

bool CaptureObjectsConv::isCacheArmed()
{
    return captureCache().armed;
}

void CaptureObjectsConv::disarmCache()
{
    captureCache().armed = false;
}

MorivaArray* CaptureObjectsConv::getCachedCopy()
{
    return captureCache().saved.get();
}

void CaptureObjectsConv::setCachedCopy(std::unique_ptr<MorivaArray> copy)
{
    captureCache().saved = std::move(copy);
}
