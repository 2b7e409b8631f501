/*
 * Drives a table of 17 access entries, and the settings object that holds such a table beside a
 * default entry, a save switch and a W5 password, through options, text export and registry.
 * Values go in by setOption or a setter, come out by an export or a save, and are mostly read back
 * into a second object. The constructor's flag ties the entries to the registry. They are read
 * during construction, so whatever a test stores must be written before the object that should see
 * it is built; the settings' own values wait for loadFromRegistry.
 */
#include <gtest/gtest.h>

#include "dlms/client/VAAAccessMgmt.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/StringList.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMS_VAAAccess.h"
#include "platform/DataProtection.h"

namespace {

// Find gives the index of the match or -1, so a match at the very start counts as 0 and has to
// pass.
bool contains(const CString& text, const char* part)
{
    return text.Find(part) >= 0;
}

// The value of the first registry-form line of the option, quotes dropped.
CString exportedValue(const CString& text, const char* option)
{
    // The head ends with the value's opening quote, so neither a dword line nor PasswordType can
    // match for Password. The length taken leaves out the closing quote: "Password"="dp1:00" has
    // 19 characters and its head 12, so 19 - 12 - 1 = 6 characters remain, dp1:00.
    const StringList lines(text, "\n", true);
    const CString head = CString("\"") + option + "\"=\"";
    for (int i = 0; i < lines.getCount(); ++i)
        if (lines.getAt(i).Find(head) == 0)
            return lines.getAt(i).Mid(head.GetLength(), lines.getAt(i).GetLength() - head.GetLength() - 1);
    return "<none>";
}

class VaaAccessTest : public ::testing::Test {
protected:
    static CString stored(const char* key, const char* name)
    {
        return CAppRegistry().readString(CString("VAAAccess\\") + key, name, "<none>");
    }
    // GoogleTest builds a new fixture for each test, so this member outlives every object a test
    // body creates, those in inner scopes too.
    tcptest::TempRegistry registry_;
};

TEST_F(VaaAccessTest, DefaultEntriesAndWhichOfThemAreExported)
{
    DLMS_VAAAccess access(false);
    ASSERT_EQ(access.getCount(), 17);
    // Index 0 to 15 are VAA0 to VAA15 and index 16 is VAAUser, as the key names below show.
    // Address, password type and key presence are checked against the same index.
    const int addresses[] = {16, 32, 48, 64, 80, 17, 18, 19, 0, 0, 22, 0, 96, 97, 100, 104, 16};
    const int types[] = {0, 1, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0};
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(access.getEntry(i)->getAddress(), addresses[i]) << i;
        EXPECT_EQ(access.getEntry(i)->getPasswordType(), types[i]) << i;
        EXPECT_EQ(access.getEntry(i)->hasTEAKey(), i == 2) << i;
    }
    EXPECT_EQ(access.getEntry(15)->getPassword(), "K904871");
    // The first index on either side of the valid range 0 to 16 gives a null pointer, not a
    // neighbouring entry.
    EXPECT_EQ(access.getEntry(-1), nullptr);
    EXPECT_EQ(access.getEntry(17), nullptr);
    EXPECT_EQ(access.getEntry(16)->getKeyName(), "VAAAccess\\VAAUser");
    EXPECT_EQ(access.getEntry(7)->getKeyName(), "VAAAccess\\VAA7");

    const CString text = access.exportText("VAAAccess\\VAA", true, false);
    CString sections;
    const StringList lines(text, "\n", true);
    // The head "[HKEY_CURRENT_USER|VAAAccess\" is 29 characters long. Cutting it off leaves the
    // entry's name with its closing bracket, such as "VAA0]", in the order of the export.
    for (int i = 0; i < lines.getCount(); ++i)
        if (lines.getAt(i).Find("[HKEY_CURRENT_USER|VAAAccess\\") == 0)
            sections += lines.getAt(i).Mid(29) + " ";
    // Entries 8, 9 and 11, whose address is 0, are left out, and so is entry 15 although its
    // address is 104.
    EXPECT_EQ(sections, "VAA0] VAA1] VAA2] VAA3] VAA4] VAA5] VAA6] VAA7] VAA10] VAA12] VAA13] VAA14] VAAUser] ");
    // The number after dword: is decimal here: 32 is entry 1's address just as the table above has
    // it, not hex digits as in a Windows .reg file.
    EXPECT_TRUE(contains(text, "[HKEY_CURRENT_USER|VAAAccess\\VAA1]\n\"Address\"=dword:32\n\"PasswordType\"=dword:1\n\n"));

