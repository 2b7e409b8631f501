// Value texts applied to the port, unit-port, identification-number,
// GPRS/CSD, terminal, password-inhibition and formatted-command models over
// the catalogue meter. The input's first line is the type designation, the
// second the firmware version, the third the unit's hardware id and the
// fourth its configuration id; each further line is given to every model as
// a value text, and every text is read back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/fuzz/CatalogueSandbox.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"

namespace {

// The list elements the models bind, once for the run.
fuzzing::Sandbox& sandbox()
{
    // The lambda runs only on the first call, so these four numbers are zeroed once and not again
    // for later inputs. A path that finds no numeric part is skipped, because dynamic_cast of a
    // null pointer gives null.
    static fuzzing::Sandbox& s = []() -> fuzzing::Sandbox& {
        fuzzing::Sandbox& created = fuzzing::sandbox();
        for (const char* path : {"IEC02.Num.0.4", "IEC03.Num.0.4", "CST01.Num.0.3", "TFN01.Num.0.0"})
            if (auto* part = dynamic_cast<MorivaNumValue*>(created.dd->findPart(path)))
                part->setValue64(0);
        return created;
    }();
    return s;
}

// Makes a new model for every call, but over the shared description, so values one run writes are
// there for the next. The info is declared before the model and therefore outlives it. The result
// of setReferences is not consulted: the model is built and exercised even when references do not
// resolve.
template <class Model>
void run(const char* references, const char* specification, const std::vector<std::string>& texts)
{
    ModelInfo info(sandbox().dd.get());
    info.setReferences(references, false, false);
    Model model(info, specification);
    fuzzing::exercise(model, texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Sandbox& s = sandbox();
    std::string designation;
    std::string version;
    std::string hardwareId;
    std::string unit;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Four lines are split off here instead of the three that takeMeter takes, and the third is
    // turned into a number before it is stored. Lines that are absent become empty strings.
    std::getline(in, designation);
    std::getline(in, version);
    std::getline(in, hardwareId);
    std::getline(in, unit);
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line) && texts.size() < 16;)
        texts.push_back(line);
    s.setText("CFG01.MeterConfiguration.0", designation);
    s.setText("CFG01.SoftwareVersion.0", version);
    s.setNumber("CFG02.HardwareId.0", stringToInt(hardwareId.c_str()));
    s.setText("CFG02.ConfigurationId.0", unit);
    // Set to 1 for every input, whatever its bytes, so a value left by an earlier run does not
    // carry over.
    s.setNumber("DMM01.ArticleDefinition.0", 1);
    // Follows all five writes and precedes the first model, so the helper is refreshed from the
    // complete identity.
    s.dd->refreshHelper();

    // Five types over two reference lists make ten runs. The comma is part of the TYPE value,
    // while the bar separates items, as in "TITLE=Port|TYPE=AUX,NOAUTO".
    for (const char* type : {"OPTICAL,AUTO", "ELECTRICAL", "INTEGRATED,IEC", "AUX,NOAUTO", "OPTICAL,STOM"}) {
        const std::string specification = std::string("TITLE=Port|TYPE=") + type;
        run<CommunicationSetupModel>("IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD03!CST01", specification.c_str(),
                                     texts);
        run<CommunicationSetupModel>("IEC03.Protocol.0!IEC03!IEC01!IEC02!HDL03!CST02", specification.c_str(), texts);
    }
    run<CommunicationSetupCUModel>("CST01.InternalProtocol.0!CST01!MCD03", "TITLE=Port 1", texts);
    run<CommunicationSetupCUModel>("CST02.InternalProtocol.0!CST02", "TITLE=Port 2", texts);
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // throughout run.
    for (const char* type : {"ID1", "ID2_T", "HDLC", "DLMS_CU", "IEC", "DLT"})
        run<IDFormatModel>("IDN04!IDC01", (std::string("TITLE=Number|TYPE=") + type).c_str(), texts);
    // The adjacent literals join into one list of seven references; the "!" closing the first
    // literal keeps the fourth and fifth apart.
    run<IDFormatModel>("IDN04.IDContent.0!IDN04.OctetValue.0!IDN04.StartNumber.0!IDN04.NumberIncrement.0!"
                       "IDN05.OctetValue.0!IDN05.StartNumber.0!IDN05.NumberIncrement.0",
                       "TITLE=Owner|TYPE=OWNER", texts);
    run<GprsCsdSwitchingModel>("CFG02.Modemtype.0!GCS01", "TITLE=GPRS/CSD", texts);
    run<TerminalFunctionalityModel>("TFN01", "TITLE=Terminal", texts);
    run<PassWordInhibitionModel>("PWI01", "TITLE=Password Inhibition", texts);
    run<FormatedCommandModel>("FCP01", "TITLE=Formatted Commands", texts);
    return 0;
}
