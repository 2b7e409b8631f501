// A specification text read by each second-generation editor without bound
// parts; every text is asked for and the same bytes are applied as a value
// text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"

namespace {

// Five editors are built one after another over the same empty ModelInfo. Each is read in the
// state its specification gave it, then takes that same text as a value, is prepared and is read
// once more.
void exercise(Res2ndGenModel& model, const CString& text)
{
    (void)model.getValueString();
    (void)model.printText();
    (void)model.getOneLineText();
    (void)model.getCaptionText();
    (void)model.isValid();
    (void)model.checkRules();
    (void)model.evaluateAvailable();
    // The value is set before prepare, so the setter meets a model that has not been prepared yet.
    model.setValueString(text);
    model.prepare(true);
    (void)model.getValueString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text stops at the first zero byte of the input.
    const CString spec(std::string(reinterpret_cast<const char*>(data), size).c_str());
    ModelInfo none;
    SimpleModel simple(none, spec);
    exercise(simple, spec);
    (void)simple.getRangeSpecText();
    BitModel bits(none, spec);
    exercise(bits, spec);
    // Asks one index below the first bit and one past the last: eight bits give -1 to 8, and no
    // bits give -1 and 0.
    for (int i = -1; i <= bits.getBitCount(); ++i)
        (void)bits.getBitDescriptor(i);
    (void)bits.hexToBits(spec, true);
    (void)bits.bitsToHex(spec, true);
    LinkedEnumModelEx linked(none, spec);
    exercise(linked, spec);
    (void)linked.getEnumValuesOfGroup(1);
    ValueEnumModel valueEnum(none, spec);
    exercise(valueEnum, spec);
    SimpleValueModel simpleValue(none, spec);
    exercise(simpleValue, spec);
    return 0;
}
