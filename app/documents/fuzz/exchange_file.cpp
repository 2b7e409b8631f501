// Any bytes imported as an exchange file, as a description file and as a
// mask file: the header and each section read, the models taken out, the
// masks and the description read. Every section's
// check value is first made to match, so that mutated sections are read
// beyond the check. No database is installed (nothing is stored) and every
// question is answered no.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/documents/ImportDD_Visitor.h"
#include "app/sessions/fuzz/FuzzFolder.h"
#include "base/CAppRegistry.h"
#include "base/GeneralFileInfo.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "ui/Services.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewModelMaskInfo.h"

namespace {

namespace fs = std::filesystem;

const char* const kCatalogue[] = {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo", "Param21.rul"};

void copyCatalogue(const std::string& data)
{
    for (const char* name : kCatalogue)
        fs::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name, data + name,
                      fs::copy_options::overwrite_existing);
}

// The data folder with the catalogue's models, which a description of the
// catalogue meter is read with.
const std::string& dataFolder()
{
    static const std::string& folder = *new std::string([] {
        const std::string data = fuzzing::fuzzRoot() + "/models/";
        fs::create_directories(data);
        copyCatalogue(data);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        CAppRegistry().writeString("Path", "DataPath", data.c_str());
        CAppRegistry().writeString("ZuraViv", "ViewModelPath", data.c_str());
        CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", data.c_str());
        ui::setMessageBoxSink([](const ui::MessageBoxRequest&) { return int(ui::IDNO); });
        ui::setFileDialogSink([](const ui::FileDialogRequest&) { return ui::FileDialogResult{}; });
        return data;
    }());
    return folder;
}

// Writes after each section's end marker the check value of what stands
// before it, as the exporter would have.
void setCheckValues(GeneralFileInfo& info, const std::string& path)
{
    std::string bytes;
    for (int n = 0; n < 16; ++n) {
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        info.setFileName(CString(path.c_str()));
        if (!info.openSection(n) || info.getInputStream() == nullptr)
            break;
        std::istream& in = *info.getInputStream();
        in.clear();
        in.seekg(info.getHeaderOffset());
        bool atEnd = false;
        bool endFound = false;
        const WORD crc = info.computeCheckValue(atEnd, endFound);
        in.clear();
        const std::streamoff after = in.tellg();
        info.close();
        if (!endFound || after < 0 || static_cast<std::size_t>(after) > bytes.size())
            break;
        std::size_t from = static_cast<std::size_t>(after);
        while (from < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[from])))
            ++from;
        std::size_t to = from;
        while (to < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[to])))
            ++to;
        char check[8];
        std::snprintf(check, sizeof check, "0x%04X", static_cast<unsigned>(crc));
        bytes.replace(from, to - from, from == to ? std::string(" ") + check : std::string(check));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    info.close();
    info.resetError();
}

// The catalogue's files as the caches read them.
std::string catalogueStamp()
{
    std::string stamp;
    std::error_code ignored;
    for (const char* name : kCatalogue) {
        const fs::path file = dataFolder() + name;
        stamp += std::to_string(fs::file_size(file, ignored)) + ":"
            + std::to_string(fs::last_write_time(file, ignored).time_since_epoch().count()) + ";";
    }
    return stamp;
}

// What an import left behind goes, so that every input meets the same
// folders and caches. The catalogue's models stay cached while no import
// changed what they are read from: reading them again is most of an
// input's time.
void cleanUp()
{
    static std::string& unchanged = *new std::string(catalogueStamp());
    const std::set<std::string> kept(std::begin(kCatalogue), std::end(kCatalogue));
    bool changed = false;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(dataFolder(), ignored))
        if (!kept.count(e.path().filename().string())) {
            fs::remove_all(e.path(), ignored);
            changed = true;
        }
    if (catalogueStamp() != unchanged) {
        copyCatalogue(dataFolder());
        unchanged = catalogueStamp();
        changed = true;
    }
    if (!changed)
        return;
    GenericViewStreamCreate::destroyInstance();
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
    MorivaDescrManager::destroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dataFolder();
    const std::string path = fuzzing::fuzzRoot() + "/input.ddx";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        DeviceDescInfo description;
        ViewModelMaskInfo masks;
        ViewModelInfo tree;
        LogicalFileInfo model;
        MorivaFileInfo types;
        for (GeneralFileInfo* info : std::initializer_list<GeneralFileInfo*>{&description, &masks, &tree, &model, &types})
            setCheckValues(*info, path);
    }
    {
        ImportDDXVisitor exchange(CString(path.c_str()));
        exchange.visit();
    }
    {
        // Without a database the exchange import stops at its first mask;
        // the description file's import reads the description whole.
        ImportDDDVisitor description(CString(path.c_str()));
        description.visit();
    }
    {
        ImportTTMVisitor mask(CString(path.c_str()));
        mask.visit();
    }
    cleanUp();
    return 0;
}
