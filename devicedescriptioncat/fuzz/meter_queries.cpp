// The meter queries on identity texts and feature expressions from anywhere:
// the input's lines are the type designation, the software version, the
// user configuration, the CU's version and configuration id, a feature
// expression (also read as a comma list of single keywords) and a byte for
// the numeric parts. Every query answers without reading past a text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// Fills a small description with input text and numbers, lets a helper classify it and then puts a
// wide range of meter queries to that helper. The input is cut into seven lines first, the parts
// are written next, and only then is the family classified, so the classification meets the
// input's identity texts. Results are dropped, since a run passes when each call returns. The two
// setters pass over a part that is missing or of another type.
void setText(DeviceDescription& description, const char* path, const std::string& text)
{
    if (auto* part = dynamic_cast<MorivaVisibleString*>(description.findPart(path)))
        part->setValue(CString(text));
}

void setNumber(DeviceDescription& description, const char* path, std::int64_t value)
{
    if (auto* part = dynamic_cast<MorivaNumValue*>(description.findPart(path)))
        part->setValue64(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    // Starting with one line keeps back() valid for the first byte and for an empty input.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    // Fixes the count at seven, so the indices below always exist. An input of two lines gets five
    // empty ones, and lines beyond the seventh are dropped.
    lines.resize(7);

    auto description = makeDescription();
    addObject(*description, 9000, "CFG01");
    addObject(*description, 9001, "CFG02");
    addObject(*description, 9002, "DMM01");
    setText(*description, "CFG01.MeterConfiguration.0", lines[0]);
    setText(*description, "CFG01.SoftwareVersion.0", lines[1]);
    setText(*description, "CFG01.UserConfiguration.0", lines[2]);
    setText(*description, "CFG02.SoftwareVersion.0", lines[3]);
    setText(*description, "CFG02.ConfigurationId.0", lines[4]);
    setText(*description, "CFG02.DefValTypeOnFacePlate.0", lines[4]);
    // The cast to unsigned char keeps the value within 0 to 255, where a plain char could turn
    // negative. A byte of 199 gives 3 contacts (199 & 3), hardware id 199, firmware version 12
    // (199 / 16) and article 4 (199 % 5).
    const int numbers = lines[6].empty() ? 0 : static_cast<unsigned char>(lines[6][0]);
    setNumber(*description, "CFG01.TransmittingContacts.0", numbers & 3);
    setNumber(*description, "CFG02.HardwareId.0", numbers);
    setNumber(*description, "CFG02.FirmwareVersion.0", numbers / 16);
    // Gives 0 to 4, which covers the article values 0 to 3 that the configuration queries test for
    // and one that none of them lists.
    setNumber(*description, "DMM01.ArticleDefinition.0", numbers % 5);

    // The helper gets a plain pointer, so the description has to outlive it; being declared first,
    // it is destroyed last.
    DD_Helper helper(description.get(), true);
    helper.classifyFamily(true);
    helper.parameters().evaluateFeatureExpression(CString(lines[5]));
    // Each keyword of the line on its own, so that a list reaches them all.
    size_t start = 0;
    // The "<=" lets an empty line or a trailing comma yield an empty keyword, and substr accepts a
    // start equal to the size. For "A,B" the pieces are 0 to 1 and 2 to 3, then start becomes 4
    // and the loop ends.
    while (start <= lines[5].size()) {
        // Without a further comma find returns npos, which min cuts down to the line's end. This
        // also keeps end + 1 from wrapping round to 0 and looping forever.
        const size_t end = std::min(lines[5].find(',', start), lines[5].size());
        helper.parameters().evaluateFeatureExpression(CString(lines[5].substr(start, end - start)));
        start = end + 1;
    }
    helper.fields().getMeterTypeName();
    helper.fields().getMeterTypeShortName();
    helper.families().getConfigDefaultsFileName();
    helper.families().getCuFirmwareVersionCode();
    helper.families().getCuExtendedFirmwareVersionField();
    helper.versions().isSameVersionLine(CString(lines[3]));
    helper.fields().getDesignationCodeIndex(true);
    helper.fields().getCurrentRangeIndex();
    helper.fields().getERegCount();
    helper.versions().getSoftwareVersionNumber();
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    helper.calendar().getCalendarLimits(a, b, c, d, e, f);
    helper.calendar().splitProfileMemory(static_cast<unsigned>(numbers) * 1000, 0, 1, a, b, c, 2, d);
    float lower = 0, upper = 0;
    helper.ratings().computeLedPulseValues(lower, upper);
    // The range starts below zero so that a negative kind is asked for as well.
    for (int kind = -1; kind <= 6; ++kind)
        helper.designation().isHardwareVariant(kind);
    helper.fields().getDesignationCharT6();
    helper.fields().getDesignationCharT13();
    helper.fields().getDesignationDigit4();
    helper.fields().getTDesignationDigit9();
    helper.designation().hasAlerts();
    helper.designation().isCalendarBaseG();
    helper.designation().isDesignationCode32Or45To47();
    helper.network().getNetworkType(false);
    helper.network().isTwoWire();
    // Names from anywhere, with marks after a "-".
    helper.texts().getTreeText(CString(lines[5]), true, true);
    helper.texts().getObisLine(CString(lines[5]), true, true, true);
    return 0;
}
