#pragma once
// One capture object of a COSEM profile: a logical name and the attribute
// index of a column of the profile buffer, with the questions that decide how
// the column is shown and converted.
#include "dlms/types/LogicalNameAnalyser.h"

class CaptureObjectAnalyser : public LogicalNameAnalyser {
public:
    // Logical name "0101010800FF", attribute index 1.
    CaptureObjectAnalyser();
    // 12 hex digits or an OBIS text, as for LogicalNameAnalyser.
    CaptureObjectAnalyser(const CString& text, int attributeIndex);
    CaptureObjectAnalyser(const CaptureObjectAnalyser& other);
    ~CaptureObjectAnalyser() override;

    virtual CString getColumnDescription();
    // The OBIS text for the attribute, with C 96 to 99 as letters.
    virtual CString getColumnObisText() const;

    // Parses the text as 12 hex digits.
    void setCaptureObject(const CString& text, int index);
    bool setAttributeIndex(int index)
    {
        attributeIndex = index;
        return true;
    }
    int getAttributeIndex() const { return attributeIndex; }

    // Each is false when the name is too short for its test.
    bool isClock() const;
    bool isAlarmRegister() const;
    bool isEventCode() const;
    bool isBillingPeriodCounter() const;
    bool isInstantaneous() const;
    bool isPowerFactor() const;
    bool isDemandQuantity() const;
    bool isAverageDemand() const;
    bool isMaximumDemand() const;
    bool isEnergy() const;
    // The capture time of a maximum (attribute 5).
    bool isMaximumCaptureTime() const;

    // 0 other, 1 clock, 2 alarm register or event status, 3 value, 4 capture
    // time of a maximum.
    int getColumnKind() const;
    // 0 none, 1 clock, 2 alarm register or event status.
    int getEventColumnKind() const;
    // 0 none, 1 clock, 2 alarm register, 3 event status, 4 status word.
    int getStatusColumnKind() const;

protected:
    int attributeIndex = 1;

private:
    // The groups decoded from the logical-name text (the groups of the base
    // may have been changed by its text operations); empty when not hex.
    ByteArray decodedGroups() const;
    // Two hex digits of the text from group index on match the pattern.
    bool groupsAre(int group, const char* pattern) const;
};