    // The second argument picks the form: false gives name=value lines without a section. The
    // prefix goes before the dot, so an empty one leaves the dot in front.
    EXPECT_EQ(access.getEntry(0)->exportText("", false, false), ".Address=16\n.PasswordType=0\n");
}

TEST_F(VaaAccessTest, SetOptionFindsTheEntryByName)
{
    // The entry's name is matched in either case, the option's name only as written: vaa3.Address
    // is taken, VAA3.address is not. Exactly one dot part may follow the entry, and its number
    // must lie within the table.
    const struct {
        const char* name;
        const char* value;
        bool taken;
    } cases[] = {
        {"vaa3.Address", "0x40", true},     {"VAAUSER.Password", "secret", true}, {"VAA16.PasswordType", "2", true},
        {"VAA3.Level", "1", false},         {"VAA3.address", "1", false},         {"VAA-1.Address", "1", false},
        {"VAA17.Address", "1", false},      {"VAA3", "1", false},                 {"VAA3.Address.x", "1", false},
        // Not a number: must not land on entry 0.
        {"VAAX.Address", "99", false},      {"Foo.Address", "99", false},
    };
    DLMS_VAAAccess access(false);
    for (const auto& c : cases)
        EXPECT_EQ(access.setOption(c.name, c.value), c.taken) << c.name;
    EXPECT_EQ(access.getEntry(3)->getAddress(), 64);
    // VAAUSER and VAA16 are two names of one entry, so the password set by the first and the type
    // set by the second meet at index 16.
    EXPECT_EQ(access.getEntry(16)->getPassword(), "secret");
    EXPECT_EQ(access.getEntry(16)->getPasswordType(), 2);
    // Had VAAX or Foo been read as number 0, entry 0 would now hold 99.
    EXPECT_EQ(access.getEntry(0)->getAddress(), 16);
}

TEST_F(VaaAccessTest, SecretsLeaveOnlyProtectedAndOnlyWithPasswords)
{
    DLMS_VAAAccess access(false);
    ASSERT_TRUE(access.setOption("VAA2.Password", "pw-two"));
    ASSERT_TRUE(access.setOption("VAA2.TEAKey", "00112233445566778899AABBCCDDEEFF"));

    const CString without = access.exportText("VAAAccess\\VAA", true, false);
    // The closing quote in the text searched for keeps the PasswordType lines, which stay in the
    // export, from counting as a password.
    EXPECT_FALSE(contains(without, "Password\"="));
    EXPECT_FALSE(contains(without, "TEAKey"));

    const CString with = access.exportText("VAAAccess\\VAA", true, true);
    EXPECT_FALSE(contains(with, "pw-two"));
    EXPECT_FALSE(contains(with, "00112233445566778899AABBCCDDEEFF"));
    // exportedValue returns the first line that fits, so entry 2 is exported alone; in the whole
    // text a Password line of an earlier entry could be taken instead.
    const CString entry = access.getEntry(2)->exportText("", true, true);
    EXPECT_TRUE(contains(with, "\"TEAKey\"=\"dp1:"));
    const CString password = exportedValue(entry, "Password");
    const CString key = exportedValue(entry, "TEAKey");
    EXPECT_TRUE(platform::isProtectedText(password)) << password.str();
    EXPECT_TRUE(platform::isProtectedText(key)) << key.str();

    // The protected forms read back, and so do texts in clear of earlier files.
    DLMS_VAAAccess other(false);
    EXPECT_TRUE(other.setOption("VAA2.Password", password));
    EXPECT_TRUE(other.setOption("VAA2.TEAKey", key));
    EXPECT_EQ(other.getEntry(2)->getPassword(), "pw-two");
    EXPECT_EQ(other.getEntry(2)->getTEAKey(), "00112233445566778899AABBCCDDEEFF");
    // A text that bears the dp1: mark but does not open is refused. It is not kept as a password
    // in clear.
    EXPECT_FALSE(other.setOption("VAA1.Password", "dp1:00"));
    EXPECT_EQ(other.getEntry(1)->getPassword(), "");

    // Copying takes address, type and password, not the key.
    DLMS_VAAAccess copy(false);
    copy.copyFrom(other);
    EXPECT_EQ(copy.getEntry(2)->getPassword(), "pw-two");
    EXPECT_EQ(copy.getEntry(2)->getTEAKey(), "");
}

