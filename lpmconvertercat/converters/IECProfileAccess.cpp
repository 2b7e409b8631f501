#include "lpmconvertercat/converters/IECProfileAccess.h"

#include <memory>

#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kIECProfileAccessSource = "lpmconvertercat\\iecprofileaccess";

template <class T, class V>
void setMember(MorivaStructure* structure, const char* name, V value)
{
    if (auto* member = dynamic_cast<T*>(structure->findByPath(name)))
        member->setValue(static_cast<decltype(member->getValue())>(value));
}

} // namespace

MorivaStructure* IECProfileAccess::profileBuffer(const StrategyList& list) const
{
    ElementAccessStrategy* first = list.getCount() > 0 ? list.getAt(0) : nullptr;
    return first != nullptr ? dynamic_cast<MorivaStructure*>(first->getPartAt(0)) : nullptr;
}

MorivaPart* IECProfileAccess::getHeaderElement(const StrategyList& list, const CString& name, int i, bool& ok,
                                               bool append) const
{
    ok = false;
    MorivaPart* result = nullptr;
    MorivaStructure* buffer = profileBuffer(list);
    auto* header = buffer != nullptr ? dynamic_cast<MorivaArray*>(buffer->findByPath("Header")) : nullptr;
    if (header != nullptr && i >= 0 && !append) {
        auto* element = dynamic_cast<MorivaStructure*>(header->getElement(i));
        if (element == nullptr) {
            ok = true;
            return nullptr;
        }
        result = element->findByPath(name);
        ok = result != nullptr;
    } else if (header != nullptr && i >= 0) {
        result = IECProfileAccess::appendHeaderElement(*header, name, i, ok);
    }
    if (!ok)
        strategyTrace::error(kIECProfileAccessSource, __LINE__,
                             "LoadProfileBase: couldn't access the header element <%s> at Index <%d>", name.GetString(), i);
    return ok ? result : nullptr;
}

MorivaPart* IECProfileAccess::appendHeaderElement(MorivaArray& header, const CString& name, int i, bool& ok)
{
    if (i == 0)
        header.resetValue();
    std::unique_ptr<MorivaPart> fresh(header.createElement(header.getMember()));
    auto* element = dynamic_cast<MorivaStructure*>(fresh.get());
    MorivaPart* result = element != nullptr ? element->findByPath(name) : nullptr;
    if (result != nullptr) {
        ok = true;
        header.appendElement(fresh.release());
    }
    return result;
}

MorivaPart* IECProfileAccess::getBufferElement(const StrategyList& list, const CString& name) const
{
    MorivaStructure* buffer = profileBuffer(list);
    MorivaPart* member = buffer != nullptr ? buffer->findByPath(name) : nullptr;
    if (member == nullptr)
        strategyTrace::error(kIECProfileAccessSource, __LINE__, "LoadProfileBase: couldn't access the LPProfileBuffer element %s",
                             name.GetString());
    return member;
}

MorivaStructure* IECProfileAccess::onlyStructure(const StrategyList& list)
{
    return list.getCount() == 1 ? dynamic_cast<MorivaStructure*>(list.getAt(0)->getPartAt(0)) : nullptr;
}

int IECProfileAccess::getHeaderCount(const StrategyList& list) const
{
    MorivaStructure* buffer = profileBuffer(list);
    auto* header = buffer != nullptr ? dynamic_cast<MorivaArray*>(buffer->findByPath("Header")) : nullptr;
    if (header == nullptr) {
        strategyTrace::error(kIECProfileAccessSource, __LINE__,
                             "LoadProfileBase: couldn't access the LPProfileBuffer element Header");
        return 0;
    }
    return header->getElementCount();
}

ByteArray IECProfileAccess::dateTimeOctets(MorivaPart* source, DateTime value)
{
    if (source != nullptr) {
        if (auto* year = dynamic_cast<MorivaUInt16*>(source->findByPath("Year")))
            value.year = year->getValue();
        const char* names[] = {"Month", "Day", "Hour", "Minute", "Second"};
        std::uint8_t* fields[] = {&value.month, &value.day, &value.hour, &value.minute, &value.second};
        for (int k = 0; k < 5; ++k)
            if (auto* field = dynamic_cast<MorivaUInt8*>(source->findByPath(names[k])))
                *fields[k] = field->getValue();
    }
    return ByteArray{static_cast<BYTE>(value.year >> 8), static_cast<BYTE>(value.year), value.month, value.day, 0xFF,
                     value.hour, value.minute, value.second, 0x00, 0x80, 0x00, 0xFF};
}

bool IECProfileAccess::readDateRange(const StrategyList& list, ByteArray& from, ByteArray& until) const
{
    from = dateTimeOctets(getBufferElement(list, "DateTimeFrom"), {1990, 1, 1, 0, 0, 0});
    until = dateTimeOctets(getBufferElement(list, "DateTimeUntil"), {2100, 1, 1, 0, 0, 0});
    return true;
}

std::uint16_t IECProfileAccess::setDateTimeFromText(MorivaStructure* structure, const CString& text) const
{
    std::uint8_t season = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, valid = 0;
    std::uint16_t year = 0;
    std::uint16_t result = 0;
    if (structure == nullptr)
        return 0;
    if (text.GetLength() > 10) {
        season = stringToUInt8(text.Mid(0, 1));
        const std::uint16_t yy = stringToUInt16(text.Mid(1, 2));
        month = stringToUInt8(text.Mid(3, 2));
        day = stringToUInt8(text.Mid(5, 2));
        hour = stringToUInt8(text.Mid(7, 2));
        minute = stringToUInt8(text.Mid(9, 2));
        second = text.GetLength() == 13 ? stringToUInt8(text.Mid(11, 2)) : 0;
        year = static_cast<std::uint16_t>(yy + 1900 + (yy < 96 ? 100 : 0));
        valid = 1;
        result = static_cast<std::uint16_t>(season * 256 + 1);
    }
    setMember<MorivaUInt16>(structure, "Year", year);
    setMember<MorivaUInt8>(structure, "Month", month);
    setMember<MorivaUInt8>(structure, "Day", day);
    setMember<MorivaUInt8>(structure, "Hour", hour);
    setMember<MorivaUInt8>(structure, "Minute", minute);
    setMember<MorivaUInt8>(structure, "Second", second);
    setMember<MorivaUInt8>(structure, "ClockStatus", season != 0 ? 0x80 : 0);
    setMember<MorivaUInt16>(structure, "Deviation", 0);
    setMember<MorivaUInt8>(structure, "Season", season);
    setMember<MorivaEnum>(structure, "DayOfWeek", 0);
    setMember<MorivaUInt8>(structure, "WeekNumber", 0);
    setMember<MorivaUInt8>(structure, "ValidDate", valid);
    setMember<MorivaUInt8>(structure, "ValidTime", valid);
    return result;
}
