// Options files: the header and its tool values, loading a communication
// file into a connection profile, and loading any options file into the
// user's settings, with the mends of the reader (values with "=" and quotes,
// LF line ends) and the older format.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/tests/SessionTestSupport.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "platform/tests/NoFile.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

// The file dialog and the message box, scripted.
class ScriptedChooser : public PropertyFileChooser {
public:
    bool chooseFile(const CString& filter, const CString& extension, const CString& proposed, CString& chosen) override
    {
        filters.push_back(filter);
        extensions.push_back(extension);
        proposals.push_back(proposed);
        chosen = answer;
        return !answer.IsEmpty();
    }
    void showError(const CString& text) override { errors.push_back(text); }

    CString answer;
    std::vector<CString> filters, extensions, proposals, errors;
};

class PropertyFileTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        sessiontest::loadStringTable();
    }
    CString path(const char* name) const { return CString((root_ + "/" + name).c_str()); }
    // The file as given; its check value "0x0000" is made the right one
    // unless keepCheck.
    void writeRaw(const char* name, const std::string& content, bool keepCheck = false) const
    {
        const std::string file = root_ + "/" + name;
        std::ofstream(file, std::ios::binary) << content;
        const size_t at = content.rfind("0x0000");
        if (keepCheck || at == std::string::npos)
            return;
        WORD crc = 0;
        {
            PropertyFileInfo info(CString(file.c_str()));
            if (!info.openForReadingDefault())
                return;
            std::istream* in = info.getInputStream();
            in->clear();
            in->seekg(0);
            bool atEnd = false;
            bool endFound = false;
            crc = info.computeCheckValue(atEnd, endFound);
        }
        char check[8];
        std::snprintf(check, sizeof check, "0x%04X", static_cast<unsigned>(crc));
        std::ofstream(file, std::ios::binary) << content.substr(0, at) << check << content.substr(at + 6);
    }
    static std::string readRaw(const CString& file)
    {
        std::ifstream in(file.GetString(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static DWORD number(const char* section, const char* name)
    {
        return CAppRegistry().readNumber(section, name, 0xDEAD);
    }
    static CString text(const char* section, const char* name)
    {
        return CAppRegistry().readString(section, name, "<none>");
    }
};

// A file's head as a writer of the program makes it; lf selects the line end.
std::string head(const char* format, const char* type, const char* end = "\r\n")
{
    return std::string(format) + " " + end + "QorOptions " + end + "QorOptions " + end +
           "Begin_Additional_Declaration " + end + "  PropertyType " + type + " " + end +
           "End_Additional_Declaration " + end;
}

TEST_F(PropertyFileTest, ProfileFileCarriesHeaderAndBodyAndLoadsIntoAProfile)
{
    ConnectionSettings profile(false);
    profile.getHDLCMgmt()->setMaxFrameSize(512);
    profile.getDLMSMgmt()->setPassword("acse-secret");
    profile.addPhone("0123");
    const CString file = path("Field.mcp");
    ASSERT_TRUE(writeProfileFile(file, profile.toRegistryText(false)));

    const std::string content = readRaw(file);
    EXPECT_EQ(content.rfind("Property_Version_V_2_1 \r\n", 0), 0u);
    EXPECT_NE(content.find("PropertyType mcp"), std::string::npos);
    EXPECT_NE(content.find("ToolVersionCreate"), std::string::npos);
    EXPECT_NE(content.find("\"HDLC_MaxFrameSize\"=dword:512\r\n"), std::string::npos);
    EXPECT_NE(content.find("Property_Version_V_2_1_end 0x"), std::string::npos);
    EXPECT_EQ(content.find("acse-secret"), std::string::npos);
    EXPECT_EQ(content.find("\n\n"), std::string::npos) << "every line ends with CR LF";

    // Written again: the first writer's values stay, the second's are added.
    ASSERT_TRUE(writeProfileFile(file, profile.toRegistryText(false)));
    EXPECT_NE(readRaw(file).find("ToolVersionModify"), std::string::npos);
    EXPECT_NE(readRaw(file).find("ToolVersionCreate"), std::string::npos);

    ConnectionSettings loaded(false);
    PropertyFileHandler handler(PropertyFileHandler::COMMUNICATION_FILE, &loaded);
    ASSERT_TRUE(handler.importFile(file));
    ASSERT_NE(handler.getFileInfo(), nullptr);
    CString type;
    EXPECT_TRUE(handler.getFileInfo()->getValue("SerialInterfaceType", type));
    EXPECT_EQ(loaded.getHDLCMgmt()->getMaxFrameSize(), 512);
    EXPECT_EQ(loaded.getDLMSMgmt()->getPassword(), "acse-secret");
    EXPECT_EQ(loaded.getPhoneList(), "0123\n");
    EXPECT_EQ(text("PropertyPages", "OptionsFilePostfix"), "Field");
    EXPECT_EQ(text("PropertyPages", "OptionsFileExt"), "mcp");
}

TEST_F(PropertyFileTest, FilesWithLineFeedsOnlyLoadBothWays)
{
    writeRaw("lf.mcp", head("Property_Version_V_2_1", "mcp", "\n") +
                           "\n[HKEY_CURRENT_USER|HDLC\\Client]\n\"HDLC_MaxFrameSize\"=dword:256\n"
                           "\n[HKEY_CURRENT_USER|Wrapper]\n\"SupportedVersions\"=\"1;2=\\\"x\\\"\"\n"
                           "Property_Version_V_2_1_end 0x0000 \n");
    ConnectionSettings profile(false);
    PropertyFileHandler toProfile(PropertyFileHandler::COMMUNICATION_FILE, &profile);
    ASSERT_TRUE(toProfile.importFile(path("lf.mcp")));
    EXPECT_EQ(profile.getHDLCMgmt()->getMaxFrameSize(), 256);

    PropertyFileHandler toStore(PropertyFileHandler::COMMUNICATION_FILE, nullptr);
    ASSERT_TRUE(toStore.importFile(path("lf.mcp")));
    EXPECT_EQ(number("HDLC\\Client", "HDLC_MaxFrameSize"), 256u);
    EXPECT_EQ(text("Wrapper", "SupportedVersions"), "1;2=\\\"x\\\"");
}

TEST_F(PropertyFileTest, ValueLinesIntoTheUserSettings)
{
    CAppRegistry().writeNumber("Session\\COM9", "Old", 1);
    writeRaw("general.mcp", head("Property_Version_V_2_1", "mcp") +
                                "\"Orphan\"=dword:1\r\n"
                                "\r\n[HKEY_CURRENT_USER|Paths]\r\n"
                                "\"Folder\"=\"C:\\Data:1\"\r\n"
                                "\"Empty\"=\"\"\r\n"
                                "\"Letters\"=dword:zz\r\n"
                                "\"Number\"=dword:42\r\n"
                                "\"Formula\"=\"a=b \"quoted\"\"\r\n"
                                "[Paths]\r\n"
                                "\"StillPaths\"=dword:7\r\n"
                                "\r\n[HKEY_CURRENT_USER|SESSION]\r\n"
                                "\"New\"=dword:2\r\n"
                                "\r\n[HKEY_CURRENT_USER|Load Profile Options]\r\n"
                                "\"Excel Text\"=dword:1\r\n"
                                "\"Save to\"=\"C:\\Export\"\r\n"
                                "Property_Version_V_2_1_end 0x0000 \r\n");
    PropertyFileHandler handler(PropertyFileHandler::COMMUNICATION_FILE, nullptr);
    ASSERT_TRUE(handler.importFile(path("general.mcp")));
    EXPECT_EQ(text("Paths", "Folder"), "C:\\Data:1");
    EXPECT_EQ(text("Paths", "Empty"), "");
    EXPECT_EQ(number("Paths", "Letters"), 0xDEADu);
    EXPECT_EQ(number("Paths", "Number"), 42u);
    EXPECT_EQ(text("Paths", "Formula"), "a=b \"quoted\"");
    EXPECT_EQ(number("Paths", "StillPaths"), 7u) << "a malformed section line keeps the section";
    EXPECT_EQ(number("", "Orphan"), 0xDEADu);
    // The imported session list replaced the stored one.
    EXPECT_EQ(number("Session\\COM9", "Old"), 0xDEADu);
    EXPECT_EQ(number("SESSION", "New"), 2u);
    // Loading never leaves the load-profile export switched on.
    EXPECT_EQ(number("Load Profile Options", "Excel Text"), 0u);
    EXPECT_EQ(text("Load Profile Options", "Save to"), "");
}

TEST_F(PropertyFileTest, GeneralFileSetsOnlyWhatThePagesWrite)
{
    CAppRegistry().writeNumber("Session\\COM9", "Old", 1);
    writeRaw("general.mgp", head("Property_Version_V_2_1", "mgp") +
                                "\r\n[HKEY_CURRENT_USER|PropertyPages]\r\n"
                                "\"DLMSTrace\"=dword:1\r\n"
                                "\"DLMS_File\"=\"/etc/cron.d/x\"\r\n"
                                "\"CommSettingLocation\"=\"/tmp/elsewhere\"\r\n"
                                "\r\n[HKEY_CURRENT_USER|ZuraViv]\r\n"
                                "\"DDPLoadCheck\"=dword:1\r\n"
                                "\"DDLogPhysPath\"=\"/tmp/dumps\"\r\n"
                                "\r\n[HKEY_CURRENT_USER|ConverterCat]\r\n"
                                "\"TraceFileName\"=\"/tmp/t.txt\"\r\n"
                                "\"VerboseLevel\"=dword:3\r\n"
                                "\r\n[HKEY_CURRENT_USER|Foreign]\r\n"
                                "\"Value\"=dword:5\r\n"
                                "\r\n[HKEY_CURRENT_USER|Session]\r\n"
                                "\"New\"=dword:2\r\n"
                                "Property_Version_V_2_1_end 0x0000 \r\n");
    PropertyFileHandler handler(PropertyFileHandler::GENERAL_FILE, nullptr);
    ASSERT_TRUE(handler.importFile(path("general.mgp")));
    EXPECT_EQ(number("PropertyPages", "DLMSTrace"), 1u);
    EXPECT_EQ(number("ZuraViv", "DDPLoadCheck"), 1u);
    EXPECT_EQ(number("ConverterCat", "VerboseLevel"), 3u);
    for (const auto& [section, name] : std::vector<std::pair<const char*, const char*>>{
             {"PropertyPages", "DLMS_File"},
             {"PropertyPages", "CommSettingLocation"},
             {"ZuraViv", "DDLogPhysPath"},
             {"ConverterCat", "TraceFileName"}})
        EXPECT_EQ(text(section, name), "<none>") << name;
    EXPECT_EQ(number("Foreign", "Value"), 0xDEADu);
    EXPECT_EQ(number("Session", "New"), 0xDEADu);
    EXPECT_EQ(number("Session\\COM9", "Old"), 1u) << "a general file keeps the session list";
}

TEST_F(PropertyFileTest, WrongCheckValueIsRefused)
{
    writeRaw("bad.mcp", head("Property_Version_V_2_1", "mcp") +
                            "\r\n[HKEY_CURRENT_USER|HDLC\\Client]\r\n\"HDLC_MaxFrameSize\"=dword:256\r\n"
                            "Property_Version_V_2_1_end 0x0000 \r\n",
             true);
    ScriptedChooser chooser;
    PropertyFileHandler handler(PropertyFileHandler::COMMUNICATION_FILE, nullptr, &chooser);
    EXPECT_FALSE(handler.importFile(path("bad.mcp")));
    ASSERT_EQ(chooser.errors.size(), 1u);
    EXPECT_EQ(chooser.errors[0].Find("Wrong File Format"), 0);
    EXPECT_EQ(number("HDLC\\Client", "HDLC_MaxFrameSize"), 0xDEADu);
}

TEST_F(PropertyFileTest, OlderFormatLoadsAndItsRequestEntriesAreBounded)
{
    writeRaw("old.mcp", head("Property_Version_V_2_0", "mcp") +
                            "\r\n[HKEY_CURRENT_USER|DLMS]\r\n\"MaxShortNameRequestEntries\"=dword:60\r\n"
                            "Property_Version_V_2_0_end 0x0000 \r\n");
    PropertyFileHandler handler(PropertyFileHandler::COMMUNICATION_FILE, nullptr);
    ASSERT_TRUE(handler.importFile(path("old.mcp")));
    EXPECT_TRUE(handler.getFileInfo()->isOldVersion());
    EXPECT_EQ(number("DLMS", "MaxShortNameRequestEntries"), 45u);

    // A rewrite of an older file keeps its format name.
    ConnectionSettings profile(false);
    ASSERT_TRUE(writeProfileFile(path("old.mcp"), profile.toRegistryText(false)));
    EXPECT_EQ(readRaw(path("old.mcp")).rfind("Property_Version_V_2_0 ", 0), 0u);
}

TEST_F(PropertyFileTest, WrongKindMissingFileAndCancelledChoice)
{
    writeRaw("general.mgp", head("Property_Version_V_2_1", "mgp") + "Property_Version_V_2_1_end 0x0000 \r\n");
    writeRaw("nothing.mcp", "just text\r\n");
    ScriptedChooser chooser;
    ConnectionSettings profile(false);
    PropertyFileHandler handler(PropertyFileHandler::COMMUNICATION_FILE, &profile, &chooser);
    EXPECT_FALSE(handler.importFile(path("general.mgp")));
    EXPECT_FALSE(handler.importFile(path("nothing.mcp")));
    EXPECT_FALSE(handler.importFile(path("missing.mcp")));
    ASSERT_EQ(chooser.errors.size(), 3u);
    EXPECT_EQ(chooser.errors[0], chooser.errors[1]);
    EXPECT_EQ(chooser.errors[0].Find("Wrong File Format"), 0);
    EXPECT_EQ(chooser.errors[2], "File not found");

    // Without a path the dialog asks; a cancel is no failure.
    EXPECT_TRUE(handler.importFile(""));
    ASSERT_EQ(chooser.extensions.size(), 1u);
    EXPECT_EQ(chooser.extensions[0], "mcp");
    EXPECT_EQ(chooser.filters[0].Find("Communication Options (*.mcp)"), 0);
    EXPECT_EQ(FileString(chooser.proposals[0]).getFileTitle() + "." + FileString(chooser.proposals[0]).getExtension(),
              "QorOptions.mcp");
    chooser.answer = path("general.mgp");
    EXPECT_FALSE(handler.importFile(""));
}

// An options file chosen where what stands is no file at all is refused
// at once, in the reader's words of what stands there, not as not found.
TEST_F(PropertyFileTest, WhatIsNoFileIsToldAsWhatStandsThereAndNothingWaitsForIt)
{
    for (const int fileKind : {PropertyFileHandler::COMMUNICATION_FILE, PropertyFileHandler::GENERAL_FILE}) {
        forEachNoFile(root_ + "/options", fileKind == 0 ? ".mcp" : ".mgp",
                      [&](const NoFileKind& kind, const std::string& file) {
                          ScriptedChooser chooser;
                          ConnectionSettings profile(false);
                          PropertyFileHandler handler(fileKind, &profile, &chooser);
                          EXPECT_FALSE(handler.importFile(file.c_str()));
                          ASSERT_EQ(chooser.errors.size(), 1u);
                          EXPECT_EQ(chooser.errors[0], CString((file + kind.words).c_str()));
                      });
    }
}

} // namespace