TEST_F(VaaAccessTest, RegistryKeepsSixteenBitAddressesAndProtectedSecrets)
{
    {
        DLMS_VAAAccess access(true);
        // 300 does not fit in eight bits and would come back as 44 if the address were cut to one
        // octet.
        access.setOption("VAA2.Address", "300");
        access.setOption("VAA2.Password", "pw-two");
        access.setOption("VAA2.TEAKey", "KEY");
        access.setOption("VAAUSER.Address", "0x1234");
        access.saveAll();
    }
    EXPECT_TRUE(platform::isProtectedText(stored("VAA2", "Password")));
    EXPECT_TRUE(platform::isProtectedText(stored("VAA2", "TEAKey")));
    // Only entry 2 has a key among the defaults, so saving the others writes no such value.
    EXPECT_EQ(stored("VAA3", "TEAKey"), "<none>");

    // Values of earlier versions in clear, and an entry never stored.
    CAppRegistry().writeString("VAAAccess\\VAA5", "Password", "plain-five");
    // This number needs more than 16 bits. Loading keeps the low 16, so 0x12345 is read back as
    // 0x2345 below.
    CAppRegistry().writeNumber("VAAAccess\\VAA5", "Address", 0x12345);
    // With its key gone, entry 15 has to come back with its defaults: address 104, type 2 and its
    // built-in password.
    CAppRegistry().deleteKey("VAAAccess\\VAA15");

    DLMS_VAAAccess loaded(true);
    EXPECT_EQ(loaded.getEntry(2)->getAddress(), 300);
    EXPECT_EQ(loaded.getEntry(2)->getPassword(), "pw-two");
    EXPECT_EQ(loaded.getEntry(2)->getTEAKey(), "KEY");
    EXPECT_EQ(loaded.getEntry(16)->getAddress(), 0x1234);
    EXPECT_EQ(loaded.getEntry(5)->getAddress(), 0x2345);
    EXPECT_EQ(loaded.getEntry(5)->getPassword(), "plain-five");
    EXPECT_EQ(loaded.getEntry(15)->getAddress(), 104);
    EXPECT_EQ(loaded.getEntry(15)->getPassword(), "K904871");
    EXPECT_EQ(loaded.getEntry(15)->getPasswordType(), 2);

    // Without the registry nothing is read or written.
    DLMS_VAAAccess detached(false);
    // The registry holds 300 for this entry by now; 48 is the default. The 7 set next must not
    // reach the registry, which the new object on the last line reads again.
    EXPECT_EQ(detached.getEntry(2)->getAddress(), 48);
    detached.setOption("VAA2.Address", "7");
    detached.saveAll();
    EXPECT_EQ(DLMS_VAAAccess(true).getEntry(2)->getAddress(), 300);
}

