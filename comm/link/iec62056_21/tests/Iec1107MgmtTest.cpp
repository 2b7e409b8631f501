#include <gtest/gtest.h>

#include "comm/link/iec62056_21/IEC1107Mgmt.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/SimpleCrypt.h"
#include "base/Tracer.h"
#include "platform/DataProtection.h"
#include "platform/Folders.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

constexpr const char* kClientKey = "IEC1107Plus\\Client";
constexpr const char* kServerKey = "IEC1107Plus\\Server";

// Every test runs against a settings store (and a protection key) of its own.
class Iec1107MgmtTest : public TempFolderRootTest {
protected:
    static void store(const char* name, DWORD value, const char* key = kClientKey)
    {
        CAppRegistry().writeNumber(key, name, value);
    }
    static void storeText(const char* name, const CString& value, const char* key = kClientKey)
    {
        CAppRegistry().writeString(key, name, value);
    }
    static CString storedText(const char* name, const char* key = kClientKey)
    {
        return CAppRegistry().readString(key, name, "<none>");
    }
};

TEST_F(Iec1107MgmtTest, DefaultsWhenNothingIsStored)
{
    IEC1107Mgmt settings;
    EXPECT_EQ(settings.getCategoryName(), "IEC1107PlusCat");
    EXPECT_FALSE(settings.isServer());
    EXPECT_EQ(settings.getInitialBaudrate(), 300);
    EXPECT_EQ(settings.getMaxBaudrate(), 9600);
    EXPECT_EQ(settings.getMaxRetrys(), 3);
    EXPECT_EQ(settings.getManufacturer(), "KVN");
    EXPECT_EQ(settings.getReactionTime(), 200);
    EXPECT_EQ(settings.getPassword(), "59172648");
    EXPECT_EQ(settings.getResponseTimeout(), 1500);
    EXPECT_EQ(settings.getGSMResponseTimeout(), 4000);
    EXPECT_EQ(settings.getServerOpeningTimeout(), 2000);
    EXPECT_TRUE(settings.isServerSupportModeE());
    EXPECT_EQ(settings.getTraceLevel(), 2);
    EXPECT_EQ(settings.getMaxBlockSize(), 16);
    EXPECT_TRUE(settings.isReloadOptionsBeforeOpening());
    EXPECT_FALSE(settings.isDeviceAddressUsed()); // no address stored
    EXPECT_EQ(settings.getTEAKey(), "");
    EXPECT_EQ(settings.getState(), 0);

    IEC1107Mgmt unbacked(false, false);
    EXPECT_FALSE(unbacked.isReloadOptionsBeforeOpening());
    EXPECT_TRUE(unbacked.isDeviceAddressUsed());
}

TEST_F(Iec1107MgmtTest, LoadingFlagsAndCutTexts)
{
    struct Case {
        const char* address;
        bool storeUsed;
        DWORD used;
        bool expected;
    };
    const Case cases[] = {
        {"789", false, 0, true}, {"", false, 0, false}, {"", true, 2, true}, {"789", true, 0, false},
    };
    for (const Case& c : cases) {
        CAppRegistry().deleteKey(kClientKey);
        storeText("IEC1107_DeviceAddress", c.address);
        if (c.storeUsed)
            store("IEC1107_DeviceAddressUsed", c.used);
        EXPECT_EQ(IEC1107Mgmt().isDeviceAddressUsed(), c.expected) << c.address << " " << c.used;
    }

    store("IEC1107_Shunt", 2);
    store("IEC1107_MaxRetrys", 0x105);
    store("IEC1107_MaxBlockSize", 0x10020);
    storeText("IEC1107_Manufacturer", "ABCDE");
    storeText("IEC1107_DeviceID", "12345678901234567890");
    IEC1107Mgmt settings;
    EXPECT_FALSE(settings.isShunt()); // only 1 is true
    EXPECT_EQ(settings.getMaxRetrys(), 5);
    EXPECT_EQ(settings.getMaxBlockSize(), 0x20);
    EXPECT_EQ(settings.getManufacturer(), "ABC");
    EXPECT_EQ(settings.getDeviceID(), "1234567890123456");
}

