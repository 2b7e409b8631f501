// IEC date-time texts as meters send them, in every layout, and dates from
// anywhere through both calendars' weekday and week number.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lpmconvertercat/converters/UtcToIecConv.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// A left or right element over one part, or the layout text.
class Given : public ElementAccessStrategy {
public:
    // Returns the fixed text whenever it is asked, reports the number 0 as valid and refuses to be
    // set, so changes can only reach the part added to it.
    explicit Given(const CString& text) : m_text(text) {}
    long double getNumber(bool& ok) override
    {
        ok = true;
        return 0;
    }
    CString getString(bool& ok) override
    {
        ok = true;
        return m_text;
    }
    bool isNumeric() override { return false; }
    bool setNumber(double) override { return false; }
    bool setString(const CString&) override { return false; }

private:
    CString m_text;
};

class Conv : public UtcToIecConv {
public:
    // The order on the left side matters: the layout comes first, then the element with the date.
    // The elements are handed over to the two lists and not deleted here.
    Conv(const CString& layout, MorivaPart* utc, MorivaPart* text)
    {
        m_left.add(new Given(layout));
        auto* date = new Given(CString());
        date->addPart(utc);
        m_left.add(date);
        auto* physical = new Given(CString());
        physical->addPart(text);
        m_right.add(physical);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three 32-bit fields need twelve bytes; shorter inputs go straight to the texts.
    if (size >= 12) {
        std::int32_t fields[3];
        // Copied rather than cast, since the input need not be aligned for integers. The fields
        // are not limited, so negative and huge years, months and days occur.
        std::memcpy(fields, data, sizeof fields);
        for (bool gregorian : {true, false}) {
            UtcToIecConv::dayOfWeek(fields[0], fields[1], fields[2], gregorian);
            UtcToIecConv::weekNumber(fields[0], fields[1], fields[2], gregorian);
            UtcToIecConv::fullYear(fields[0], gregorian);
            UtcToIecConv::shortYear(fields[1], gregorian);
        }
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    // Without a line break, find() returns npos and substr() takes the whole input as the layout,
    // leaving the text empty.
    const CString layout(input.substr(0, newline).c_str());
    const CString text(newline == std::string::npos ? "" : input.substr(newline + 1).c_str());
    MorivaStructure utc;
    MorivaVisibleString physical;
    physical.setValue(text);
    // The fixed layouts make sure that the text meets known formats even when the first line is no
    // usable layout.
    for (const char* type : {"ZSTs11", "C001", "C003", "Z6", "D6"}) {
        Conv conv(type, &utc, &physical);
        conv.updateLogicalPart();
    }
    // All converters share the same two parts, so this one starts from what the fixed layouts left
    // in them.
    Conv given(layout, &utc, &physical);
    given.updateLogicalPart();
    given.updatePhysicalPart();
    return 0;
}
