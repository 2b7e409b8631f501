// Value texts applied to the display, primary-value, correction, losses and
// starting-load models over the catalogue meter. The input's first line is
// the type designation, the second the firmware version, the third the user
// configuration, the fourth up to eight numbers given to the meter parts the
// models read (digits, scalers, ratios, losses constants); each further line
// is given to every model as a value text, and every text, range and check
// is read back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/fuzz/CatalogueSandbox.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"

namespace {

struct Node {
    const char* kind;
    const char* references;
    const char* specification;
};
const Node kNodes[] = {
    {"CustomerMagnitudeAdjustment", "CMA01!CAL01", "TITLE=Adjustment"},
    {"CTVTErrorCorrection", "CTV01!CAL01", "TITLE=Correction"},
    {"LossesRes", "MMS02!PRV01", "TITLE=Losses"},
    {"Losses", "MMS02!PRV01", "TITLE=Losses"},
    {"StartingLoad", "PRV02", "TITLE=Start"},
    {"DisplayResolution",
     "ERC01.PrePointCumNormalMode.0!ERC01.PostPointCumNormalMode.0!ERC01.Scaler.0!ERC01.ScaleFactor.0!"
     "ERC01.DisplayScaler.0",
     "TITLE=Resolution"},
    {"BigDisplayResolution", "ERC03!PRV01!DRC01", "TITLE=Big"},
    {"DisplayListPlyma", "DPL08!MUR01!MUR02!MUR03!MUR04", "TITLE=Display"},
    {"DisplayList", "DPL01!LDP01", "TITLE=List|TYPE=MENU"},
    {"DisplayList", "DPL02", "TITLE=List|TYPE=INSTALL|ELEMENTS=IVV,IVC,END,GDO"},
    {"DisplayFormat", "IVG03!PRV01!IVG03.PrePointDigits.0!IVG03.PostPointDigits.0",
     "TITLE=Format|TYPE=DEMAND_RUNNING|SCALER=FULL"},
    {"DisplayFormat", "IVG02!PRV01!IVG02.PrePointDigits.0!IVG02.PostPointDigits.0",
     "TITLE=Format|TYPE=DEMAND_CUMULATIVE|SCALER=SCALE_FACTOR"},
    {"PrimaryValuesQJ", "PRV03!CFG01!IVG02!IVG04!IVG07!IVG08!IMC83!IMC11", "TITLE=Primary values"},
    {"PrimaryValues", "PRV01!CFG01!IVG04!IVG07!IVG08", "TITLE=Primary values"},
    {"DisplayFormat", "IVG04!PRV01!IVG07!IVG04.PrePointDigits.0!IVG04.PostPointDigits.0",
     "TITLE=Format|TYPE=LTHD_CALIB|SCALER=FULL"},
};

const char* const kMeterParts[] = {
    "IVG03.PrePointPmax.0",  "IVG02.PostPointPmax.0", "PRV01.MeasurementScaler.0", "IVG03.ScaleFactor.0",
    "PRV01.VoltageRatio.0",  "PRV01.CurrentRatio.0",  "PRV01.MaximumCurrent.0",    "CFG01.NominalVoltage.0",
};

// The format's range questions on top of what every model is asked.
void askFormat(DisplayFormatModel& format, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        format.setValueString(text.c_str());
        int low = 0, high = 0;
        format.getDigitRange(low, high);
        format.getFractionDigitRange(low, high);
        CString allowed;
        bool fixed = false;
        format.getAllowedScalerTexts(allowed, fixed);
        (void)format.getDisplayUnitText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> texts = fuzzing::takeMeter(data, size, "CFG01.UserConfiguration.0");
    fuzzing::Sandbox& s = fuzzing::sandbox();
    if (!texts.empty()) {
        std::istringstream values(texts.front());
        texts.erase(texts.begin());
        std::string value;
        for (const char* path : kMeterParts) {
            if (!(values >> value))
                break;
            s.setNumber(path, stringToInt64(value.c_str()));
        }
        s.dd->refreshHelper();
    }

    for (const Node& node : kNodes) {
        ModelInfo info(s.dd.get());
        info.setReferences(node.references, false, false);
        const std::unique_ptr<Res2ndGenModel> model(
            createSecondGenModel(node.kind, info, node.specification, nullptr));
        if (!model)
            continue;
        fuzzing::exercise(*model, texts);
        if (auto* format = dynamic_cast<DisplayFormatModel*>(model.get()))
            askFormat(*format, texts);
    }
    return 0;
}
