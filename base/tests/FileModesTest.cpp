// The writers of this library keep the one rule of file modes: what can
// hold a description's data or a secret is the owner's alone, and only a
// file to share is readable by others. Each writes over a file that an
// earlier version left readable to others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "base/ExportFile.h"
#include "base/GeneralFileInfo.h"
#include "base/XMLHelper.h"
#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;

bool writeDataFile(const std::string& path, bool ownerOnly)
{
    GeneralFileInfo file(path.c_str());
    file.setFormatName("PLMN_Name_V_1_0");
    file.setOwnerOnly(ownerOnly);
    if (!file.openForWritingChecked(false))
        return false;
    file.writeToken("value");
    return file.close();
}

TEST(FileModesTest, EachWriterGivesTheModeOfWhatItHolds)
{
    const fs::path dir = fs::temp_directory_path() / ("quorla-filemodes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* writer;
        const char* holds;
        std::function<bool(const std::string&)> write;
        fs::perms mode;
    } writers[] = {
        {"writeExportFile", "a view's or a document's export",
         [](const std::string& path) {
             CString error;
             return writeExportFile(path, "exported", error);
         },
         fs::perms(0600)},
        {"XMLHelper::saveToFile", "an XML document of the meter's (a tariff calendar)",
         [](const std::string& path) {
             XmlDocument document;
             return XMLHelper::loadFromText(document, "<TOU/>") == XMLHelper::XML_OK &&
                    XMLHelper::saveToFile(document, path.c_str()) == XMLHelper::XML_OK;
         },
         fs::perms(0600)},
        {"GeneralFileInfo", "a data file: a description, its models, default values",
         [](const std::string& path) { return writeDataFile(path, true); }, fs::perms(0600)},
        {"GeneralFileInfo to share", "a view mask's export: no value",
         [](const std::string& path) { return writeDataFile(path, false); }, fs::perms(0644)},
        {"TextFileWriter", "whatever its caller writes, unless told otherwise",
         [](const std::string& path) {
             platform::TextFileWriter file;
             return file.open(path.c_str(), platform::TextFileWriter::Mode::Replace) && file.write("text") &&
                    file.close();
         },
         fs::perms(0600)},
    };
    for (const auto& w : writers) {
        const std::string path = (dir / "file").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "earlier";
        fs::permissions(path, fs::perms(0644));
        ASSERT_TRUE(w.write(path)) << w.writer;
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, w.mode) << w.writer << ": " << w.holds;
    }
    fs::remove_all(dir);
}

} // namespace
