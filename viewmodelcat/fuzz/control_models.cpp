// Builds the terminal, external input, control matrix, signal reference,
// active control sources and terminal test mode models over a fresh
// catalogue meter and gives each the input's value texts.
//
// Input lines: the meter's identity ("designation|version|user
// configuration"), then specification items added to every model's own
// (a later TYPE, COLUMN or DEFAULT wins), then value texts, one a line.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"

namespace {

// Stays empty until the folder exists, which is how removeRoot knows whether there is anything to
// delete.
std::string g_root;

void removeRoot()
{
    if (!g_root.empty())
        std::filesystem::remove_all(g_root);
}

// A settings store and a copy of the catalogue of the fuzzer's own, once.
bool setUpCatalogue()
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/quorla-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return false;
    g_root = folder;
    // g_root is constructed before this registration, so at exit the handler runs before the
    // string is destroyed.
    std::atexit(removeRoot);
    platform::setFolderRootForTesting(g_root);
    CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    const std::string data = g_root + "/data";
    std::filesystem::create_directories(data);
    for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name, data + "/" + name);
    // A false result here stops the whole run from doing any work, since the caller keeps it in a
    // static and returns early for each input.
    return CAppRegistry().writeString("Path", "DataPath", data.c_str());
}

// Does nothing when the path finds no part or the part holds no text.
void setText(DeviceDescription& dd, const char* path, const CString& text)
{
    if (auto* part = dynamic_cast<MorivaVisibleString*>(dd.findPart(path)))
        part->setValue(text);
}

// The info ends with this call while the model lives on, so a Model used here must take what it
// needs from it during construction. The description is only pointed to and must outlive the
// model.
template <class Model>
std::unique_ptr<Model> make(DeviceDescription& dd, const char* references, const CString& specification)
{
    ModelInfo info(&dd);
    info.setReferences(references, false, false);
    return std::make_unique<Model>(info, specification);
}

// Applies the texts one after another to the same model, so later ones build on earlier state.
// Defaults are written last, over whatever the texts left, and the closing prepare(true) makes the
// model work from them. This part runs even without texts.
void exercise(Res2ndGenModel& model, const std::vector<CString>& texts)
{
    model.prepare(true);
    for (const CString& text : texts) {
        model.setValueString(text);
        (void)model.getValueString();
        (void)model.checkRules();
        (void)model.isValid();
        (void)model.printText();
        (void)model.getOneLineText();
        (void)model.getCaptionText();
        (void)model.isAvailable();
    }
    model.writeDefaults();
    model.writeDefaultsSoft();
    model.prepare(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUpCatalogue();
    if (!ready)
        return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::getline(in, line);
    // Fields are taken by position: "M|V" has two, so the user configuration is written as empty
    // text.
    const std::vector<CString> identity = splitKeepingEmpty(CString(line.c_str()), '|');
    std::getline(in, line);
    const CString extra(line.c_str());
    std::vector<CString> texts;
    // Reading stops after sixteen texts, which bounds the work for one input.
    while (std::getline(in, line) && texts.size() < 16)
        texts.emplace_back(line.c_str());

    // A new description per input keeps values from leaking into the next one. It is declared
    // before the models, so they are destroyed first.
    DeviceDescription dd;
    if (!dd.createFromLogicalModel("Param21", false))
        return 0;
    setText(dd, "CFG01.MeterConfiguration.0", identity.empty() ? CString() : identity[0]);
    setText(dd, "CFG01.SoftwareVersion.0", identity.size() > 1 ? identity[1] : CString());
    setText(dd, "CFG01.UserConfiguration.0", identity.size() > 2 ? identity[2] : CString());
    dd.refreshHelper();

    // The order matters: places 0 to 3 must be the terminal models and place 4 the external input,
    // because the casts further down rely on these positions. New models belong at the end.
    std::vector<std::unique_ptr<Res2ndGenModel>> models;
    // The input's items follow the fixed ones: an extra of "TYPE=X" gives
    // "TITLE=Terminal|TYPE=T1-8|TYPE=X".
    for (const char* terminal : {"TRM22", "TRM25!POP04!SOT04!SIT04!SIS05!TOP01", "TRM07", "TRM21!POP07!SOT07"})
        models.push_back(make<TerminalModel>(dd, terminal, "TITLE=Terminal|TYPE=T1-8|" + extra));
    models.push_back(make<ExternalInputModel>(dd, "MQE09!ERT09!ERC01!MQE10", "TITLE=S0 Input|" + extra));
    models.push_back(make<ControlMatrixModel>(dd, "CTS02.Matrix.0!CTS02.Mode.0", "TITLE=Signal|TYPE=OR|" + extra));
    models.push_back(make<RefEnumModel>(dd, "ARW03.ControlSignalStatic.0", "TITLE=Static|" + extra));
    models.push_back(make<RefEnumModel>(dd, "ARW03.ControlSignalFlash.0", "TITLE=Flash|" + extra));
    models.push_back(make<ActiveControlSourcesModel>(dd, "ACS01.ActiveControlSource.0", "TITLE=Sources|" + extra));
    models.push_back(make<TerminalTestModeConfigModel>(dd, "TTM01", "TITLE=Test Mode|" + extra));
    // All models work on the same description, so each one sees the values its predecessors wrote,
    // defaults included.
    for (const auto& model : models)
        exercise(*model, texts);

    // The operations the terminal editors call.
    for (size_t i = 0; i < 4; ++i) {
        // Unchecked cast, valid only while the first four models are terminals. The pulse
        // frequency passed below grows with the number of texts, from 0 with none to 1608 with
        // sixteen.
        auto& terminal = static_cast<TerminalModel&>(*models[i]);
        (void)terminal.computePulseConstant();
        (void)terminal.computePulseConstantReal();
        (void)terminal.getPulseFrequency(static_cast<float>(texts.size()) * 100.5f);
        (void)terminal.getMaxPulseFrequency();
        (void)terminal.getContactQuantity();
        (void)terminal.isInputSignalUnique();
        (void)terminal.supportsActivationDelay();
        for (const CString& text : texts) {
            (void)terminal.getTerminalKind(text);
            // Each text goes to the output side and then to the input side, with no preparation
            // between.
            terminal.applyOutputChildText(text);
            terminal.applyInputChildText(text);
        }
    }
    // Unchecked as well: index 4 is the model pushed right after the four terminals.
    auto& input = static_cast<ExternalInputModel&>(*models[4]);
    (void)input.getMinimumPulseConstant();
    for (const CString& text : texts)
        (void)input.isEnergyInput(text);
    return 0;
}
