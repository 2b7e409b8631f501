#include "lpmconvertercat/converters/TOUDayTableConv.h"

#include <algorithm>
#include <cstdio>

#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kDayTableSource = "lpmconvertercat\\toudaytableconv";
constexpr const char* kNoLogicalData =
    "TOUDayTableConv: couldn't get data (start time, end time, TOUSignal) out of the logical octet string";
// The tariffication script table.
const ByteArray kTariffScript{0x00, 0x00, 0x0A, 0x00, 0x64, 0xFF};

MorivaArray* arrayOfFirstAttribute(const TByValueList<ElementAccessStrategy>& side, int position)
{
    if (side.getCount() <= position)
        return nullptr;
    MorivaAttribute* attribute = side.getAt(position)->getAttributeAt(0);
    return attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
}

CString twoDigits(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02u", value);
    return text;
}

} // namespace

MorivaArray* TOUDayTableConv::logicalTexts() const
{
    return arrayOfFirstAttribute(m_left, 1);
}

MorivaArray* TOUDayTableConv::physicalTable() const
{
    return m_right.getCount() == 1 ? arrayOfFirstAttribute(m_right, 0) : nullptr;
}

CString TOUDayTableConv::formatTime(const ByteArray& octets)
{
    if (octets.size() != 4)
        return CString();
    return twoDigits(std::min<unsigned>(octets[0], 23)) + ":" + twoDigits(std::min<unsigned>(octets[1], 59));
}

MorivaStructure* TOUDayTableConv::getDayProfile(int day)
{
    MorivaArray* table = physicalTable();
    return table != nullptr ? dynamic_cast<MorivaStructure*>(table->getElement(day)) : nullptr;
}

bool TOUDayTableConv::parseAction(int day, int action, std::uint16_t& selector, ByteArray& start, CString& timeText,
                                  bool& hasContent)
{
    hasContent = false;
    selector = 0;
    start.clear();
    timeText.Empty();
    MorivaArray* texts = logicalTexts();
    auto* octets = texts != nullptr ? dynamic_cast<MorivaOctetString*>(texts->getElement(day)) : nullptr;
    if (octets == nullptr) {
        strategyTrace::error(kDayTableSource, __LINE__, "%s", kNoLogicalData);
        return false;
    }
    const CString text = byteArrayToText(octets->getValue());
    if (text.IsEmpty())
        return true;
    const StringList actions(text, "|", true);
    if (action >= actions.getCount())
        return true;
    hasContent = true;
    const StringList fields(actions.getAt(action), "=%:", false);
    if (fields.getCount() != 41) {
        strategyTrace::error(kDayTableSource, __LINE__, "%s", kNoLogicalData);
        return false;
    }
    bool result = true;
    for (int k = 0; k < 16; ++k) {
        const CString mark = fields.getAt(3 + 2 * k);
        if (mark.IsEmpty())
            continue;
        if (mark[0] == 'X')
            selector = static_cast<std::uint16_t>(selector | (1u << k));
        else
            result = false;
    }
    const std::uint8_t hour = static_cast<std::uint8_t>(stringToUInt8(fields.getAt(35)));
    const std::uint8_t minute = static_cast<std::uint8_t>(stringToUInt8(fields.getAt(36)));
    start = {hour, minute, 0, 0};
    timeText = uint64ToString(hour) + ":" + uint64ToString(minute);
    return result;
}

bool TOUDayTableConv::buildDayProfiles()
{
    bool ok = true;
    for (int d = 0; d < kDayProfiles; ++d) {
        for (int a = 0; a < kActions; ++a) {
            std::uint16_t selector = 0;
            ByteArray start;
            CString timeText;
            bool hasContent = false;
            if (!parseAction(d, a, selector, start, timeText, hasContent)) {
                ok = false;
                continue;
            }
            if (!m_fillTable && !hasContent)
                continue;
            MorivaStructure* day = getDayProfile(d);
            if (day == nullptr) {
                ok = false;
                continue;
            }
            auto* schedule = dynamic_cast<MorivaArray*>(day->getElement(1));
            auto* entry = schedule != nullptr ? dynamic_cast<MorivaStructure*>(schedule->getElement(a)) : nullptr;
            if (entry == nullptr)
                continue;
            auto* startTime = dynamic_cast<MorivaOctetString*>(entry->getElement(0));
            auto* script = dynamic_cast<MorivaOctetString*>(entry->getElement(1));
            auto* scriptSelector = dynamic_cast<MorivaUInt16*>(entry->getElement(2));
            if (startTime == nullptr || script == nullptr || scriptSelector == nullptr) {
                ok = false;
                continue;
            }
            startTime->setValue(start);
            scriptSelector->setValue(selector);
            script->setValue(kTariffScript);
            strategyTrace::info(kDayTableSource, __LINE__, "TOUDayTableConv: created the following entry for day ID %d:", d);
            strategyTrace::info(kDayTableSource, __LINE__, "\t action: %d\t script selector: %d\t start time: %s\t", a,
                                selector, timeText.GetString());
        }
    }
    return ok;
}