TEST_F(Iec1107MgmtTest, ServerKeepsItsOwnSection)
{
    store("IEC1107_MaxBaudrate", 19200, kServerKey);
    EXPECT_EQ(IEC1107Mgmt(true).getMaxBaudrate(), 19200);
    EXPECT_EQ(IEC1107Mgmt(false).getMaxBaudrate(), 9600);

    IEC1107Mgmt server(true);
    server.setReactionTime(20);
    server.saveToRegistry();
    EXPECT_EQ(CAppRegistry().readNumber(kServerKey, "IEC1107_ReactionTime", 0), 20u);
    EXPECT_EQ(CAppRegistry().readNumber(kClientKey, "IEC1107_ReactionTime", 0), 0u);
}

TEST_F(Iec1107MgmtTest, SecretsAreStoredProtected)
{
    IEC1107Mgmt settings;
    settings.setPassword("12345678");
    settings.setTEAKey("000102030405060708090A0B0C0D0E0F");
    settings.setP5("w5-secret");
    settings.saveToRegistry();

    const CString password = storedText("IEC1107_PW");
    const CString key = storedText("IEC1107_TEAKey");
    EXPECT_TRUE(platform::isProtectedText(password)) << password.str();
    EXPECT_TRUE(platform::isProtectedText(key)) << key.str();
    EXPECT_TRUE(platform::isProtectedText(storedText("IEC1107_P5")));
    EXPECT_LT(password.Find("12345678"), 0);

    IEC1107Mgmt reloaded;
    EXPECT_EQ(reloaded.getPassword(), "12345678");
    EXPECT_EQ(reloaded.getTEAKey(), "000102030405060708090A0B0C0D0E0F");
    EXPECT_EQ(reloaded.getP5(), "w5-secret");

    // Exports carry the secrets protected, or, when asked, not at all.
    const CString exported = settings.exportAsRegistryText("", false);
    EXPECT_LT(exported.Find("w5-secret"), 0);
    IEC1107Mgmt target(false, false);
    EXPECT_TRUE(target.setOptionsFromText(exported));
    EXPECT_EQ(target.getP5(), "w5-secret");
    settings.setExportPasswords(false);
    const CString withoutSecrets = settings.exportAsRegistryText("", false);
    for (const char* name : {"IEC1107_PW", "IEC1107_TEAKey", "IEC1107_P5"})
        EXPECT_LT(withoutSecrets.Find(name), 0) << name;
}

TEST_F(Iec1107MgmtTest, EarlierFormsOfTheSecretsAreStillRead)
{
    const CString key = "000102030405060708090A0B0C0D0E0F";
    storeText("IEC1107_PW", "87654321");
    storeText("IEC1107_TEAKey", SimpleCrypt::crypt(key));
    storeText("IEC1107_P5", "w5-clear");
    ASSERT_NE(SimpleCrypt::crypt(key), key);
    IEC1107Mgmt settings;
    EXPECT_EQ(settings.getPassword(), "87654321");
    EXPECT_EQ(settings.getTEAKey(), key);
    EXPECT_EQ(settings.getP5(), "w5-clear");

    // A value protected under another key cannot be read: the default applies.
    platform::DataProtector other(platform::ProtectionKey{1, 2, 3});
    CString foreign;
    ASSERT_EQ(other.protectText("11111111", foreign), ERROR_SUCCESS);
    storeText("IEC1107_PW", foreign);
    EXPECT_EQ(IEC1107Mgmt().getPassword(), "59172648");
}

