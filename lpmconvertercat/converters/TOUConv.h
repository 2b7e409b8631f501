#pragma once
// Keyword "TOUConv": the whole time-of-use calendar at once. Logical side:
// the calendar document (an XML text); physical side: the activity calendar
// (names, season, week and day tables, active and passive, activation time,
// emergency script) and the special days table. Logical to physical the
// tables are rebuilt from the document and only the attributes whose values
// changed (and those the option word adds) are marked for writing.
#include <cstdint>

#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DD_Helper;
class MorivaArray;
class MorivaNumValue;
class MorivaObject;
class MorivaOctetString;
class MorivaStructure;
class XmlDocument;
class XmlNode;

class TOUConv : public ConversionPartStrategy {
public:
    static constexpr int kLeftCount = 2;
    static constexpr int kRightCount = 13;

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    bool bindParts();
    void trimDayTable(MorivaArray& table);
    void completeDayTable(MorivaArray& table);

    // Reading the document into the physical tables.
    bool walkNode(const XmlNode& node, MorivaArray* container);
    MorivaArray* processNode(const XmlNode& node, MorivaArray* container, bool& ok);
    bool readSeason(const XmlNode& node, MorivaStructure& season);
    bool readWeek(const XmlNode& node, MorivaStructure& week);
    bool readTimeSpan(const XmlNode& node, MorivaStructure& action);
    bool readSpecialDay(const XmlNode& node, MorivaStructure& entry);

    // Writing the document from the physical tables; always true.
    bool buildDocument(XmlDocument& document);
    void writeSeasonTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& seasons);
    void writeWeekTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& weeks);
    bool writeWeek(XmlDocument& document, const XmlNode& table, MorivaStructure& week);
    void writeDayTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& days);
    void writeSpecialDayTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& entries);
    // "dd.mm - <last day of the year>" of this season and the previous
    // season's range, which ends the day before this one starts.
    void formatSeasonRange(const ByteArray& seasonStart, CString& ownRange, CString& previousRange);

    // Week profile names in the document: characters when the first octet
    // is above 11, else hex pairs; read back as hex digits.
    static CString formatWeekName(const ByteArray& name);
    static ByteArray parseWeekName(const CString& text);

private:
    bool isGregorian() const;
    int tariffCount() const;
    int dayActionCount() const;

    MorivaOctetString* m_nameActive = nullptr;
    MorivaOctetString* m_namePassive = nullptr;
    MorivaArray* m_seasonActive = nullptr;
    MorivaArray* m_seasonPassive = nullptr;
    MorivaArray* m_weekActive = nullptr;
    MorivaArray* m_weekPassive = nullptr;
    MorivaArray* m_dayActive = nullptr;
    MorivaArray* m_dayPassive = nullptr;
    MorivaOctetString* m_activationTime = nullptr;
    MorivaNumValue* m_emergencySelector = nullptr;
    MorivaOctetString* m_emergencyScriptName = nullptr;
    MorivaObject* m_calendar = nullptr;
    MorivaArray* m_specialDays = nullptr;
    MorivaObject* m_specialDayTable = nullptr;
    DD_Helper* m_helper = nullptr;

    bool m_fillDayTables = false;
    bool m_checkEmergencyScript = false;
    bool m_checkSpecialDays = true;
    bool m_checkPassive = true;
    bool m_checkActive = false;

    CString m_previousSeasonStart;
};
