// Value texts applied to the port, unit-port, identification-number,
// GPRS/CSD, terminal, password-inhibition and formatted-command models over
// the catalogue meter. The input's first line is the type designation, the
// second the firmware version, the third the unit's hardware id and the
// fourth its configuration id; each further line is given to every model as
// a value text, and every text is read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"

namespace {

namespace fs = std::filesystem;

// The catalogue meter in a folder of its own, for the whole run.
struct Sandbox {
    Sandbox()
    {
        root = fs::temp_directory_path() / ("quorla_com_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        platform::setFolderRootForTesting(root.string());
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models" / name, root / "data" / name);
        CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
        dd = std::make_unique<DeviceDescription>();
        dd->createFromLogicalModel("Param21", false);
        // The list elements the models bind.
        for (const char* path : {"IEC02.Num.0.4", "IEC03.Num.0.4", "CST01.Num.0.3", "TFN01.Num.0.0"})
            setNumber(path, 0);
    }
    ~Sandbox()
    {
        dd.reset();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void setText(const char* path, const std::string& value)
    {
        if (auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path)))
            part->setValue(value.c_str());
    }
    void setNumber(const char* path, std::int64_t value)
    {
        if (auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path)))
            part->setValue64(value);
    }

    fs::path root;
    std::unique_ptr<DeviceDescription> dd;
};

Sandbox& sandbox()
{
    static Sandbox instance;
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
        (void)model.getLabelText();
        (void)model.checkRules();
        (void)model.evaluateAvailable();
        model.prepare(false);
    }
}

template <class Model>
void run(const char* references, const char* specification, const std::vector<std::string>& texts)
{
    ModelInfo info(sandbox().dd.get());
    info.setReferences(references, false, false);
    Model model(info, specification);
    exercise(model, texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sandbox& s = sandbox();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string designation;
    std::string version;
    std::string hardwareId;
    std::string unit;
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
    s.setNumber("DMM01.ArticleDefinition.0", 1);
    s.dd->refreshHelper();

    for (const char* type : {"OPTICAL,AUTO", "ELECTRICAL", "INTEGRATED,IEC", "AUX,NOAUTO", "OPTICAL,STOM"}) {
        const std::string specification = std::string("TITLE=Port|TYPE=") + type;
        run<CommunicationSetupModel>("IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD01!CST01", specification.c_str(),
                                     texts);
        run<CommunicationSetupModel>("IEC03.Protocol.0!IEC03!IEC01!IEC02!HDL03!CST02", specification.c_str(), texts);
    }
    run<CommunicationSetupCUModel>("CST01.InternalProtocol.0!CST01!MCD01", "TITLE=Port 1", texts);
    run<CommunicationSetupCUModel>("CST02.InternalProtocol.0!CST02", "TITLE=Port 2", texts);
    for (const char* type : {"ID1", "ID2_T", "HDLC", "DLMS_CU", "IEC", "DLT"})
        run<IDFormatModel>("IDN04!IDC01", (std::string("TITLE=Number|TYPE=") + type).c_str(), texts);
    run<IDFormatModel>("IDN04.IDContent.0!IDN04.OctetValue.0!IDN04.StartNumber.0!IDN04.NumberIncrement.0!"
                       "IDN05.OctetValue.0!IDN05.StartNumber.0!IDN05.NumberIncrement.0",
                       "TITLE=Owner|TYPE=OWNER", texts);
    run<GprsCsdSwitchingModel>("CFG02.Modemtype.0!GCS01", "TITLE=GPRS/CSD", texts);
    run<TerminalFunctionalityModel>("TFN01", "TITLE=Terminal", texts);
    run<PassWordInhibitionModel>("PWI01", "TITLE=Password Inhibition", texts);
    run<FormatedCommandModel>("FCP01", "TITLE=Formatted Commands", texts);
    return 0;
}