// A standard meter's secret typed as hex keeps its form wherever the entry
// goes, and the meter gets its octets; an entry stored or exported with no
// form (every earlier one) holds the maker's digits, sent as they are.
TEST_F(VaaAccessTest, APasswordKeepsItsFormAndTheMeterGetsItsOctets)
{
    {
        DLMS_VAAAccess access(true);
        // The password must come before its form, because setting a password puts the form back to
        // 0, as shown further down with VAA5.
        ASSERT_TRUE(access.setOption("VAA5.Password", "00FF41"));
        ASSERT_TRUE(access.setOption("VAA5.PasswordForm", "2"));
        ASSERT_TRUE(access.setOption("VAA6.Password", "Qz7#k"));
        ASSERT_TRUE(access.setOption("VAA6.PasswordForm", "1"));
        // A form no program writes is the maker's digits.
        ASSERT_TRUE(access.setOption("VAA7.PasswordForm", "9"));
        // The option is still reported as taken; only the value falls back to 0.
        EXPECT_EQ(access.getEntry(7)->getPasswordForm(), 0);
        access.saveAll();

        const CString text = access.exportText("VAAAccess\\VAA", false, true);
        EXPECT_TRUE(contains(text, "VAAAccess\\VAA5.PasswordForm=2\n")) << text.str();
        EXPECT_TRUE(contains(text, "VAAAccess\\VAA6.PasswordForm=1\n")) << text.str();
        // Form 0 is written as no line at all, so an export of such an entry looks like one that
        // knows no forms.
        EXPECT_FALSE(contains(text, "VAAAccess\\VAA1.PasswordForm")) << text.str();
        // The form goes only with its password.
        EXPECT_FALSE(contains(access.exportText("VAAAccess\\VAA", false, false), "PasswordForm"));
        DLMS_VAAAccess read(false);
        const StringList lines(text, "\n", true);
        for (int i = 0; i < lines.getCount(); ++i) {
            // The first equals sign splits the line, so one inside the value stays there. Mid(10)
            // drops "VAAAccess\", which this table's setOption does not expect:
            // "VAAAccess\VAA5.PasswordForm=2" becomes VAA5.PasswordForm and 2.
            const int equals = lines.getAt(i).Find('=');
            if (equals > 0)
                read.setOption(lines.getAt(i).Left(equals).Mid(10), lines.getAt(i).Mid(equals + 1));
        }
        EXPECT_EQ(read.getEntry(5)->getPassword(), "00FF41");
        EXPECT_EQ(read.getEntry(5)->getPasswordForm(), 2);
    }
    DLMS_VAAAccess loaded(true);
    EXPECT_EQ(loaded.getEntry(5)->getPassword(), "00FF41");
    // Form 2 turns each pair of digits into an octet: 00FF41 gives 00, FF and 41, the letter A.
    // The length 3 is needed because the text starts with a zero octet, and the literal is split
    // because A would otherwise continue the hex escape.
    EXPECT_EQ(loaded.getEntry(5)->getSecret(), CString("\x00\xFF" "A", 3));
    EXPECT_EQ(loaded.getEntry(6)->getSecret(), "Qz7#k");
    // A coded password is the maker's digits, whatever form is stored.
    ASSERT_TRUE(loaded.setOption("VAA12.Password", "1234567"));
    // Entry 12 has password type 2 by default, and for it the stored form has no effect on
    // getSecret.
    ASSERT_TRUE(loaded.setOption("VAA12.PasswordForm", "2"));
    EXPECT_EQ(loaded.getEntry(12)->getSecret(), "1234567");
    DLMS_VAAAccess copy(false);
    copy.copyFrom(loaded);
    EXPECT_EQ(copy.getEntry(5)->getSecret(), CString("\x00\xFF" "A", 3));

    // A password read with no form after it, as an earlier file gives it,
    // is the maker's digits.
    ASSERT_TRUE(copy.setOption("VAA5.Password", "00000000"));
    EXPECT_EQ(copy.getEntry(5)->getPasswordForm(), 0);
    EXPECT_EQ(copy.getEntry(5)->getSecret(), "00000000");

    // Stored by an earlier version: no form.
    CAppRegistry().writeString("VAAAccess\\VAA1", "Password", "4142");
    CAppRegistry().writeNumber("VAAAccess\\VAA1", "Address", 32);
    EXPECT_EQ(DLMS_VAAAccess(true).getEntry(1)->getPasswordForm(), 0);
    // Read as form 2, 4142 would become the two octets 41 and 42; with no form stored, the four
    // characters stay.
    EXPECT_EQ(DLMS_VAAAccess(true).getEntry(1)->getSecret(), "4142");
}

