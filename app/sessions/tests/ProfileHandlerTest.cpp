// The profile files of the communication centre: the folder they are found
// in, the names that may become file names, the first-use copy of the
// shipped profiles, and the shipped profiles themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "comm/layer/OptionSet.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "platform/tests/TempFolderRoot.h"

namespace fs = std::filesystem;

namespace {

class NameList : public ProfileNameBox {
public:
    void clearNames() override { names.clear(); }
    void addName(const CString& name) override
    {
        names.push_back(name.str());
        std::sort(names.begin(), names.end());
    }
    std::vector<std::string> names;
};

class ProfileHandlerTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        m_shipped = root_ + "/shipped";
        fs::create_directories(m_shipped);
    }
    static void writeProfile(const std::string& file, const char* text = "HDLC.HDLC_MaxFrameSize=256\n")
    {
        ASSERT_TRUE(writeProfileFile(file.c_str(), text));
    }
    static std::vector<std::string> listed(SessionComProfileHandler& handler)
    {
        NameList box;
        handler.fillComboBox(box);
        return box.names;
    }
    static std::string content(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string m_shipped;
};

TEST_F(ProfileHandlerTest, SafeNamesOnly)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"Field", true},          {"Field_2-b", true},     {"v1.2", true},     {"", false},
        {".hidden", false},       {"end.", false},         {"..", false},      {"../up", false},
        {"a/b", false},           {"a\\b", false},         {"with space", false}, {"C:name", false},
        {"\xE9t\xE9", false},     {"x*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSafeProfileName(c.name), c.safe) << c.name;
    EXPECT_TRUE(isSafeProfileName(CString('a', 64)));
    EXPECT_FALSE(isSafeProfileName(CString('a', 65)));

    SessionComProfileHandler handler(m_shipped.c_str());
    EXPECT_EQ(handler.profilePath("../outside"), "");
    EXPECT_EQ(handler.findProfilePath("a/b", false), "");
    EXPECT_NE(handler.profilePath("Field"), "");
}

