// Field-parametrisation group lists from anywhere: any "FP_Group_Info"
// text (the first line of the input) is read into a tree, selected by the
// keys of the second line and read back, without crashing or hanging.
#include <cstdint>
#include <string>

#include "base/GeneralFileInfo.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"
#include "lpmconvertercat/framework/FP_Group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    folder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string info = input.substr(0, newline);
    const std::string keys = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    GeneralFileInfo file;
    file.setValue(FP_Group::kInfoKey, info.c_str());
    file.setValue("A", "Text@0x10");
    FP_Group group(size > 0 && (data[0] & 1) ? "XYZ1" : "", 255);
    check(group.load(&file));
    group.selectByKeys(keys.c_str(), 1);
    const CString selected = group.getSelectedKeys();
    check(selected.IsEmpty() || selected[0] != '|');
    for (int i = 0; i < group.getElementCount(); ++i)
        group.getElement(i)->collectRequiredKeys("");
    group.selectByKeys(CString(), 0);
    check(group.getSelectedKeys().IsEmpty());
    return 0;
}
