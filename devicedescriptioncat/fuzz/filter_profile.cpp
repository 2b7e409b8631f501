// Bodies of object-filter profiles: any text is read without crashing, and
// the filters read accept or refuse entries without crashing.
#include <cstdint>
#include <memory>

#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

// Reads a filter profile from the raw input and then puts the filters it yields to work. Each
// filter judges one fixed element by itself, and all of them are then merged into one filter that
// judges the same element. The verdicts are not checked, because only getting through without a
// crash counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    folder();
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    StreamReader reader(text);
    DD_ObjectsFilterProfile profile;
    profile.read(reader);
    // Names and filters must stay paired, even for text that breaks off in the middle of a filter.
    check(profile.getFilterNames().getCount() == profile.getFilterCount());
    DD_Object_Element element(nullptr);
    MorivaUInt16 classId;
    classId.setValue(3);
    element.setClassId(&classId);
    MorivaOctetString name;
    name.setValue({1, 0, 1, 8, 0, 0xFF});
    element.setLogicalName(&name);
    DD_ObjectsFilter merged;
    for (int i = 0; i < profile.getFilterCount(); ++i) {
        profile.getFilter(i)->accepts(element);
        merged.addElementsOf(*profile.getFilter(i));
    }
    merged.accepts(element);
    return 0;
}
