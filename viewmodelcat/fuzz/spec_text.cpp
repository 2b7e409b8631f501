// Range and group specifications as a view-model file carries them: the
// input's first line is a range text, the next two a group's values and
// groups, and the rest the texts they are asked about.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string range, values, groups, probe;
    std::getline(in, range);
    std::getline(in, values);
    std::getline(in, groups);

    RangeSpec spec{CString(range), false, true};
    const CString written = spec.toSpecText();
    RangeSpec again(written, false, false);
    spec.getRangeText(2);
    again.getRangeText(-1);
    spec.getMinText(3);
    spec.setBounds(CString(values));

    const GroupSpec group{CString(values), CString(groups)};
    int index = 0;
    while (std::getline(in, probe)) {
        const CString text(probe);
        spec.isValidText(text);
        spec.normalise(text);
        spec.isInRange(static_cast<std::int32_t>(probe.size()) - 8);
        for (int g = -1; g <= group.getGroupCount(); ++g) {
            group.isValidInGroup(g, text, index, true);
            group.positionInGroup(g, text);
            group.valueIndexInGroup(text, g);
            group.getGroupEntry(g, static_cast<int>(probe.size() % 4));
        }
        group.indexOfValue(text);
    }
    return 0;
}
