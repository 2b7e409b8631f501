#include "lpmconvertercat/strategies/UTCSplit.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kUTCSplitSource = "lpmconvertercat\\utcsplit";
constexpr int kDateDigits = 10;
constexpr int kTimeDigits = 8;

// Writes the hex text into the string when it differs.
void writeWhenChanged(MorivaOctetString* octets, const CString& text)
{
    if (text == byteArrayToHexString(octets->getValue()))
        return;
    ByteArray bytes;
    hexStringToByteArray(text, bytes);
    octets->setValue(bytes);
    ElementAccessStrategy::markChanged(octets);
}

} // namespace

bool UTCSplit::timeAndDate(MorivaOctetString*& time, MorivaOctetString*& date) const
{
    auto* structure = dynamic_cast<MorivaStructure*>(firstPart());
    time = nullptr;
    date = nullptr;
    if (structure != nullptr && structure->getElementCount() >= 2) {
        time = dynamic_cast<MorivaOctetString*>(structure->getElement(0));
        date = dynamic_cast<MorivaOctetString*>(structure->getElement(1));
    }
    if (time != nullptr && date != nullptr)
        return true;
    strategyTrace::error(kUTCSplitSource, __LINE__, "UTCSPLIT: struct of octet strings expected");
    return false;
}

long double UTCSplit::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kUTCSplitSource, __LINE__, ok);
}

bool UTCSplit::setNumber(double)
{
    return strategyTrace::refused(kUTCSplitSource, __LINE__);
}

CString UTCSplit::getString(bool& ok)
{
    ok = false;
    MorivaOctetString* time = nullptr;
    MorivaOctetString* date = nullptr;
    if (!timeAndDate(time, date))
        return CString();
    const CString timeText = byteArrayToHexString(time->getValue());
    const CString dateText = byteArrayToHexString(date->getValue());
    if (dateText.GetLength() != kDateDigits || timeText.GetLength() != kTimeDigits) {
        strategyTrace::error(kUTCSplitSource, __LINE__, "UTCSPLIT: Format of Time or Date string is wrong");
        return CString();
    }
    const CString result = dateText + timeText + "8000FF";
    strategyTrace::info(kUTCSplitSource, __LINE__, "UTCSPLIT: generated the following UTC: \"%s\"", result.GetString());
    ok = true;
    return result;
}

bool UTCSplit::setString(const CString& text)
{
    MorivaOctetString* time = nullptr;
    MorivaOctetString* date = nullptr;
    if (!timeAndDate(time, date))
        return false;
    strategyTrace::info(kUTCSplitSource, __LINE__, "UTCSPLIT: initial values: Time \"%s\", date \"%s\"",
                        byteArrayToHexString(time->getValue()).GetString(),
                        byteArrayToHexString(date->getValue()).GetString());
    // A short text would empty both strings: the stored time is kept instead.
    if (text.GetLength() <= kDateDigits + kTimeDigits - 1) {
        strategyTrace::error(kUTCSplitSource, __LINE__, "UTCSPLIT: Format of Time or Date string is wrong");
        return false;
    }
    const CString newTime = text.Mid(kDateDigits, kTimeDigits);
    const CString newDate = text.Mid(0, kDateDigits);
    writeWhenChanged(time, newTime);
    writeWhenChanged(date, newDate);
    strategyTrace::info(kUTCSplitSource, __LINE__, "UTCSPLIT: splitted the UTC to: Time \"%s\", Date \"%s\"",
                        newTime.GetString(), newDate.GetString());
    return true;
}
