// Rule model bodies from anywhere: any text is read, written, read again
// and bound to a small description whose parts are then changed,
// without crashing, hanging or touching freed memory.
#include <cstdint>
#include <sstream>
#include <string>

#include "base/StreamReader.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "rules/Rule.h"
#include "rules/RuleFactory.h"

namespace {

void changeParts(DeviceDescription& description, int round)
{
    for (const char* reference : {"REG01,ScalerUnit,1", "REG01,Value,0", "REG02,Small,0", "REG01,Big,0"})
        if (auto* number = dynamic_cast<MorivaNumValue*>(description.findPart(reference)))
            number->setValue64(round * 3 + 1);
    for (const char* reference : {"REG01,Name,0", "REG02,Name,0"})
        if (auto* text = dynamic_cast<MorivaVisibleString*>(description.findPart(reference)))
            text->setValue(round == 0 ? "ABC3x" : "");
    for (const char* reference : {"REG01,LogicalName,0", "DAT01,LogicalName,0"})
        if (auto* octets = dynamic_cast<MorivaOctetString*>(description.findPart(reference)))
            octets->setValue(round == 0 ? ByteArray{'4', 0, '1'} : ByteArray{});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    RuleFactory::install();
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The text as a body, and as the rules of a body with a count.
    for (const std::string& body : {input, "RuleDefCount 64 \n" + input}) {
        RuleModel model;
        {
            StreamReader reader{CString(body)};
            model.read(reader);
        }
        std::ostringstream written;
        model.write(written);
        RuleModel again;
        {
            StreamReader reader{CString(written.str())};
            again.read(reader);
        }

        auto description = makeDescription();
        RuleList& rules = description->getRuleList();
        again.instantiateRules("fuzz", description.get(), rules);
        for (int round = 0; round < 2; ++round) {
            changeParts(*description, round);
            description->checkRules();
        }
        for (int i = 0; i < rules.getCount(); i += 2)
            if (auto* rule = dynamic_cast<Rule*>(rules.getAt(i)))
                rule->unbind(description.get());
        rules.removeAll();
        changeParts(*description, 0);
    }
    return 0;
}
