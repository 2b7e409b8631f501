// A second-generation specification text as a view-model record carries
// it, read by a Lorne model without bound parts, whose texts and fields are
// then all asked for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/framework/LorneModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString spec(std::string(reinterpret_cast<const char*>(data), size).c_str());
    ModelInfo none;
    LorneModel model(none, spec);
    (void)model.getValueString();
    (void)model.printText();
    (void)model.getOneLineText();
    (void)model.getMeasuredText();
    (void)model.getSpecValue("TITLE");
    (void)model.hasSpecKey("ENABLE");
    (void)model.isVisible(false, -1, -1);
    bool enabled = false;
    bool copy = false;
    (void)model.checkEnableChange(enabled, copy);
    model.setValueString(spec);
    return 0;
}
