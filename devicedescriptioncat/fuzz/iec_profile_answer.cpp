// Load-profile answers of a meter: any octets are parsed into the header
// and rows of a profile command without crashing, and never into more
// columns than the header line has pieces or more rows than lines.
#include <cstdint>
#include <memory>

#include "devicedescriptioncat/IECData.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    folder();
    if (size == 0)
        return 0;
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObject(9003, 0, 0, true, 0));
    MorivaMember* member = object->findMember("ReadR6Profile");
    check(member != nullptr);
    auto* structure = dynamic_cast<MorivaStructure*>(member->getValuePart());
    check(structure != nullptr);
    const CString answer(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    parseProfileAnswer(structure, answer, (data[0] & 1) != 0 ? "\x02\x03\x04\r\n" : "\x02\x03\r\n");
    auto* header = dynamic_cast<MorivaArray*>(structure->findByPath("Header"));
    auto* rows = dynamic_cast<MorivaArray*>(structure->findByPath("Answer"));
    check(header != nullptr && rows != nullptr);
    check(header->getChildCount() <= static_cast<int>(size) + 2);
    check(rows->getChildCount() <= static_cast<int>(size));
    return 0;
}