TEST_F(VaaAccessTest, AccessSettingsExportFollowsTheSavePasswordsSwitch)
{
    VAAAccessMgmt settings(false);
    EXPECT_EQ(settings.getCategoryName(), "");
    settings.setW5Password("w5-secret");
    settings.getAccessEntries()->setOption("VAA1.Password", "one");

    const CString full = settings.exportAsRegistryText("", true);
    // A result of 0 pins the object's own section to the start of the text, ahead of the entries
    // and the W5 password.
    EXPECT_EQ(full.Find("[HKEY_CURRENT_USER|VAAAccess]\n\"DefaultVAA\"=dword:0\n\"SavePasswords\"=dword:1\n\n"), 0);
    EXPECT_TRUE(contains(full, "[HKEY_CURRENT_USER|VAAAccess\\VAA1]"));
    EXPECT_TRUE(contains(full, "[HKEY_CURRENT_USER|VAAAccess\\W5]\n\"Password\"=\"dp1:"));
    EXPECT_FALSE(contains(full, "w5-secret"));
    EXPECT_FALSE(contains(full, "\"one\""));
    EXPECT_EQ(full.Right(2), "\n\n");

    // The switch overrules the passwords of the entries as well as the W5 one, whose whole section
    // disappears.
    settings.setSavePasswords(false);
    const CString reduced = settings.exportAsRegistryText("", true);
    EXPECT_TRUE(contains(reduced, "\"SavePasswords\"=dword:0\n"));
    EXPECT_FALSE(contains(reduced, "W5"));
    EXPECT_FALSE(contains(reduced, "Password\"="));
    EXPECT_FALSE(contains(reduced, "TEAKey"));

    // The filter reaches only the two options of its own.
    settings.setSavePasswords(true);
    const CString filtered = settings.exportAsRegistryText("DefaultVAA", true);
    EXPECT_EQ(filtered.Find("[HKEY_CURRENT_USER|VAAAccess]\n\"DefaultVAA\"=dword:0\n\n"), 0);
    EXPECT_TRUE(contains(filtered, "[HKEY_CURRENT_USER|VAAAccess\\W5]\n\"Password\"=\"dp1:"));
    // A filter that fits neither option still leaves the section's heading, with no values under
    // it.
    EXPECT_EQ(settings.exportAsRegistryText("Nothing", true).Find("[HKEY_CURRENT_USER|VAAAccess]\n\n"), 0);
}

TEST_F(VaaAccessTest, AccessSettingsOptionsAndTheirReadBack)
{
    VAAAccessMgmt settings(false);
    // The object's own options are taken with or without the VAAAccess prefix, while the entries
    // and W5 are reached by the full name with a backslash.
    EXPECT_TRUE(settings.setOption("VAAAccess.DefaultVAA", "2"));
    EXPECT_EQ(settings.getDefaultVAA(), 2);
    EXPECT_TRUE(settings.setOption("SavePasswords", "0"));
    EXPECT_FALSE(settings.getSavePasswords());
    EXPECT_TRUE(settings.setOption("VAAAccess\\W5.Password", "w5"));
    EXPECT_FALSE(settings.setOption("DefaultEntry", "1"));
    EXPECT_EQ(settings.getW5Password(), "w5");
    EXPECT_TRUE(settings.setOption("VAAAccess\\VAA3.Address", "33"));
    EXPECT_EQ(settings.getEntryAddress(3), 33);
    EXPECT_FALSE(settings.setOption("VAAAccess\\VAA3.Level", "1"));
    // An index outside the table gives 0 or an empty text, so callers get no error to tell it from
    // an entry without a value.
    EXPECT_EQ(settings.getEntryAddress(99), 0);
    EXPECT_EQ(settings.getEntryPassword(-1), "");
    EXPECT_EQ(settings.getEntryTEAKey(1), "");

    // The plain export of the W5 password is a name that setOption takes.
    settings.setSavePasswords(true);
    const StringList lines(settings.exportAsRegistryText("", false), "\n", true);
    VAAAccessMgmt other(false);
    for (int i = 0; i < lines.getCount(); ++i) {
        const int at = lines.getAt(i).Find('=');
        // The names go in whole here, since this setOption takes the VAAAccess prefix that the
        // entry table's own does not.
        if (at > 0)
            other.setOption(lines.getAt(i).Left(at), lines.getAt(i).Mid(at + 1));
    }
    EXPECT_EQ(other.getW5Password(), "w5");
    EXPECT_EQ(other.getDefaultVAA(), 2);

    const VAAAccessMgmt copy(settings);
    // The copy constructor leaves the W5 password behind but takes the default entry and the
    // entries' addresses.
    EXPECT_EQ(copy.getW5Password(), "");
    EXPECT_EQ(copy.getDefaultVAA(), 2);
    EXPECT_EQ(copy.getEntryAddress(3), 33);
    // Whether the store is enabled is separate from the constructor's flag, which was false for
    // the source of this copy.
    EXPECT_TRUE(copy.isStoreEnabled());
}

