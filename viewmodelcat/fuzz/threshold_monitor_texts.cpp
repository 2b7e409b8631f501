// Value texts applied to the voltage, current, quality and unbalance monitor
// groups over the catalogue meter. The input's first line is the type
// designation, the second the firmware version, the third the user
// configuration; each further line is given to every group as a value text
// and its number fields to the threshold arithmetic.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/fuzz/CatalogueSandbox.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"
#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"

namespace {

// Each use of this template binds one monitor model to objects of the shared catalogue meter,
// prepares it, applies every text with a read-back, and finally writes the defaults. The meter
// must have been set up by takeMeter first, and since all models work on the same one, a value
// written by one may be seen by the next. The texts are then used once more as plain numbers for
// the threshold helpers.
template <class Model>
void exercise(const char* references, const char* specification, const std::vector<std::string>& texts)
{
    ModelInfo info(fuzzing::sandbox().dd.get());
    // If the references cannot be set, the model is skipped without a sign, so an input may
    // exercise fewer groups than are listed below.
    if (!info.setReferences(references, false, false))
        return;
    Model model(info, specification);
    model.prepare(true);
    for (const std::string& text : texts) {
        model.applyValueString(text.c_str());
        (void)model.getValueString();
        (void)model.checkRules();
        (void)model.printText();
        (void)model.isAvailable();
    }
    // Both flag values are tried after the texts, with a read between them, so the state after the
    // first write is looked at before the second changes it.
    model.writeDefaultValues(true);
    (void)model.getValueString();
    model.writeDefaultValues(false);
}

void arithmetic(const std::string& text)
{
    // strtod stops at the first character that does not fit, so "12.5|3" gives 12.5 and a text
    // without a number gives 0. It also accepts "inf" and "nan".
    const double a = std::strtod(text.c_str(), nullptr);
    // Without a '|' find returns npos, and adding 1 wraps to 0, so the whole text is parsed again
    // and b equals a. A text ending in '|' gives 0.
    const double b = std::strtod(text.substr(text.find('|') + 1).c_str(), nullptr);
    (void)monitorThreshold::fromPercent(a, b);
    (void)monitorThreshold::toPercent(a, b);
    // Converting a double outside the range of int is undefined, so b is first reduced to between
    // -400 and 400, keeping its sign: 1234.5 becomes 34.5 and then 34. Infinity and NaN become 0.
    const int exponent = std::isfinite(b) ? static_cast<int>(std::fmod(b, 400.0)) : 0;
    (void)monitorThreshold::toScaled(a, exponent, true);
    (void)monitorThreshold::fromScaled(a, exponent);
    (void)UnbalanceMonitorModel::formatHalfStep(static_cast<float>(a));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Has to come before the first exercise call, which takes its meter from the sandbox.
    const std::vector<std::string> texts = fuzzing::takeMeter(data, size, "CFG01.UserConfiguration.0");

    const char* const missing = "IMC83!IMC84!IMC85!IVG01!CFG01!CFG01.NominalVoltage.0";
    exercise<MissingCurrentModel>(missing, "TITLE=Missing Current|IDSTRING=1", texts);
    exercise<MissingVoltageModel>(missing, "TITLE=Missing Voltage|TYPE=ABT", texts);
    exercise<MissingVoltageModel>(missing, "TITLE=Missing Voltage", texts);
    exercise<CurrentMonitorQJModel>("IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0!CFG01.NominalVoltage.0!"
                                    "IVG01.PostPointDigits.0",
                                    "TITLE=Current|TYPE=UNBALANCED", texts);
    const char* const voltage =
        "IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!DEL01!DEL02!DEL03!EVL01!PRV01!IVG01!CFG01.NominalVoltage.0";
    exercise<VoltageMonitorModel>(voltage, "TITLE=Voltage|IDSTRING=1", texts);
    exercise<VoltageMonitorModel>(voltage, "TITLE=Voltage|TYPE=UNBALANCED", texts);
    exercise<VoltageMonitorModelEx>("IMC10!IMC11!IMC12!IMC13!IMC14!IMC15!IMC18!IMC19!IMC21!IMC22!IMC23!IMC40!"
                                    "IMC41!IMC42!DEL01!EVL01!PRV01!CFG01.NominalVoltage.0",
                                    "TITLE=Voltage|IDSTRING=1", texts);
    exercise<CurrentMonitorModel>("IMC01!IMC04!IMC05!IMC06!PRV01", "TITLE=Current|IDSTRING=1", texts);
    exercise<VoltageQualityMonitorModel>("VQM05!VQM06!VQM07!VQM08!VQM09!DEL09", "TITLE=Quality", texts);
    exercise<UnbalanceMonitorModel>("IMC40!IMC41!IMC42", "TITLE=Unbalance", texts);
    // Does not depend on the models, so it runs even if all of them were skipped.
    for (const std::string& text : texts)
        arithmetic(text);
    return 0;
}
