#pragma once
// Helpers of the value tests: octets from and to hex text, and the checks
// every encoding vector goes through.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "base/Conversion.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Object.h"

namespace valuetest {

// "01 02 0A" or "01020A".
inline ByteArray bytesOf(const std::string& hex)
{
    ByteArray bytes;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Upper-case digits, one blank between octets.
inline std::string hexOf(const ByteArray& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

inline std::string encode(const DLMS_Object& object)
{
    AXDR_Message message;
    object.appendAXDRMessage(message);
    return hexOf(message.getBuffer());
}

struct Decoded {
    DLMS_ResultCode result;
    std::size_t consumed;
};

inline Decoded decodeInto(DLMS_Object& object, const ByteArray& bytes)
{
    AXDR_Message message(bytes);
    AXDR_MessageReader reader(message);
    const DLMS_ResultCode result = object.load(reader);
    return {result, reader.getPosition()};
}

// The object's trace text, with the octets' positions on request.
inline CString traceOf(DLMS_Object& object, bool withPositions = false)
{
    return object.getTraceText(CString(), 0, CString(), withPositions, 0);
}

// Invoke id 1, confirmed, high priority: C1.
template <class Request>
void setInvokeC1(Request& request)
{
    request.setInvokeIdAndPriority(1, 1);
    request.getInvokeIdAndPriority()->setConfirmed(true);
}

using Factory = std::function<DLMS_Object*()>;

// Decodes the octets into a fresh object, which must take all of them, say 0,
// encode them back unchanged and tell their length as its size.
inline void expectRoundTrip(const Factory& factory, const std::string& hex)
{
    SCOPED_TRACE(hex);
    const ByteArray bytes = bytesOf(hex);
    std::unique_ptr<DLMS_Object> object(factory());
    const Decoded decoded = decodeInto(*object, bytes);
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.consumed, bytes.size());
    EXPECT_EQ(encode(*object), hexOf(bytes));
    EXPECT_EQ(object->getSize(), static_cast<int>(bytes.size()));
}

// Every proper prefix of a valid encoding is incomplete: 19, never a read
// past the cut.
inline void expectEveryPrefixIncomplete(const Factory& factory, const std::string& hex)
{
    const ByteArray bytes = bytesOf(hex);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(hex + " cut at " + std::to_string(cut));
        const ByteArray prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        std::unique_ptr<DLMS_Object> object(factory());
        EXPECT_EQ(decodeInto(*object, prefix).result, 19);
    }
}

} // namespace valuetest
