/*
 * Turns a logical name into six octets, the value groups and their decimal texts, and derives the
 * OBIS text, units and a default scaler from them. Construction and changes go through
 * setLogicalName, which replaces text, octets and groups together; the setters patch a copy of the
 * octets, encode it as hex and parse it again. The groups are working copies that
 * getQuantityUnitText may alter, so getObisText reads the octets instead. A name of the wrong
 * length leaves the groups as they were, which is why most readers test isValid first.
 */
#include "dlms/types/LogicalNameAnalyser.h"

#include "base/StringList.h"
#include "dlms/types/DLMS_UnitTexts.h"

namespace {

// Decodes to A 1, B 1, C 1, D 8, E 0, F 255, shown as "1-1:1.8.0*255".
constexpr const char* DEFAULT_NAME = "0101010800FF";
constexpr int NAME_LENGTH = 12;
constexpr int GROUP_COUNT = 6;

// Lower-case digits are refused, so setLogicalName turns "ff" into "00" and reports false.
bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Reverses the letters that getObisText can write for C 96 to 99. The comparison is
// case-sensitive; other text is converted as a number.
BYTE groupFromText(const CString& text)
{
    if (text == "C")
        return 96;
    if (text == "F")
        return 97;
    if (text == "L")
        return 98;
    if (text == "P")
        return 99;
    return static_cast<BYTE>(stringToUInt8(text));
}

} // namespace

LogicalNameAnalyser::LogicalNameAnalyser()
{
    octets.reserve(10);
    logicalName = DEFAULT_NAME;
    setLogicalName(logicalName);
}

LogicalNameAnalyser::LogicalNameAnalyser(const CString& text)
{
    octets.reserve(10);
    // Stored before parsing because setLogicalName keeps nothing of a text with the wrong length;
    // isValid then judges this raw text.
    logicalName = text;
    if (text.Find('.') >= 0)
        setLogicalName(obisTextToLogicalName(text));
    else
        setLogicalName(text);
}

LogicalNameAnalyser::LogicalNameAnalyser(const ByteArray& bytes)
{
    octets.reserve(10);
    logicalName = byteArrayToHexString(bytes);
    setLogicalName(logicalName);
}

LogicalNameAnalyser::LogicalNameAnalyser(const LogicalNameAnalyser& other)
{
    octets.reserve(10);
    // The groups are derived again from the text, so a groupC that getQuantityUnitText reduced in
    // the other object is not carried over.
    logicalName = other.logicalName;
    setLogicalName(logicalName);
}

LogicalNameAnalyser::~LogicalNameAnalyser() = default;

bool LogicalNameAnalyser::setLogicalName(const CString& text)
{
    // Returns before any member changes, so the previous name and groups stay in force.
    if (text.GetLength() != NAME_LENGTH)
        return false;
    bool accepted = true;
    // Built aside because text may be logicalName itself, as in the constructors. Characters that
    // are not accepted keep the "0" filled in here: "01010108xxFF" is stored as "0101010800FF"
    // with the result false.
    CString name('0', NAME_LENGTH);
    for (int i = 0; i < NAME_LENGTH; ++i) {
        const char c = text[i];
        if (isUpperHexDigit(c))
            name.SetAt(i, c);
        else
            accepted = false;
    }
    logicalName = name;
    // Twelve hex digits give the six octets that the indexes below rely on.
    hexStringToByteArray(logicalName, octets);
    groupA = octets[0];
    groupB = octets[1];
    groupC = octets[2];
    groupD = octets[3];
    groupE = octets[4];
    groupF = octets[5];
    groupTextA = uint8ToString(groupA);
    groupTextB = uint8ToString(groupB);
    groupTextC = uint8ToString(groupC);
    groupTextD = uint8ToString(groupD);
    groupTextE = uint8ToString(groupE);
    groupTextF = uint8ToString(groupF);
    return accepted;
}

bool LogicalNameAnalyser::assign(const LogicalNameAnalyser& other)
{
    return setLogicalName(other.logicalName);
}

BYTE LogicalNameAnalyser::getB() const
{
    ByteArray bytes;
    hexStringToByteArray(logicalName, bytes);
    // A name kept unparsed may be too short to hold a second octet.
    return bytes.size() >= 2 ? bytes[1] : 0;
}

BYTE LogicalNameAnalyser::getE() const
{
    return isValid() ? groupE : 255;
}