TEST_F(Iec1107MgmtTest, OptionsFromText)
{
    IEC1107Mgmt client(false, false);
    EXPECT_FALSE(client.setOption("IEC1107_DeviceID", "ABC"));
    EXPECT_EQ(client.getDeviceID(), "");
    EXPECT_FALSE(client.setOption("IEC1107_Unknown", "1"));
    EXPECT_TRUE(client.setOption("IEC1107_MaxBlockSize", "0x40"));
    EXPECT_EQ(client.getMaxBlockSize(), 64);
    EXPECT_TRUE(client.setOption("IEC1107_Shunt", "1"));
    EXPECT_TRUE(client.isShunt());
    EXPECT_TRUE(client.setOption("IEC1107_Shunt", "true"));
    EXPECT_FALSE(client.isShunt());
    EXPECT_TRUE(client.setOption("IEC1107_TEAKey", "00112233445566778899AABBCCDDEEFF"));
    EXPECT_EQ(client.getTEAKey(), "00112233445566778899AABBCCDDEEFF");

    IEC1107Mgmt server(true, false);
    EXPECT_TRUE(server.setOption("IEC1107_DeviceID", "ABC"));
    EXPECT_EQ(server.getDeviceID(), "ABC");

    // The tracer follows the trace options.
    Tracer tracer("IEC");
    client.setTracer(&tracer);
    EXPECT_TRUE(client.setOption("IEC1107Trace", "1"));
    EXPECT_TRUE(client.setOption("IEC1107_TraceLevel", "4"));
    EXPECT_TRUE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 4u);
}

