#pragma once
// One COSEM logical name (the OBIS value groups A to F) read for display:
// the OBIS text, the unit of a DLMS unit code and of the measured quantity,
// a default scaler and an English description built from string-table texts.
//
// The text may come from a meter or a user; anything that is not 12 hex
// digits leaves the analyser invalid, and every operation checks that first.
#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/StringTable.h"
#include "platform/Types.h"

class LogicalNameAnalyser {
public:
    // Logical name "0101010800FF".
    LogicalNameAnalyser();
    // An OBIS text when it contains a ".", otherwise 12 hex digits. A text of
    // another length is kept unparsed (the analyser is then invalid).
    explicit LogicalNameAnalyser(const CString& text);
    // Two hex digits per octet; a name other than six octets stays invalid.
    explicit LogicalNameAnalyser(const ByteArray& octets);
    // Copies the logical name only (not the resource module) and parses it.
    LogicalNameAnalyser(const LogicalNameAnalyser& other);
    LogicalNameAnalyser& operator=(const LogicalNameAnalyser&) = delete;
    virtual ~LogicalNameAnalyser();

    // attributeIndex: the COSEM attribute whose value is shown (-1: none);
    // -2, 2, 3, 11 and 18 change the D shown. plusOne shows D + 1; letters
    // shows C 96 to 99 as "C", "F", "L", "P". Empty for an invalid name.
    virtual CString getObisText(int attributeIndex = -1, bool plusOne = false, bool letters = false) const;
    // Unit of a DLMS unit code ("?" for an unknown code).
    virtual CString getUnitText(int unitCode) const;
    // Unit of the measured quantity. Reduces C 21..80 to its 1..20 quantity
    // in groupC (logicalName and the group texts keep the parsed values).
    virtual CString getQuantityUnitText();
    // 0, 255 (scaler -1) or 254 (scaler -2).
    virtual BYTE getDefaultScaler() const;
    // The built description with its comma-separated parts joined by blanks.
    virtual CString getCompactDescription(int attributeIndex = -1);
    virtual CString getDescription(bool withDetails, int attributeIndex = -1);
    // The description with details and, where the rules ask for it, the rate.
    virtual CString buildDescription(int attributeIndex = -1);

    CString getDefaultDescription();
    CString describeWithChannel(int attributeIndex = -1);

    // True when the text had 12 characters, all of them "0".."9" or "A".."F".
    // Any other character becomes "0" (and the result false); a text of
    // another length changes nothing.
    bool setLogicalName(const CString& text);
    bool assign(const LogicalNameAnalyser& other);
    CString getLogicalName() const { return logicalName; }
    bool isValid() const { return logicalName.GetLength() == 12; }

    // Group B decoded from the logical-name text again (0 when it is not hex).
    BYTE getB() const;
    // Group E, 255 for an invalid name.
    BYTE getE() const;
    void setB(BYTE value);
    void setE(BYTE value);
    // 0..35: A 1, D code; 100..142: A 0, D 0, C code - 100; else false.
    bool setMeasurementCode(int code);
    // Block 0 or 4: C index; blocks 1..3: C block * 20 + index (index <= 20).
    bool setCFromBlock(int block, int index);
    bool setCodes(int code, BYTE e, BYTE b, int block, int index);
    void setResourceModule(HMODULE module) { resourceModule = module; }

    // "1-0:1.8.0*255" to 12 upper-case hex digits. Missing groups: A and B 1,
    // D 0, E and F 255.
    static CString obisTextToLogicalName(const CString& text);

    // The fixed text of a description that could not be made.
    static constexpr const char* NO_DESCRIPTION = "No LNA description available";

protected:
    // C names a measured quantity (the groups that averages and maxima
    // apply to): 1..10, 15..30, 35..50, 55..70, 128..253.
    static bool isQuantityGroup(int c);

    CString logicalName;
    bool rateAppend = false;
    HMODULE resourceModule = nullptr;
    bool channelAppend = false;
    BYTE groupA = 0;
    BYTE groupB = 0;
    BYTE groupC = 0;
    BYTE groupD = 0;
    BYTE groupE = 0;
    BYTE groupF = 0;
    ByteArray octets;
    CString groupTextA;
    CString groupTextB;
    CString groupTextC;
    CString groupTextD;
    CString groupTextE;
    CString groupTextF;

private:
    // Replaces one octet of a valid name and parses again.
    bool replaceOctet(int index, BYTE value);
    // The D shown for an attribute; the description rules leave index 11
    // out (withIndex11 false).
    static int adjustedD(int a, int c, int d, int e, int attributeIndex, bool withIndex11);

    // Description rules; each returns false when the description fails.
    bool loadText(UINT id, CString& out) const;
    bool appendText(UINT id, CString& out) const;
    bool describeAbstract(CString& out, int attributeIndex);
    bool describeService(CString& out, int attributeIndex);
    bool describeError(CString& out);
    bool describeElectricity(CString& out, bool withDetails, int attributeIndex);
    bool describeElectricityQuantity(CString& out, bool withDetails);
    bool describeReactiveGroup(CString& out, bool withDetails);
};
