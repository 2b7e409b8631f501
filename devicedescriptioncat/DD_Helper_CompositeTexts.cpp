// Texts made of the parts of a logical name.
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"

CString DD_Helper::fillLogicalNamePlaceholders(const CString& text, const CString& logicalName, CString mask) const
{
    static constexpr const char* kLetters = "acmdt";
    CString result = text;
    if (result.FindOneOf(kLetters) < 0)
        return result;
    for (int round = 0; round < 5; ++round) {
        const int position = mask.FindOneOf(kLetters);
        if (position < 0 || result.FindOneOf(kLetters) < 0)
            break;
        const char letter = mask[position];
        if (result.Find(letter) >= 0) {
            const CString digits = logicalName.Mid(position, 2);
            const CString value = uint8ToString(static_cast<std::uint8_t>(stringToUInt8("0x" + digits)));
            result.Replace(CString(letter), value);
            mask.Replace(CString(letter), digits);
        } else {
            // The letter stands for two digits in the mask all the same.
            mask.Replace(CString(letter), logicalName.Mid(position, 2));
        }
    }
    return result;
}