TEST_F(ProfileHandlerTest, FirstUseCopiesTheValidShippedProfilesAndNeverOverwrites)
{
    writeProfile(m_shipped + "/Standard.mcp");
    writeProfile(m_shipped + "/Maker.MCP");
    std::ofstream(m_shipped + "/Broken.mcp") << "not an options file\r\n";
    std::ofstream(m_shipped + "/notes.txt") << "not a profile\r\n";

    SessionComProfileHandler handler(m_shipped.c_str());
    const std::string user = handler.userDefaultProfilePath("", true).str();
    EXPECT_EQ(handler.getProfileFolder(), user.c_str());
    handler.reload();
    EXPECT_EQ(listed(handler), (std::vector<std::string>{"Maker", "Standard"}));
    EXPECT_TRUE(fs::exists(user + "/Standard.mcp"));
    EXPECT_FALSE(fs::exists(user + "/Broken.mcp"));
    EXPECT_EQ(content(user + "/Standard.mcp"), content(m_shipped + "/Standard.mcp"));
    EXPECT_EQ(fs::status(user + "/Standard.mcp").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Once the user has profiles, nothing is copied again.
    fs::remove(user + "/Maker.mcp");
    handler.reload();
    EXPECT_EQ(listed(handler), (std::vector<std::string>{"Standard"}));

    // A copy never goes over a file of the user's.
    std::ofstream(user + "/Mine.mcp") << "the user's own\r\n";
    EXPECT_FALSE(handler.copyProfileFile((m_shipped + "/Standard.mcp").c_str(), (user + "/Mine.mcp").c_str()));
    EXPECT_EQ(content(user + "/Mine.mcp"), "the user's own\r\n");
}

TEST_F(ProfileHandlerTest, ConfiguredFolderIsListedAloneAndNothingIsCopied)
{
    writeProfile(m_shipped + "/Standard.mcp");
    const std::string configured = root_ + "/team";
    fs::create_directories(configured);
    writeProfile(configured + "/Team.mcp");
    CAppRegistry().writeString("PropertyPages", "CommSettingLocation", (configured + "\\").c_str());

    SessionComProfileHandler handler(m_shipped.c_str());
    EXPECT_EQ(handler.getProfileFolder(), configured.c_str());
    handler.reload();
    EXPECT_EQ(listed(handler), (std::vector<std::string>{"Team"}));
    EXPECT_FALSE(fs::exists(handler.userDefaultProfilePath("Standard").str()));

    // A configured folder that does not exist falls back to the user's.
    CAppRegistry().writeString("PropertyPages", "CommSettingLocation", (root_ + "/gone").c_str());
    EXPECT_EQ(handler.getProfileFolder(), handler.userDefaultProfilePath("", true));
}

TEST_F(ProfileHandlerTest, FindRegisterRemoveAndTheLastProfile)
{
    SessionComProfileHandler handler(m_shipped.c_str());
    handler.reload();
    EXPECT_EQ(handler.getProfileCount(), 0);
    const CString fresh = handler.findProfilePath("Field", false);
    EXPECT_EQ(fresh, handler.profilePath("Field"));
    EXPECT_EQ(FileString(fresh).getFileTitle(), "Field");
    EXPECT_EQ(handler.findProfilePath("Field", true), "");

    writeProfile(fresh.str());
    NameList box;
    handler.registerProfile(fresh, box);
    EXPECT_EQ(box.names, (std::vector<std::string>{"Field"}));
    EXPECT_EQ(handler.findProfilePath("FIELD", true), fresh);

    handler.setLastProfileName(fresh);
    EXPECT_EQ(handler.getLastProfileName(), "Field");
    EXPECT_EQ(handler.profilePath(""), fresh);
    // A stored last name that is no safe name leads nowhere.
    CAppRegistry().writeString("PropertyPages", "OptionsComFilePostfix", "../../x");
    EXPECT_EQ(handler.profilePath(""), "");

    handler.removeProfile("field", box);
    EXPECT_TRUE(box.names.empty());
    EXPECT_FALSE(fs::exists(fresh.str()));
    handler.removeProfile("Field", box); // gone already: nothing happens
}

TEST_F(ProfileHandlerTest, ShippedProfilesCarryTheStandardOptionSetAndTheMakersDefaults)
{
    SessionComProfileHandler handler(QUORLA_PROFILE_DIR);
    handler.reload();
    EXPECT_EQ(listed(handler),
              (std::vector<std::string>{"NorvaneDefault", "StandardMeter", "StandardMeterShortNames"}));

    const OptionSet& set = standardMeterOptionSet();
    ConnectionSettings standard(false);
    ASSERT_TRUE(standard.applyOptionSet(set));
    const CString standardText = standard.optionSetText(set);
    const CString makerText = ConnectionSettings(false).optionSetText(set);
    ASSERT_NE(standardText, makerText);
    EXPECT_GE(standardText.Find("\"ProposedMaxPduSize\"=dword:65535\n"), 0);

    auto load = [&](const char* name) {
        ConnectionSettings profile(false);
        PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &profile);
        EXPECT_TRUE(file.importFile(handler.findProfilePath(name, true))) << name;
        return profile.optionSetText(set);
    };
    // Loading starts from the stored settings (the maker's here) ...
    EXPECT_EQ(load("StandardMeter"), standardText);
    // ... and the maker's profile brings them back after the standard's were stored.
    ConnectionSettings stored(true);
    ASSERT_TRUE(stored.applyOptionSet(set));
    stored.getDLMSMgmt()->saveToRegistry();
    stored.getIEC1107Mgmt()->saveToRegistry();
    EXPECT_EQ(load("StandardMeter"), standardText);
    EXPECT_EQ(load("NorvaneDefault"), makerText);
    // The short-name meters' profile carries its own set.
    ConnectionSettings shortNames(false);
    ASSERT_TRUE(shortNames.applyOptionSet(standardShortNameMeterOptionSet()));
    ConnectionSettings shipped(false);
    PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &shipped);
    ASSERT_TRUE(file.importFile(handler.findProfilePath("StandardMeterShortNames", true)));
    EXPECT_TRUE(shipped.getDLMSMgmt()->isShortNameAddressing());
    EXPECT_EQ(shipped.optionSetText(standardShortNameMeterOptionSet()),
              shortNames.optionSetText(standardShortNameMeterOptionSet()));
}

} // namespace
