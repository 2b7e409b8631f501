// Identification strings and object references from users and data files:
// the input's lines are the type designation, the software version, a code
// (validated as it stands, as free text and for the line's object list), a
// reference list (expanded, restricted by itself) and an identification-
// string file body. Nothing reads past a text, and every cut-back ends.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_IdStringFileInfo.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && lines.size() < 5)
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    lines.resize(5);

    auto description = makeDescription();
    addObject(*description, 9000, "CFG01");
    if (auto* part = dynamic_cast<MorivaVisibleString*>(description->findPart("CFG01.MeterConfiguration.0")))
        part->setValue(CString(lines[0]));
    if (auto* part = dynamic_cast<MorivaVisibleString*>(description->findPart("CFG01.SoftwareVersion.0")))
        part->setValue(CString(lines[1]));
    DD_Helper helper(description.get(), true);
    helper.classifyFamily(true);

    const CString code(lines[2]);
    CString normalised, display, shortForm;
    for (const bool freeText : {false, true}) {
        IdStringValidation::validateIdString(code, normalised, display, shortForm, freeText, freeText, nullptr);
        IdStringValidation::checkIdString(code, normalised, display, shortForm, freeText, &helper, CString(lines[3]));
        check(IdStringValidation::getLastIdStringResult() >= -3);
        // A code cut back to nothing reads as "1"; free text stays as it is.
        check(freeText || !shortForm.IsEmpty());
    }

    const CString list(lines[3]);
    helper.objects().expandObjectList(list, false, true, false, list, true);
    helper.objects().restrictObjectList(list, list, false, false, true);
    helper.objects().expandObjectListForGroups(list, list);
    int values[9] = {};
    helper.ratings().parseLogicalName(code, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5],
                                      &values[6], &values[7]);
    helper.ratings().parseQuantityCodeC(code, &values[0], &values[1], &values[2], &values[3]);
    check(helper.objects().getObisCode(list, true, true).GetLength() <= 12);

    const std::string path = folder() + "/data/Fuzz.ids";
    std::ofstream(path, std::ios::binary) << "DD_IdString_Version_1_0 \nFuzz \nFuzz \nBegin_Additional_Declaration \n"
                                             "End_Additional_Declaration \n"
                                          << lines[4];
    helper.objects().loadIdStringFile(CString(path), true);
    helper.objects().lookupIdString(description->findObjectByName("REG01"), code);
    return 0;
}
