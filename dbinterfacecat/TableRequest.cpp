#include "dbinterfacecat/TableRequest.h"

#include <atomic>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "platform/Time.h"

namespace {
constexpr const char* kCommunicationUnit = "Communication Unit";
constexpr int kCommunicationUnitCode = 10;

std::atomic<DeviceDescRequest::FamilyCodeLookup> g_familyLookup{nullptr};

std::int64_t defaultDate()
{
    return CTime(1990, 1, 1, 0, 0, 0, -1).GetTime();
}

int filterTypeOf(const CString& value)
{
    if (value == "Data")
        return 0;
    if (value == "Order")
        return 2;
    if (value == "Article")
        return 1;
    return -1;
}
} // namespace

void DeviceDescRequest::setFamilyCodeLookup(FamilyCodeLookup lookup)
{
    g_familyLookup.store(lookup);
}

bool DeviceDescRequest::isFamilyCodeLookupInstalled()
{
    return g_familyLookup.load() != nullptr;
}

int DeviceDescRequest::findFamilyCode(const CString& designation)
{
    if (designation == kCommunicationUnit)
        return kCommunicationUnitCode;
    if (FamilyCodeLookup lookup = g_familyLookup.load())
        return lookup(designation);
    return -1;
}

DeviceDescRequest::DeviceDescRequest()
{
    reset();
}

void DeviceDescRequest::reset()
{
    name.Empty();
    idFrom = -1;
    idTo = -1;
    filterType = -1;
    meterTypeBase.Empty();
    firmwareBase.Empty();
    meterTypeModul.Empty();
    firmwareModul.Empty();
    country = -1;
    modifiedBy.Empty();
    modificationDateFrom = defaultDate();
    modificationDateTo = modificationDateFrom;
    meterFamily = -1;
}

bool DeviceDescRequest::parse(const CString& text)
{
    bool datesRead = true;
    const auto takeDate = [&datesRead](const CString& value, std::int64_t& field) {
        if (const std::optional<std::int64_t> date = parseDateTime(value))
            field = *date;
        else
            datesRead = false;
    };
    const StringList pieces(text, "|", true);
    for (int i = 0; i < pieces.getCount(); ++i) {
        const StringList parts(pieces.getAt(i), "=", true);
        const CString tag = parts.getAt(0);
        CString value = parts.getAt(1);
        value.Remove('\'');
        if (tag == DBRequestTags::kName)
            name = value;
        else if (tag == DBRequestTags::kIdFrom)
            idFrom = stringToInt(value);
        else if (tag == DBRequestTags::kIdTo)
            idTo = stringToInt(value);
        else if (tag == DBRequestTags::kFilterType)
            filterType = filterTypeOf(value);
        else if (tag == DBRequestTags::kMeterTypeBase)
            meterTypeBase = value;
        else if (tag == DBRequestTags::kFirmwareBase)
            firmwareBase = value;
        else if (tag == DBRequestTags::kMeterTypeModul)
            meterTypeModul = value;
        else if (tag == DBRequestTags::kFirmwareModul)
            firmwareModul = value;
        else if (tag == DBRequestTags::kCountry)
            country = stringToInt(value);
        else if (tag == DBRequestTags::kModifiedBy)
            modifiedBy = value;
        else if (tag == DBRequestTags::kModificationDateFrom)
            takeDate(value, modificationDateFrom);
        else if (tag == DBRequestTags::kModificationDateTo)
            takeDate(value, modificationDateTo);
        else if (tag == DBRequestTags::kMeterFamily)
            meterFamily = findFamilyCode(value);
    }
    return datesRead;
}

std::optional<std::int64_t> DeviceDescRequest::parseDateTime(const CString& text)
{
    const StringList halves(text, " ", true);
    const StringList date(halves.getAt(0), ".", true);
    const StringList time(halves.getAt(1), ":", true);
    try {
        return CTime(stringToInt(date.getAt(2)), stringToInt(date.getAt(1)), stringToInt(date.getAt(0)),
                     stringToInt(time.getAt(0)), stringToInt(time.getAt(1)), stringToInt(time.getAt(2)), -1)
            .GetTime();
    } catch (const CHResultException&) {
        // The request text comes from the user or a stored filter.
        return std::nullopt;
    }
}

bool operator==(const DeviceDescRequest& a, const DeviceDescRequest& b)
{
    return a.name == b.name && a.idFrom == b.idFrom && a.idTo == b.idTo && a.filterType == b.filterType &&
           a.meterTypeBase == b.meterTypeBase && a.firmwareBase == b.firmwareBase &&
           a.meterTypeModul == b.meterTypeModul && a.firmwareModul == b.firmwareModul && a.country == b.country &&
           a.modifiedBy == b.modifiedBy && a.modificationDateFrom == b.modificationDateFrom &&
           a.modificationDateTo == b.modificationDateTo && a.meterFamily == b.meterFamily;
}
