#include "devicedescriptioncat/IECData.h"

#include <cstdio>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/DataProtection.h"

namespace {

MorivaPart* memberOf(MorivaStructure* structure, const char* name)
{
    return structure != nullptr ? structure->findByPath(name) : nullptr;
}

MorivaVisibleString* textOf(MorivaStructure* structure, const char* name)
{
    return dynamic_cast<MorivaVisibleString*>(memberOf(structure, name));
}

CString textValue(MorivaStructure* structure, const char* name)
{
    const MorivaVisibleString* text = textOf(structure, name);
    return text != nullptr ? text->getValue() : CString();
}

MorivaStructure* dataStructure(MorivaStructure* structure)
{
    return dynamic_cast<MorivaStructure*>(memberOf(structure, "Data"));
}

CString timeOf(MorivaStructure* data, const char* name)
{
    const auto* octets = dynamic_cast<const MorivaOctetString*>(memberOf(data, name));
    return octets != nullptr ? IECConvert::toIECTime(octets->getValue()) : CString();
}

// "(v)" for each non-empty text of "SelectedValues".
CString selectedValues(MorivaStructure* data)
{
    CString text;
    auto* values = dynamic_cast<MorivaArray*>(memberOf(data, "SelectedValues"));
    if (values == nullptr)
        return text;
    for (int i = 0; i < values->getChildCount(); ++i) {
        const auto* value = dynamic_cast<const MorivaVisibleString*>(values->getElement(i));
        if (value != nullptr && !value->getValue().IsEmpty())
            text += "(" + value->getValue() + ")";
    }
    return text;
}

CString rangeOf(MorivaStructure* data, bool withEntries)
{
    CString range = "(" + timeOf(data, "FromValue") + ";" + timeOf(data, "ToValue");
    if (withEntries)
        if (const auto* entries = dynamic_cast<const MorivaNumValue*>(memberOf(data, "NumberOfEntries")))
            range += ";" + int64ToString(entries->getValue64());
    return range + ")";
}

CString withoutClosing(CString text)
{
    text.Remove(')');
    return text;
}

void setText(MorivaPart* part, const CString& text)
{
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part))
        visible->setValue(text);
}

// Empties the array and appends count new elements of its element type.
void refill(MorivaArray* array, int count)
{
    array->deleteAllChildren();
    const MorivaArray::AppendBatch batch(*array);
    for (int i = 0; i < count; ++i)
        array->appendElement(array->createElement(array->getMember()));
}

int kindOfCommand(const CString& command)
{
    const struct {
        const char* text;
        int kind;
    } kinds[] = {{"R1", 0}, {"W1", 1}, {"R2", 2}, {"W2", 3}, {"R5", 4}, {"R6", 6}, {"W5", 5}, {"E2", 10}};
    for (const auto& entry : kinds)
        if (command == entry.text)
            return entry.kind;
    return IECData::kNoCommand;
}

} // namespace

// --- base

void IECData::createCommandItem(int kind, const CString& code, const CString& data)
{
    m_item.set(new IEC1107_CommandItem(kind, code, data, false));
}

MorivaStructure* IECData::getStructure() const
{
    return m_member != nullptr ? dynamic_cast<MorivaStructure*>(m_member->getValuePart()) : nullptr;
}

CString IECData::codeText() const { return textValue(getStructure(), "Code"); }

CString IECData::getTraceData() const
{
    if (m_item.isEmpty())
        return CString();
    if (m_item->carriesSecret())
        return platform::MASKED_SECRET_TEXT;
    CString text;
    for (const BYTE octet : m_item->getData())
        text += static_cast<char>(octet);
    return text;
}

void IECData::evaluateAnswer()
{
    if (m_item.hasValue())
        setText(memberOf(getStructure(), "Answer"), m_item->getResult());
}

// --- requests

IECDataR1::IECDataR1(MorivaMember* member) : IECData(member)
{
    MorivaStructure* structure = getStructure();
    if (structure == nullptr)
        return;
    unsigned value = 0;
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(memberOf(structure, "Data")))
        value = static_cast<unsigned>(number->getValue64()) & 0xFFFFu;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%2u", value);
    createCommandItem(0, codeText(), digits);
}

IECDataW1::IECDataW1(MorivaMember* member) : IECData(member)
{
    if (MorivaStructure* structure = getStructure())
        createCommandItem(1, codeText(), textValue(structure, "Data"));
}

IECDataR2::IECDataR2(MorivaMember* member) : IECData(member)
{
    if (MorivaStructure* structure = getStructure())
        createCommandItem(2, codeText(), textValue(structure, "Data"));
}