// The index must be 0 to 5; the callers pass 1, 2 and 4. Going through the text keeps name,
// octets, groups and group texts in step, and also undoes earlier changes to the groups.
bool LogicalNameAnalyser::replaceOctet(int index, BYTE value)
{
    if (!isValid() || octets.size() != GROUP_COUNT)
        return false;
    ByteArray bytes = octets;
    bytes[static_cast<size_t>(index)] = value;
    return setLogicalName(byteArrayToHexString(bytes));
}

void LogicalNameAnalyser::setB(BYTE value)
{
    replaceOctet(1, value);
}

void LogicalNameAnalyser::setE(BYTE value)
{
    replaceOctet(4, value);
}

// On the default name, code 8 keeps "0101010800FF", while code 108 gives A 0, C 8, D 0, so
// "0001080000FF". A refused code changes nothing.
bool LogicalNameAnalyser::setMeasurementCode(int code)
{
    if (!isValid() || octets.size() != GROUP_COUNT)
        return false;
    ByteArray bytes = octets;
    if (code >= 0 && code <= 35) {
        bytes[0] = 1;
        bytes[3] = static_cast<BYTE>(code);
    } else if (code >= 100 && code <= 142) {
        bytes[0] = 0;
        bytes[3] = 0;
        bytes[2] = static_cast<BYTE>(code - 100);
    } else {
        return false;
    }
    setLogicalName(byteArrayToHexString(bytes));
    return true;
}

bool LogicalNameAnalyser::setCFromBlock(int block, int index)
{
    if (!isValid() || octets.size() != GROUP_COUNT)
        return false;
    if (block < 0 || block > 4 || index < 0 || index > 99)
        return false;
    int c = index;
    // Block 2 with index 5 gives C 45. Blocks 0 and 4 use the index directly, so C stays within 0
    // to 99.
    if (block >= 1 && block <= 3) {
        if (index > 20)
            return false;
        c = block * 20 + index;
    }
    replaceOctet(2, static_cast<BYTE>(c));
    return true;
}

bool LogicalNameAnalyser::setCodes(int code, BYTE e, BYTE b, int block, int index)
{
    bool result = setMeasurementCode(code);
    setE(e);
    setB(b);
    // For these codes the C set from the code is replaced by the one from block and index, whose
    // check decides the result. E and B are written whether or not the code was accepted.
    if (code >= 100 && code <= 142)
        result = setCFromBlock(block, index);
    return result;
}

CString LogicalNameAnalyser::obisTextToLogicalName(const CString& text)
{
    // Holds the defaults that missing groups keep. Each split below removes one leading group:
    // "1-0:1.8.0*255" gives "0100010800FF", while plain "1.8.0" keeps A 1, B 1 and F 255.
    ByteArray bytes = {1, 1, 0, 0, 255, 255};
    CString rest = text;

    StringList medium(rest, "-", false);
    if (medium.getCount() == 2) {
        bytes[0] = static_cast<BYTE>(stringToUInt8(medium.getAt(0)));
        rest = medium.getAt(1);
    }
    StringList channel(rest, ":", false);
    if (channel.getCount() == 2) {
        bytes[1] = static_cast<BYTE>(stringToUInt8(channel.getAt(0)));
        rest = channel.getAt(1);
    }
    StringList groups(rest, ".", false);
    bytes[2] = groupFromText(groups.getAt(0));
    bytes[3] = static_cast<BYTE>(stringToUInt8(groups.getAt(1)));
    if (groups.getCount() > 2) {
        StringList last(groups.getAt(2), "*", false);
        if (last.getCount() == 2) {
            bytes[4] = static_cast<BYTE>(stringToUInt8(last.getAt(0)));
            bytes[5] = static_cast<BYTE>(stringToUInt8(last.getAt(1)));
        } else if (last.getCount() == 1 && !last.getAt(0).IsEmpty()) {
            bytes[4] = static_cast<BYTE>(stringToUInt8(last.getAt(0)));
        }
    }
    return byteArrayToHexString(bytes);
}

bool LogicalNameAnalyser::isQuantityGroup(int c)
{
    return (c >= 1 && c <= 10) || (c >= 15 && c <= 30) || (c >= 35 && c <= 50) || (c >= 55 && c <= 70) ||
           (c >= 128 && c <= 253);
}