TEST_F(VaaAccessTest, AccessSettingsStoreOnlyWhenEnabled)
{
    {
        VAAAccessMgmt settings(true);
        settings.setDefaultVAA(4);
        settings.setOption("VAAAccess\\VAA3.Address", "70");
        settings.saveToRegistry();
    }
    CString protectedW5;
    ASSERT_EQ(platform::protectText("w5-stored", protectedW5), static_cast<LONG>(ERROR_SUCCESS));
    // Written straight to the registry in protected form, so that the load has to open it to give
    // the text in clear.
    CAppRegistry().writeString("VAAAccess\\W5", "Password", protectedW5);

    VAAAccessMgmt loaded(true);
    // The entry is already right before loadFromRegistry runs, which is then needed for the
    // default entry and the W5 password.
    EXPECT_EQ(loaded.getEntryAddress(3), 70);
    loaded.loadFromRegistry();
    EXPECT_EQ(loaded.getDefaultVAA(), 4);
    EXPECT_EQ(loaded.getW5Password(), "w5-stored");

    // Entries that are not registry-backed keep their defaults; the object's
    // own values load all the same.
    VAAAccessMgmt detached(false);
    detached.loadFromRegistry();
    EXPECT_EQ(detached.getEntryAddress(3), 64);
    EXPECT_EQ(detached.getDefaultVAA(), 4);
    EXPECT_EQ(detached.getW5Password(), "w5-stored");

    VAAAccessMgmt disabled(true);
    // Turns off both saving and loading of this object; a load that still ran alone would bring
    // the stored 4 back in place of 9.
    disabled.setStoreEnabled(false);
    disabled.setDefaultVAA(9);
    disabled.saveToRegistry();
    disabled.loadFromRegistry();
    EXPECT_EQ(disabled.getDefaultVAA(), 9);
    EXPECT_EQ(VAAAccessMgmt(true).getEntryAddress(3), 70);
}

// The whole export of a profile's access settings, secrets in the protected
// form only (which differs at every export, so it is compared as a mark).
TEST_F(VaaAccessTest, ExportMatchesTheGoldenTextAndHoldsNoSecretInClear)
{
    VAAAccessMgmt settings(false);
    settings.setDefaultVAA(2);
    settings.setW5Password("w5-secret");
    ASSERT_TRUE(settings.setOption("VAAAccess\\VAA1.Password", "one-secret"));
    ASSERT_TRUE(settings.setOption("VAAAccess\\VAA2.Password", "two-secret"));
    ASSERT_TRUE(settings.setOption("VAAAccess\\VAA2.TEAKey", "00112233445566778899AABBCCDDEEFF"));
    // Entry 8 has address 0 by default and is then not exported, so it gets an address here, while
    // VAAUser has its own set to 0. The golden text fixes what both changes do to the export.
    ASSERT_TRUE(settings.setOption("VAAAccess\\VAA8.Address", "33"));
    ASSERT_TRUE(settings.setOption("VAAAccess\\VAAUser.Address", "0"));

    const std::string exported = settings.exportAsRegistryText("", true).str();
    // The last text is set by no line of this test: it is the default password of entry 15, which
    // must not show either.
    for (const char* secret : {"w5-secret", "one-secret", "two-secret", "00112233445566778899AABBCCDDEEFF", "K904871"})
        EXPECT_EQ(exported.find(secret), std::string::npos) << secret;
    // Every protected value opens to its secret again.
    const std::regex protectedValue("dp1:[0-9A-F]+");
    std::vector<std::string> opened;
    for (auto it = std::sregex_iterator(exported.begin(), exported.end(), protectedValue); it != std::sregex_iterator();
         ++it) {
        CString plain;
        ASSERT_TRUE(platform::openStoredSecret(it->str().c_str(), plain));
        opened.push_back(plain.str());
    }
    // The order is that of the text: entries by index, a password before its key, W5 at the end.
    // Comparing the whole list also catches a protected value too many.
    EXPECT_EQ(opened, (std::vector<std::string>{"one-secret", "two-secret", "00112233445566778899AABBCCDDEEFF",
                                                "w5-secret"}));

    std::ifstream file(QUORLA_SOURCE_DIR "/dlms/client/tests/golden/vaa_access_export.txt", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty text, and the comparison at the end fails.
    std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file is read as binary, so carriage returns from a checkout with Windows line ends are
    // removed before comparing with the export's plain newlines.
    golden.erase(std::remove(golden.begin(), golden.end(), '\r'), golden.end());
    EXPECT_EQ(std::regex_replace(exported, protectedValue, "dp1:<protected>"), golden);
}

} // namespace