IECDataW2::IECDataW2(MorivaMember* member) : IECData(member)
{
    if (MorivaStructure* structure = getStructure())
        createCommandItem(3, codeText(), textValue(structure, "Data"));
}

IECDataR5::IECDataR5(MorivaMember* member) : IECData(member)
{
    if (MorivaStructure* structure = getStructure())
        createCommandItem(4, codeText(), textValue(structure, "Data"));
}

IECDataW5::IECDataW5(MorivaMember* member) : IECData(member)
{
    MorivaStructure* structure = getStructure();
    if (structure == nullptr)
        return;
    CString data;
    if (MorivaStructure* values = dataStructure(structure)) {
        if (const MorivaVisibleString* text = textOf(values, "String"))
            data += "(" + text->getValue() + ")";
        if (const MorivaVisibleString* password = textOf(values, "Password"))
            data += "(" + password->getValue() + ")";
    }
    createCommandItem(5, codeText(), data);
}

IECDataE2::IECDataE2(MorivaMember* member) : IECData(member)
{
    if (getStructure() != nullptr)
        createCommandItem(10, codeText(), CString());
}

IECDataReadout::IECDataReadout(MorivaMember* member) : IECData(member)
{
    if (getStructure() != nullptr)
        createCommandItem(7, CString(), CString());
}

IECDataReadWrite::IECDataReadWrite(MorivaMember* member) : IECData(member)
{
    if (MorivaStructure* structure = getStructure())
        createCommandItem(kindOfCommand(textValue(structure, "Command")), codeText(), textValue(structure, "Data"));
}

IECDataR5Profile::IECDataR5Profile(MorivaMember* member) : IECData(member)
{
    MorivaStructure* structure = getStructure();
    if (structure == nullptr)
        return;
    MorivaStructure* data = dataStructure(structure);
    createCommandItem(4, codeText(), data != nullptr ? rangeOf(data, false) + selectedValues(data) : CString());
}

IECDataR6Profile::IECDataR6Profile(MorivaMember* member) : IECData(member)
{
    MorivaStructure* structure = getStructure();
    if (structure == nullptr)
        return;
    MorivaStructure* data = dataStructure(structure);
    createCommandItem(6, codeText(), data != nullptr ? rangeOf(data, true) + selectedValues(data) : CString());
}

IECDataW5Profile::IECDataW5Profile(MorivaMember* member) : IECData(member)
{
    MorivaStructure* structure = getStructure();
    if (structure == nullptr)
        return;
    CString request;
    if (MorivaStructure* data = dataStructure(structure)) {
        request = rangeOf(data, false);
        if (const MorivaVisibleString* password = textOf(data, "Password"))
            request += "(" + password->getValue() + ")";
    }
    createCommandItem(5, codeText(), request);
}

// --- answers of the profile reads

void IECDataR5Profile::evaluateAnswer()
{
    if (m_item.hasValue())
        parseProfileAnswer(getStructure(), m_item->getResult(), "\x02\x03\r\n");
}

void IECDataR6Profile::evaluateAnswer()
{
    if (m_item.hasValue())
        parseProfileAnswer(getStructure(), m_item->getResult(), "\x02\x03\x04\r\n");
}