TEST_F(Iec1107MgmtTest, ExportedTextRestoresTheOptions)
{
    IEC1107Mgmt source(true, false);
    source.setDeviceAddress("789");
    source.setLogDeviceAddress("3");
    source.setPassword("24682468");
    source.setTEAKey("00112233445566778899AABBCCDDEEFF");
    source.setMaxBaudrate(19200);
    source.setMaxBlockSize(32);
    source.setPwType(3);
    source.setDeviceID("SRV1");
    source.setIPComm(true);
    const CString exported = source.exportAsRegistryText("", false);

    const std::string text = exported.str();
    EXPECT_NE(text.find("IEC1107Plus.IEC1107_MaxBlockSize=32\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("IEC1107_MaxBaudrate="), text.rfind("IEC1107_MaxBaudrate="));
    EXPECT_NE(text.find("IEC1107Plus.IEC1107_MaxBaudrate=19200\n"), std::string::npos);
    EXPECT_EQ(text.find("24682468"), std::string::npos) << "password in the clear";
    EXPECT_EQ(text.find("00112233445566778899AABBCCDDEEFF"), std::string::npos) << "key in the clear";

    IEC1107Mgmt target(true, false);
    EXPECT_TRUE(target.setOptionsFromText(exported));
    EXPECT_EQ(target.getSignOnAddress(), "789.3");
    EXPECT_EQ(target.getPassword(), "24682468");
    EXPECT_EQ(target.getTEAKey(), "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(target.getMaxBaudrate(), 19200);
    EXPECT_EQ(target.getMaxBlockSize(), 32);
    EXPECT_EQ(target.getPwType(), 3);
    EXPECT_EQ(target.getDeviceID(), "SRV1");
    EXPECT_TRUE(target.isIPComm());

    const CString registryForm = source.exportAsRegistryText("", true);
    EXPECT_EQ(registryForm.Find("[HKEY_CURRENT_USER|IEC1107Plus\\Server]\n"), 0);
    EXPECT_EQ(source.exportAsRegistryText("IEC1107_MaxBlockSize", false), "IEC1107Plus.IEC1107_MaxBlockSize=32\n");

    // A client leaves the server options out, and the trace options on request.
    IEC1107Mgmt client(false, false);
    client.setExportTraceOptions(false);
    const std::string clientText = client.exportAsRegistryText("", false).str();
    EXPECT_EQ(clientText.find("IEC1107_DeviceID"), std::string::npos);
    EXPECT_EQ(clientText.find("IEC1107Trace"), std::string::npos);
    EXPECT_NE(clientText.find("IEC1107_P5"), std::string::npos);
}

TEST_F(Iec1107MgmtTest, SignOnAddressAndBaudCharacter)
{
    struct Case {
        const char* address;
        bool used;
        const char* logical;
        const char* expected;
    };
    const Case cases[] = {
        {"789", true, "3", "789.3"}, {"789", true, ".3", "789.3"}, {"789", true, "0", "789"},
        {"789", true, "", "789"},    {"789", false, "3", ".3"},
    };
    IEC1107Mgmt settings(false, false);
    for (const Case& c : cases) {
        settings.setDeviceAddress(c.address);
        settings.setDeviceAddressUsed(c.used);
        settings.setLogDeviceAddress(c.logical);
        EXPECT_EQ(settings.getSignOnAddress(), c.expected) << c.logical;
    }

    const std::pair<int, char> rates[] = {{300, '0'}, {600, '1'}, {9600, '5'}, {14400, '0'}, {115200, '9'}};
    for (const auto& [rate, baudChar] : rates) {
        settings.setMaxBaudrate(rate);
        EXPECT_EQ(settings.getMaxBaudrateChar(), baudChar) << rate;
    }
}

class RecordingObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override { hints.push_back(hint ? hint->getId() : -1); }
    std::vector<int> hints;
};

TEST_F(Iec1107MgmtTest, StateAndSettingsObservers)
{
    IEC1107Mgmt settings(false, false);
    RecordingObserver state;
    RecordingObserver activity;
    settings.attachStateObserver(&state);
    settings.attachSettingsObserver(&activity);
    settings.attachStateObserver(nullptr);

    settings.setState(IEC1107Mgmt::STATE_OPEN);
    EXPECT_EQ(settings.getState(), 3);
    EXPECT_EQ(state.hints, std::vector<int>{-1});

    settings.notifySettingsObservers(IEC1107Mgmt::kHintOpenClose);
    settings.notifySettingsActivity();
    settings.setNotifyWithoutHint(true);
    settings.notifySettingsObservers(IEC1107Mgmt::kHintOpenClose);
    EXPECT_EQ(activity.hints, (std::vector<int>{2, -1, -1}));

    settings.detachStateObserver(&state);
    settings.setState(IEC1107Mgmt::STATE_CLOSED);
    EXPECT_EQ(state.hints.size(), 1u);
    settings.detachSettingsObserver(&activity);
}

TEST_F(Iec1107MgmtTest, CopiesAndAssignment)
{
    Tracer tracer("IEC");
    IEC1107Mgmt server(true, false);
    server.setTracer(&tracer);
    server.setMaxBaudrate(19200);
    server.setTrace(false);
    server.setState(IEC1107Mgmt::STATE_ERROR);
    server.setExportTraceOptions(false);

    tracer.enable();
    IEC1107Mgmt copy(server);
    EXPECT_FALSE(copy.isServer());
    EXPECT_EQ(copy.getState(), 0);
    EXPECT_TRUE(copy.isExportTraceOptions());
    EXPECT_EQ(copy.getMaxBaudrate(), 19200);
    EXPECT_EQ(copy.getTracer(), &tracer);
    EXPECT_FALSE(tracer.isEnabled()); // the copied trace flag is applied
    EXPECT_FALSE(copy.isUseRegistry());

    IEC1107Mgmt layer(true, false);
    layer.assign(copy);
    EXPECT_TRUE(layer.isServer());
    EXPECT_EQ(layer.getMaxBaudrate(), 19200);
    EXPECT_EQ(layer.getTracer(), nullptr);
}

TEST_F(Iec1107MgmtTest, TimeFeedIsReadAtEveryCall)
{
    EXPECT_EQ(getTimeFeed(), 0);
    store("TimeFeed", 5);
    EXPECT_EQ(getTimeFeed(), 5);
}

} // namespace
