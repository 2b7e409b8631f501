// Logical names and capture objects as typed, pasted or read from a meter:
// the first octet is the attribute index, the rest the text (and, as octets,
// the name). Every text, description and predicate must come back without a
// fault, over a string table that has a text for every description number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dlms/types/CaptureObjectAnalyser.h"
#include "platform/StringTable.h"

namespace {

StringTable* descriptionTexts()
{
    static StringTable* table = [] {
        std::string data;
        for (int id = 19001; id <= 19999; ++id) {
            // The device-ID formats, with more and other conversions than
            // the rules supply.
            if (id == 19310 || id == 19312)
                data += std::to_string(id) + " \"%i %s %n %% %i %i %i %i %\"\n";
            else
                data += std::to_string(id) + " \"t" + std::to_string(id) + ", \"\n";
        }
        auto* t = new StringTable;
        t->parse(data);
        return t;
    }();
    return table;
}

void exercise(LogicalNameAnalyser& analyser, int attribute)
{
    analyser.setResourceModule(descriptionTexts());
    analyser.getObisText(attribute, false, false);
    analyser.getObisText(attribute, true, true);
    analyser.getUnitText(attribute);
    analyser.getDefaultScaler();
    analyser.getCompactDescription(attribute);
    analyser.getDescription(false, attribute);
    analyser.describeWithChannel(attribute);
    analyser.getQuantityUnitText();
    analyser.getDefaultScaler();
    analyser.buildDescription(attribute);
    analyser.getB();
    analyser.getE();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int attribute = static_cast<int8_t>(data[0]);
    const CString text(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    LogicalNameAnalyser fromText(text);
    exercise(fromText, attribute);

    const ByteArray octets(data + 1, data + size);
    LogicalNameAnalyser fromOctets(octets);
    exercise(fromOctets, attribute);
    fromOctets.setB(data[0]);
    fromOctets.setE(data[0]);
    fromOctets.setCodes(attribute + 100, data[0], data[0], attribute & 7, attribute);
    exercise(fromOctets, attribute);

    LogicalNameAnalyser::obisTextToLogicalName(text);

    CaptureObjectAnalyser capture(text, attribute);
    exercise(capture, attribute);
    capture.getColumnDescription();
    capture.getColumnObisText();
    capture.getColumnKind();
    capture.getEventColumnKind();
    capture.getStatusColumnKind();
    capture.isMaximumCaptureTime();
    capture.setCaptureObject(fromOctets.getLogicalName(), attribute);
    capture.getColumnKind();
    capture.getColumnDescription();
    return 0;
}
