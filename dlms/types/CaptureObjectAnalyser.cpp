#include "dlms/types/CaptureObjectAnalyser.h"

#include <cstring>
#include <initializer_list>

CaptureObjectAnalyser::CaptureObjectAnalyser() = default;

CaptureObjectAnalyser::CaptureObjectAnalyser(const CString& text, int index)
    : LogicalNameAnalyser(text), attributeIndex(index)
{
}

CaptureObjectAnalyser::CaptureObjectAnalyser(const CaptureObjectAnalyser& other)
    : LogicalNameAnalyser(other), attributeIndex(other.attributeIndex)
{
}

CaptureObjectAnalyser::~CaptureObjectAnalyser() = default;

CString CaptureObjectAnalyser::getColumnDescription()
{
    return getCompactDescription(attributeIndex);
}

CString CaptureObjectAnalyser::getColumnObisText() const
{
    return getObisText(attributeIndex, false, true);
}

void CaptureObjectAnalyser::setCaptureObject(const CString& text, int index)
{
    attributeIndex = index;
    setLogicalName(text);
}

ByteArray CaptureObjectAnalyser::decodedGroups() const
{
    ByteArray bytes;
    hexStringToByteArray(logicalName, bytes);
    return bytes;
}

bool CaptureObjectAnalyser::groupsAre(int group, const char* pattern) const
{
    const int start = group * 2;
    const int length = static_cast<int>(std::strlen(pattern));
    if (logicalName.GetLength() < start + length)
        return false;
    return logicalName.Mid(start, length) == pattern;
}

bool CaptureObjectAnalyser::isClock() const
{
    return groupsAre(0, "00") && (groupsAre(2, "0100") || groupsAre(2, "6201"));
}

bool CaptureObjectAnalyser::isAlarmRegister() const
{
    return groupsAre(0, "00006161");
}

bool CaptureObjectAnalyser::isEventCode() const
{
    return groupsAre(0, "00") && groupsAre(2, "60F00C");
}

bool CaptureObjectAnalyser::isBillingPeriodCounter() const
{
    return groupsAre(0, "01") && groupsAre(2, "000100");
}

bool CaptureObjectAnalyser::isInstantaneous() const
{
    return groupsAre(0, "01") && groupsAre(3, "07");
}

bool CaptureObjectAnalyser::isPowerFactor() const
{
    if (!groupsAre(0, "01"))
        return false;
    for (const char* c : {"0D", "21", "35", "49", "54"})
        if (groupsAre(2, c))
            return true;
    return false;
}

bool CaptureObjectAnalyser::isDemandQuantity() const
{
    const ByteArray groups = decodedGroups();
    if (groups.size() < 4)
        return false;
    const int d = groups[3];
    return groups[0] == 1 && isQuantityGroup(groups[2]) && (d == 4 || d == 5 || d == 6);
}

bool CaptureObjectAnalyser::isAverageDemand() const
{
    if (!isDemandQuantity())
        return false;
    const ByteArray groups = decodedGroups();
    return groups[3] == 4 || groups[3] == 5;
}

bool CaptureObjectAnalyser::isMaximumDemand() const
{
    return isDemandQuantity() && decodedGroups()[3] == 6;
}

bool CaptureObjectAnalyser::isEnergy() const
{
    const ByteArray groups = decodedGroups();
    if (groups.size() < 4)
        return false;
    const int c = groups[2];
    const int d = groups[3];
    return groups[0] == 1 && (isQuantityGroup(c) || c == 83) && (d == 8 || d == 9 || d == 29 || d == 30);
}

bool CaptureObjectAnalyser::isMaximumCaptureTime() const
{
    return attributeIndex == 5 && (isMaximumDemand() || isPowerFactor());
}

int CaptureObjectAnalyser::getColumnKind() const
{
    if (isClock())
        return 1;
    if (isAlarmRegister())
        return 2;
    if (isEnergy() || isAverageDemand())
        return 3;
    if (logicalName.GetLength() > 7 && isInstantaneous())
        return 3;
    if (logicalName.GetLength() > 9 && isBillingPeriodCounter())
        return 3;
    if (isEventCode()) {
        if (attributeIndex == 2 || (attributeIndex >= 18 && attributeIndex <= 20))
            return 3;
        return attributeIndex == 12 ? 2 : 0;
    }
    if (isMaximumDemand() || isPowerFactor())
        return attributeIndex == 5 ? 4 : 3;
    return 0;
}

int CaptureObjectAnalyser::getEventColumnKind() const
{
    if (isClock())
        return 1;
    if (isAlarmRegister())
        return 2;
    if (isEventCode() && (attributeIndex == 12 || (attributeIndex >= 18 && attributeIndex <= 20)))
        return 2;
    return 0;
}

int CaptureObjectAnalyser::getStatusColumnKind() const
{
    if (isClock())
        return 1;
    if (isAlarmRegister())
        return 2;
    if (isEventCode()) {
        if (attributeIndex == 12)
            return 3;
        if (attributeIndex >= 18 && attributeIndex <= 20)
            return 4;
    }
    return 0;
}
