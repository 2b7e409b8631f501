// Value texts applied to the configuration models of the Tav, Belmora,
// Plyma and communication-unit families over the catalogue meter. The
// input's first line is the type designation, the second the firmware
// version, the third the unit's configuration id; each further line is
// given to every model as a value text, and every text is read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/fuzz/CatalogueSandbox.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"

namespace {

using fuzzing::exercise;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Sandbox& s = fuzzing::sandbox();
    const std::vector<std::string> texts = fuzzing::takeMeter(data, size, "CFG02.ConfigurationId.0");

    ModelInfo meter(s.dd.get());
    meter.setReferences("CFG01!PRV01!DMM01!MMS01!CLK01!LDP01!LDP03", false, false);
    {
        ConfigurationTAVModel tav(meter, "TITLE=Configuration", s.tree.get());
        s.tree->setConfigurationModel(&tav);
        exercise(tav, texts);
        s.tree->setConfigurationModel(nullptr);
    }
    {
        ConfigurationBelmoraModel belmora(meter, "TITLE=Configuration", s.tree.get());
        exercise(belmora, texts);
    }
    {
        ConfigurationPlymaModel plyma(meter, "TITLE=Configuration", s.tree.get());
        exercise(plyma, texts);
    }
    ModelInfo unitInfo(s.dd.get());
    unitInfo.setReferences("CFG02!CST02", false, false);
    ConfigurationCUModel cu(unitInfo, "TITLE=Communication unit", s.tree.get());
    exercise(cu, texts);
    return 0;
}
