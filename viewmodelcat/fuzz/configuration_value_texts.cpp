// Value texts applied to the configuration models of the Tav, Belmora,
// Plyma and communication-unit families over the catalogue meter. The
// input's first line is the type designation, the second the firmware
// version, the third the unit's configuration id; each further line is
// given to every model as a value text, and every text is read back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "viewmodelcat/fuzz/CatalogueFuzzMeter.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"

namespace {

CatalogueFuzzMeter& sandbox()
{
    static CatalogueFuzzMeter instance("quorla_cfg_fuzz_");
    return instance;
}

void exercise(Res2ndGenModel& model, const std::vector<std::string>& texts)
{
    model.prepare(true);
    for (const std::string& text : texts) {
        model.setValueString(text.c_str());
        (void)model.getValueString();
        (void)model.printText();
        (void)model.getOneLineText();
        (void)model.checkRules();
        model.prepare(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CatalogueFuzzMeter& s = sandbox();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string designation;
    std::string version;
    std::string unit;
    std::getline(in, designation);
    std::getline(in, version);
    std::getline(in, unit);
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line) && texts.size() < 16;)
        texts.push_back(line);
    s.setText("CFG01.MeterConfiguration.0", designation);
    s.setText("CFG01.SoftwareVersion.0", version);
    s.setText("CFG02.ConfigurationId.0", unit);
    s.dd->refreshHelper();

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