int LogicalNameAnalyser::adjustedD(int a, int c, int d, int e, int attributeIndex, bool withIndex11)
{
    // Averages and maxima of a quantity are told apart by the attribute
    // shown (current or last average, the -2 pseudo-attribute for the mean).
    if (a == 1 && isQuantityGroup(c) && (d == 4 || d == 5) && !(c == 129 && d == 5 && e == 0)) {
        if (attributeIndex == 2)
            return 4;
        if (attributeIndex == 3 || attributeIndex == 18)
            return 5;
        if (attributeIndex == -2)
            return 43;
    }
    // Index 11 forces D 5 whatever A and C are, but only for getObisText; the description rules
    // pass false.
    if (withIndex11 && attributeIndex == 11)
        return 5;
    return d;
}

CString LogicalNameAnalyser::getObisText(int attributeIndex, bool plusOne, bool letters) const
{
    if (!isValid() || octets.size() != GROUP_COUNT)
        return CString();
    // The parsed octets, not the groups, which descriptions and units may
    // have changed.
    const int c = octets[2];
    int d = adjustedD(octets[0], c, octets[3], octets[4], attributeIndex, true);
    // Added after the attribute rule: D 4 with attribute 3 becomes 5 and is then shown as 6.
    if (plusOne)
        ++d;
    CString textC = groupTextC;
    if (letters && c >= 96 && c <= 99)
        textC = CString("CFLP"[c - 96]);
    CString text;
    text.Format("%s-%s:%s.%d", groupTextA.GetString(), groupTextB.GetString(), textC.GetString(), d);
    // F follows E, also as 255 ("1-0:1.8.0*255"); without E it is left out.
    if (octets[4] != 255)
        text += "." + groupTextE + "*" + groupTextF;
    return text;
}

CString LogicalNameAnalyser::getUnitText(int unitCode) const
{
    // The enumeration as published; "?" for a code it does not have.
    static const DLMS_UnitTexts texts(DLMS_UnitTexts::kFirstCode, DLMS_UnitTexts::kLastCode,
                                      {{55, ""}, {58, ""}, {DLMS_UnitTexts::kNoUnit, ""}}, "?");
    return texts.text(unitCode);
}

// Call order matters to getDefaultScaler, which reads the groupC reduced here: with B 1 and D 9, C
// 41 gives 0 before this call and 255 after it.
CString LogicalNameAnalyser::getQuantityUnitText()
{
    if (!(isValid() && ((groupA == 1 && groupC <= 80) || groupC == 130 || groupC == 131))) {
        if (groupC == 91)
            return "A";
        if (groupC == 92)
            return "V";
        return CString();
    }
    // C 61 goes through 41 and 21 to 1. C 130 and 131 are above the range and stay as they are.
    while (groupC >= 21 && groupC <= 80)
        groupC = static_cast<BYTE>(groupC - 20);
    const int c = groupC;
    const int d = groupD;
    CString unit;
    if (c == 0) {
        if (d == 4 || d == 5 || d == 8 || d == 9 || d == 43)
            unit = "VA";
    } else if (c == 9 || c == 10) {
        unit = "VA";
    } else if (c == 1 || c == 2 || (c >= 15 && c <= 20)) {
        unit = "W";
    } else if ((c >= 3 && c <= 8) || c == 130 || c == 131) {
        unit = "var";
    } else if (c == 11) {
        return d == 8 ? "Ah" : "A";
    } else if (c == 12) {
        return "V";
    } else if (c == 14) {
        return "Hz";
    }
    // Only VA, W and var get this far with a text, so D 8 turns "var" into "varh"; A, V and Hz
    // have already returned.
    if (!unit.IsEmpty() && (d == 8 || d == 9 || d == 29))
        unit += "h";
    return unit;
}

BYTE LogicalNameAnalyser::getDefaultScaler() const
{
    if (!isValid() || groupA != 1)
        return 0;
    const int c = groupC;
    const int d = groupD;
    if (c == 0)
        return 0;
    // Tested before the D rules, so C 13 with D 5 gives 254 and not 255.
    if (c == 13 || c == 84 || d == 7)
        return 254;
    if (d == 9)
        return groupB == 1 && (c == 1 || c == 9 || c == 61) ? 255 : 0;
    if (d == 4 || d == 5 || d == 6 || d == 8 || d == 29)
        return 255;
    return 0;
}