bool TOUDayTableConv::updatePhysicalPart()
{
    if (m_left.getCount() != 2) {
        strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: two left access strategies needed");
        return false;
    }
    bool result = false;
    m_fillTable = m_left.getAt(0)->getNumber(result) != 0;
    if (m_right.getCount() != 1) {
        strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: one right access strategy needed");
        return false;
    }
    MorivaAttribute* attribute = m_right.getAt(0)->getAttributeAt(0);
    MorivaArray* table = physicalTable();
    if (attribute == nullptr || table == nullptr || logicalTexts() == nullptr) {
        strategyTrace::error(kDayTableSource, __LINE__,
                             "TOUDayTableConv: couldn't get access to logical and/or physical parts/attributes");
        return false;
    }
    MorivaAttribute backup(attribute->getTypeDescr(), attribute->getIndex());
    backup.assignFrom(attribute);
    table->resetValue();

    if (!buildDayProfiles()) {
        strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: couldn't set the day_id");
        result = false;
    }
    bool ok = true;
    for (int i = 0; i < table->getElementCount(); ++i) {
        MorivaStructure* day = getDayProfile(i);
        auto* id = day != nullptr ? dynamic_cast<MorivaUInt8*>(day->getElement(0)) : nullptr;
        if (id == nullptr)
            ok = false;
        else
            id->setValue(static_cast<std::uint8_t>(i));
    }
    if (!ok) {
        strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: couldn't set the Day Profile");
        result = false;
    }
    if (backup.isEqual(attribute)) {
        attribute->setTouched(false);
    } else {
        attribute->setTouched(true);
        attribute->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
    }
    return result;
}

bool TOUDayTableConv::updateLogicalPart()
{
    bool numberOk = false;
    if (m_left.getCount() == 2)
        m_left.getAt(0)->getNumber(numberOk);
    MorivaArray* texts = logicalTexts();
    MorivaArray* table = physicalTable();
    if (!numberOk || texts == nullptr || table == nullptr) {
        strategyTrace::error(kDayTableSource, __LINE__,
                             "TOUDayTableConv: couldn't get access to logical and/or physical parts/attributes");
        return false;
    }
    for (int i = 0; i < texts->getElementCount(); ++i)
        texts->getElement(i)->resetValue();

    bool valid = true;
    for (int i = 0; i < table->getElementCount() && valid; ++i) {
        CString text;
        auto* day = dynamic_cast<MorivaStructure*>(table->getElement(i));
        auto* schedule = day != nullptr ? dynamic_cast<MorivaArray*>(day->findByPath("day_profile")) : nullptr;
        if (schedule == nullptr)
            continue;
        bool stop = false;
        for (int t = 0; t < schedule->getElementCount() && !stop; ++t) {
            CString end = "24:00";
            auto* next = t + 1 < schedule->getElementCount() ? dynamic_cast<MorivaStructure*>(schedule->getElement(t + 1))
                                                              : nullptr;
            if (next != nullptr) {
                auto* nextStart = dynamic_cast<MorivaOctetString*>(next->findByPath("start_time"));
                if (nextStart == nullptr) {
                    strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: elements of struct not valid");
                    valid = false;
                    break;
                }
                end = formatTime(nextStart->getValue());
                if (end.IsEmpty())
                    end = "24:00";
            } else {
                stop = true;
            }
            auto* entry = dynamic_cast<MorivaStructure*>(schedule->getElement(t));
            if (entry == nullptr) {
                strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: array element is not struct");
                valid = false;
                break;
            }
            auto* startTime = dynamic_cast<MorivaOctetString*>(entry->findByPath("start_time"));
            auto* selector = dynamic_cast<MorivaNumValue*>(entry->findByPath("script_selector"));
            if (startTime == nullptr || selector == nullptr) {
                strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: elements of struct not valid");
                valid = false;
                break;
            }
            const CString start = formatTime(startTime->getValue());
            if (start.IsEmpty())
                break;
            const auto bits = static_cast<std::uint16_t>(selector->getValue64());
            CString line = "C0=" + uint64ToString(static_cast<std::uint64_t>(t));
            for (int k = 0; k < 16; ++k)
                line += "%C" + uint64ToString(static_cast<std::uint64_t>(k + 1)) + "=" + ((bits >> k) & 1 ? "X" : "");
            text += line + "%C17=" + start + "%C18=" + end + "%|";
        }
        if (!valid)
            break;
        auto* target = dynamic_cast<MorivaOctetString*>(texts->getElement(i));
        if (target == nullptr) {
            strategyTrace::error(kDayTableSource, __LINE__, "TOUDayTableConv: couldn't get access to logical parts/attributes");
            valid = false;
            break;
        }
        ByteArray octets;
        appendTextToByteArray(text, octets);
        target->setValue(octets);
    }
    return valid;
}