void parseProfileAnswer(MorivaStructure* structure, const CString& answer, const char* separators)
{
    if (structure == nullptr)
        return;
    auto* header = dynamic_cast<MorivaArray*>(memberOf(structure, "Header"));
    auto* rows = dynamic_cast<MorivaArray*>(memberOf(structure, "Answer"));
    StringList lines(answer, separators, true);
    const int lineCount = lines.getCount();
    int valueLines = 0;
    for (int i = 0; i < lineCount; ++i)
        if (lines.getAt(i).Left(1) == "(")
            ++valueLines;
    const int rowCount = valueLines != 0 ? valueLines : lineCount;

    StringList pieces(lines.getAt(0), "(", true);
    auto piece = [&pieces](int index) { return withoutClosing(pieces.getAt(index)); };
    if (pieces.getCount() < 3) {
        if (header != nullptr)
            header->deleteAllChildren();
        if (rows != nullptr)
            rows->deleteAllChildren();
        return;
    }
    long channels = stringToLong(piece(4));
    if (channels < 0)
        channels = 0;
    // The reply may claim more channels than it carries pieces for: no
    // more columns than pieces of the header line.
    if (channels > pieces.getCount())
        channels = pieces.getCount();
    const int z = static_cast<int>(channels);

    if (header != nullptr) {
        refill(header, z + 2);
        const CString period = piece(3);
        if (header->getChildCount() > 0 && dynamic_cast<MorivaVisibleString*>(header->getElement(0)) != nullptr) {
            setText(header->getElement(0), period.IsEmpty() ? CString("Time") : "Time [Period: " + period + " min.]");
            if (auto* capture = dynamic_cast<MorivaNumValue*>(memberOf(structure, "CapturePeriod")))
                capture->setValue64(static_cast<std::int64_t>(stringToLong(period)) * 60);
        }
        if (header->getChildCount() > 1)
            setText(header->getElement(1), "Status Word");
        for (int k = 0; k < z && 2 + k < header->getChildCount(); ++k) {
            const CString unit = piece(6 + 2 * k);
            setText(header->getElement(2 + k), piece(5 + 2 * k) + (unit.IsEmpty() ? CString() : " [" + unit + "]"));
        }
    }
    if (rows == nullptr)
        return;
    refill(rows, rowCount);
    for (int r = 0; r < rows->getChildCount(); ++r)
        if (auto* row = dynamic_cast<MorivaArray*>(rows->getElement(r)))
            refill(row, z + 2);

    const MorivaArray::AppendBatch batch(*rows);
    int r = 0;
    for (int i = 0; i < lineCount; ++i) {
        // An answer that mixes its line kinds unevenly reaches past the
        // rows counted; at most one row per line is added.
        while (r >= rows->getChildCount()) {
            MorivaPart* added = rows->createElement(rows->getMember());
            rows->appendElement(added);
            if (auto* row = dynamic_cast<MorivaArray*>(added))
                refill(row, z + 2);
        }
        auto* row = dynamic_cast<MorivaArray*>(rows->getElement(r));
        if (row == nullptr)
            continue;
        StringList fields(lines.getAt(i), "()", true);
        const int count = fields.getCount();
        auto cell = [row](int index) { return index < row->getChildCount() ? row->getElement(index) : nullptr; };
        if (z < count) {
            setText(cell(0), fields.getAt(1));
            setText(cell(1), fields.getAt(2));
            if (valueLines == 0) {
                for (int k = 0; k < z; ++k)
                    setText(cell(2 + k), fields.getAt(count - z + k));
                ++r;
            }
        } else {
            for (int k = 0; k < z; ++k)
                setText(cell(2 + k), fields.getAt(k));
            ++r;
        }
    }
}

// --- conversion and factory

CString IECConvert::toIECTime(const ByteArray& octets)
{
    if (octets.size() != 12)
        return CString();
    const unsigned year = (static_cast<unsigned>(octets[0]) << 8) | octets[1];
    const unsigned month = octets[2];
    const unsigned day = octets[3];
    const unsigned hour = octets[5];
    const unsigned minute = octets[6];
    const unsigned second = octets[7];
    if (year >= 10000 || month > 12 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return CString();
    const unsigned season = (octets[11] & 0x80) != 0 && (octets[11] & 0x08) == 0 ? 1 : 0;
    const unsigned yy = year < 2000 ? year - 1900 : year - 2000;
    char text[32];
    std::snprintf(text, sizeof text, "%01u%02u%02u%02u%02u%02u", season, yy, month, day, hour, minute);
    return text;
}

IECData* IECFactory::createIECData(MorivaMember* member, WORD& code)
{
    code = 13;
    auto* structure = member != nullptr ? dynamic_cast<MorivaStructure*>(member->getValuePart()) : nullptr;
    if (structure == nullptr)
        return nullptr;
    code = 0;
    const CString command = textValue(structure, "Command");
    const CString type = structure->getTypeName();
    if (type == "IECCommandR1" && command == "R1") return new IECDataR1(member);
    if (type == "IECCommandW1" && command == "W1") return new IECDataW1(member);
    if (type == "IECCommandR2" && command == "R2") return new IECDataR2(member);
    if (type == "IECCommandW2" && command == "W2") return new IECDataW2(member);
    if (type == "IECCommandReadout" && command == "Readout") return new IECDataReadout(member);
    if (type == "IECCommandE2" && command == "E2") return new IECDataE2(member);
    if (type == "IECCommandR5Profile" && command == "R5") return new IECDataR5Profile(member);
    if (type == "IECCommandR5" && command == "R5") return new IECDataR5(member);
    if (type == "IECCommandW5Profile" && command == "W5") return new IECDataW5Profile(member);
    if (type == "IECCommandW5" && command == "W5") return new IECDataW5(member);
    if (type == "IECCommandR6Profile" && command == "R6") return new IECDataR6Profile(member);
    if (type == "IECCommandReadWrite") return new IECDataReadWrite(member);
    code = 34;
    return nullptr;
}
