// Value texts applied to the measured-quantity and register models over the
// catalogue meter. The input's first line is the type designation, the
// second the firmware version, the third the user configuration; each
// further line is given to every model as a value text, and every text is
// read back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/fuzz/CatalogueSandbox.h"

namespace {

struct Node {
    const char* kind;
    const char* references;
    const char* specification;
};

constexpr Node kNodes[] = {
    {"MeasuredQuantity", "MQT01!ERT01!CAD01!LAD01!PFC01.PFEnergyDirection.0", "TITLE=Q|TYPE=POWERFACTORACTIVE"},
    {"MeasuredQuantityTAV", "MQT02!ERT02!CAD02!LAD02!IMC55!CHR02!PFC01", "TITLE=Q|TYPE=OLA"},
    {"MeasuredQuantitySummation", "MQT05!ERT15!CAD02!LAD02", "TITLE=Q"},
    {"MeasuredQuantityQJ", "MQT03!ERT16!CAD01!LAD01!MMS01", "TITLE=Q|TYPE=+R|LINK=MQT05,MQT06"},
    {"MeasuredQuantityOKA", "MQT01!MQT02!ERT01!CAD01", "TITLE=Q"},
    {"MeasuredQuantityLedOKAModel", "MQT09!MQT01!MQT02", "TITLE=LED"},
    {"EnergyRegister", "ERG07!ERC01!PFC01", "TITLE=R|TYPE=+AT2,POWERFACTOR_MQT01_MQT02|MEASURED=MQT01,MQT02"},
    {"DemandRegister", "MDR01!CDR01", "TITLE=D|MEASURED=MQT01,MQT02"},
    {"CoincidentalDemandRegister", "CDM01!CCM01", "TITLE=C|MEASURED=MQT01|ELEMENTS=MDR01"},
    {"EnergyPulseCountRegister", "EPC01", "TITLE=P|MEASURED=MQT05,MQT06"},
    {"RegisterValue", "CAD01!ITP02", "TITLE=V|TYPE=5"},
    {"RegisterModel", "MCD02.DynamicName.0!MCD02.CurrentValue.0!PRV01.MeasurementScaler.0!MCD02.Unit.0!"
                      "MCD02.IdString.0!MCD02.PrepointDigits.0!MCD02.PostpointDigits.0",
     "TITLE=M|SCALER=MEASUREMENT"},
    {"CurrentHour", "OTR02", "TITLE=H|TYPE=TOTAL|MEASURED=MQT01|SIGNALS=CTS01"},
    {"PowerFactorConfig", "PFC01!CFG01", "TITLE=F"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Sandbox& s = fuzzing::sandbox();
    const std::vector<std::string> texts = fuzzing::takeMeter(data, size, "CFG01.UserConfiguration.0");

    for (const Node& node : kNodes) {
        ModelInfo references(s.dd.get());
        references.setReferences(node.references, false, false);
        const std::unique_ptr<Res2ndGenModel> model(
            createSecondGenModel(node.kind, references, node.specification, nullptr));
        if (model)
            fuzzing::exercise(*model, texts);
    }
    return 0;
}
