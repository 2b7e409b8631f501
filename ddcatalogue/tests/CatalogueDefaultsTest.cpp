/*
 * Generates the catalogue's files anew in a scratch folder and compares them byte for byte with
 * the stored ones, then checks that a bad source is reported. The fixture gives each test its own
 * folder root and settings, UTC as local time and empty model caches, and puts the process-wide
 * state back afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/CAppRegistry.h"
#include "base/GeneralFileInfo.h"
#include "ddcatalogue/CatalogueDefaults.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

const std::string kRoot = QUORLA_SOURCE_DIR;
// Built from kRoot during static initialisation, which runs in order of definition, so it must
// stay below it.
const std::string kCatalogue = kRoot + "/testdata/models";

// A file that cannot be opened reads as an empty string, with no error.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Settings of the test's own point at the catalogue; local time is UTC.
class CatalogueDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array.
        char templ[] = "/tmp/ddcatalogueXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        platform::setFolderRootForTesting(m_root + "/root");
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", (kCatalogue + "/").c_str()));
        const char* zone = ::getenv("TZ");
        m_zone = zone != nullptr ? zone : "";
        // Kept apart from the text, since a TZ that is set but empty must be restored as empty and
        // not removed.
        m_hadZone = zone != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The caches are static and outlive a test; emptied here, they cannot hand over models
        // loaded under earlier settings.
        resetCaches();
    }
    void TearDown() override
    {
        resetCaches();
        if (m_hadZone)
            ::setenv("TZ", m_zone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        fs::remove_all(m_root);
    }
    static void resetCaches()
    {
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
    }
    std::string scratch(const char* name) const { return m_root + "/" + name; }

private:
    std::string m_root;
    std::string m_zone;
    bool m_hadZone = false;
};

TEST_F(CatalogueDefaultsTest, FilesAreWhatTheWritersMakeOfTheSource)
{
    const std::string out = scratch("generated");
    // writeDefaults does not create its target folder itself.
    fs::create_directories(out);
    std::string error;
    ASSERT_TRUE(ddcatalogue::writeDefaults(kRoot + "/ddcatalogue/source", out, error)) << error;
    // Compared inside EXPECT_TRUE, so a mismatch prints the short hint and not two whole files.
    for (const char* name : {ddcatalogue::kVersion2File, ddcatalogue::kVersion3File, ddcatalogue::kIdStringFile})
        EXPECT_TRUE(bytesOf(out + "/" + name) == bytesOf(kCatalogue + "/" + name))
            << name << " is stale: run quorla_ddcatalogue";

    const struct {
        const char* name;
        const char* format;
    } files[] = {
        {ddcatalogue::kVersion2File, DD_DefValueFileInfo::kFormatName},
        {ddcatalogue::kVersion3File, DD_DefValueFileInfo_V_3_0::kFormatName},
        {ddcatalogue::kIdStringFile, ddcatalogue::kIdStringFormat},
    };
    // Opens the stored files, not the generated ones; each gets its format name before it is
    // opened.
    for (const auto& f : files) {
        GeneralFileInfo file((kCatalogue + "/" + f.name).c_str());
        file.setFormatName(f.format);
        ASSERT_TRUE(file.openForReadingDefault()) << f.name;
        EXPECT_TRUE(file.verifyCheckValue()) << f.name;
    }
}

TEST_F(CatalogueDefaultsTest, AValueThatSetsNothingIsReported)
{
    const std::string source = scratch("bad.values");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. The first pair is meant to be accepted and the second refused.
    std::ofstream(source) << "CFG01.SoftwareVersion.0 \"P05\"\nCFG01.NoSuchPart.0 1\n";
    DeviceDescription description;
    std::string error;
    EXPECT_FALSE(ddcatalogue::buildDescription(source, description, error));
    // Searched for and not compared whole, because the message starts with the path of the scratch
    // file.
    EXPECT_NE(error.find("CFG01.NoSuchPart.0 1 sets nothing"), std::string::npos) << error;
    // A source that cannot be opened fails before the description is touched, so the partly filled
    // one can be passed again.
    EXPECT_FALSE(ddcatalogue::buildDescription(scratch("none.values"), description, error));
}

} // namespace
