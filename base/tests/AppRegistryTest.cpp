#include <gtest/gtest.h>

#include "base/CAppRegistry.h"

#include <filesystem>
#include <stdlib.h>
#include <string>

#include "base/CRegistryEdit.h"
#include "platform/DataProtection.h"
#include "platform/Folders.h"
#include "platform/Module.h"

namespace {

const char kProfile[] = "Software\\Norvane\\Quorla\\2.1";

class AppRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-appreg-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        platform::setFolderRootForTesting(root_);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
    }
    void TearDown() override
    {
        CAppRegistry::clearApplicationNames();
        CAppRegistry::setDefaultBase("");
        platform::setMachineRegistryWritableForTesting(false);
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root_);
    }

    static void put(HKEY root, const CString& path, const CString& name, const CString& text)
    {
        platform::setMachineRegistryWritableForTesting(true);
        CRegistryEdit edit;
        ASSERT_EQ(edit.create(root, path, nullptr, 0, KEY_WRITE, nullptr, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(edit.writeString(name, text), ERROR_SUCCESS);
        platform::setMachineRegistryWritableForTesting(false);
    }
    static void put(HKEY root, const CString& path, const CString& name, DWORD n)
    {
        platform::setMachineRegistryWritableForTesting(true);
        CRegistryEdit edit;
        ASSERT_EQ(edit.create(root, path, nullptr, 0, KEY_WRITE, nullptr, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(edit.writeDword(name, n), ERROR_SUCCESS);
        platform::setMachineRegistryWritableForTesting(false);
    }
    static bool keyExists(HKEY root, const CString& path)
    {
        CRegistryEdit edit;
        return edit.open(root, path, KEY_READ) == ERROR_SUCCESS;
    }

    std::string root_;
};

TEST_F(AppRegistryTest, KeyPathFromScopeBaseAndSubKey)
{
    const struct {
        int scope;
        const char* base;
        const char* path;
    } cases[] = {
        {RegistryScope::Software, "", "Software\\HDLC\\Client"},
        {RegistryScope::Maker, "", "Software\\Norvane\\HDLC\\Client"},
        {RegistryScope::Profile, "", "Software\\Norvane\\Quorla\\2.1\\HDLC\\Client"},
        {RegistryScope::Program, "", "Software\\Norvane\\Quorla\\HDLC\\Client"},
        {0, "", "HDLC\\Client"},
        {5, "", "HDLC\\Client"},
        {RegistryScope::Profile, "Other", "Software\\Other\\HDLC\\Client"},
        {0, "Other", "Software\\Other\\HDLC\\Client"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAppRegistry(HKEY_CURRENT_USER, c.scope, "HDLC\\Client", true, c.base).getKeyPath(), c.path)
            << "scope " << c.scope << " base " << c.base;

    CAppRegistry reg;
    reg.setKeyPath("Software\\X\\");
    EXPECT_EQ(reg.getKeyPath(), "Software\\X\\");
}

TEST_F(AppRegistryTest, WithoutApplicationNamesTheBaseDecides)
{
    CAppRegistry::clearApplicationNames();
    EXPECT_EQ(CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Program, "Sub").getKeyPath(),
              "Software\\Norvane\\ASWTest\\Sub");
    CAppRegistry::setDefaultBase("Tool");
    EXPECT_EQ(CAppRegistry(HKEY_CURRENT_USER, 0, "Sub").getKeyPath(), "Software\\Tool\\Sub");
    EXPECT_EQ(CAppRegistry(HKEY_CURRENT_USER, 3, "Sub", true, "Given").getKeyPath(), "Software\\Given\\Sub");
}

TEST_F(AppRegistryTest, ProgramNamesCarryTheFileVersion)
{
    const AppRegistryNames names = AppRegistryNames::forProgram();
    const platform::ProgramVersion v = platform::programVersion();
    ASSERT_GE(v.major, 1u);
    CString profile;
    profile.Format("Quorla\\%u.%u", v.major, v.minor);
    EXPECT_EQ(names.registryKey, "Norvane");
    EXPECT_EQ(names.profileName, profile);
    EXPECT_EQ(names.applicationName, "Quorla");

    CAppRegistry::setApplicationNames(names);
    EXPECT_EQ(CAppRegistry().getKeyPath(), "Software\\Norvane\\" + profile);
}

TEST_F(AppRegistryTest, ReadsFallBackToTheMachineThenToTheDefault)
{
    put(HKEY_LOCAL_MACHINE, kProfile, "Both", 1);
    put(HKEY_CURRENT_USER, kProfile, "Both", 2);
    put(HKEY_LOCAL_MACHINE, kProfile, "MachineOnly", 3);
    put(HKEY_LOCAL_MACHINE, kProfile, "MachineText", "machine");
    put(HKEY_CURRENT_USER, kProfile, "UserText", "user");

    CAppRegistry user;
    EXPECT_EQ(user.readNumber("", "Both", 9), 2u); // the user's value hides the machine's
    EXPECT_EQ(user.readNumber("", "MachineOnly", 9), 3u);
    EXPECT_EQ(user.readNumber("", "Nowhere", 9), 9u);
    EXPECT_EQ(user.readString("", "MachineText", "d"), "machine");
    EXPECT_EQ(user.readString("", "UserText", "d"), "user");
    EXPECT_EQ(user.readString("", "Nowhere", "d"), "d");
    // A key missing below the user's root is no obstacle to the fallback.
    put(HKEY_LOCAL_MACHINE, CString(kProfile) + "\\M", "n", 5);
    EXPECT_EQ(user.readNumber("M", "n", 9), 5u);

    CAppRegistry noFallback(HKEY_CURRENT_USER, RegistryScope::Profile, "", false);
    EXPECT_EQ(noFallback.readNumber("", "MachineOnly", 9), 9u);
    EXPECT_EQ(noFallback.readString("", "MachineText", "d"), "d");

    CAppRegistry machine(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(machine.readNumber("", "Both", 9), 1u);
    EXPECT_EQ(machine.readString("", "UserText", "d"), "d");
}

// A long text is the user's own: it hides the machine's and never gives way
// to the default, up to the most the store holds.
TEST_F(AppRegistryTest, TextsOfAnyLengthTheStoreHoldsReadBackWhole)
{
    CAppRegistry reg;
    for (const int length : {999, 1000, 1100, 4000, 65536, static_cast<int>(platform::kMaxRegistryValueSize) - 1}) {
        SCOPED_TRACE(length);
        const CString text('b', length);
        put(HKEY_CURRENT_USER, kProfile, "Long", text);
        put(HKEY_LOCAL_MACHINE, kProfile, "Long", "machine");
        EXPECT_EQ(reg.readString("", "Long", "d"), text);
        put(HKEY_LOCAL_MACHINE, kProfile, "MachineLong", text);
        EXPECT_EQ(reg.readString("", "MachineLong", "d"), text);
    }
    // A sealed secret is twice as long as the clear one, and more.
    CString sealed;
    ASSERT_TRUE(platform::sealSecret(CString('k', 500), sealed));
    ASSERT_GT(sealed.GetLength(), 1000);
    ASSERT_TRUE(reg.writeString("Access", "Key", sealed));
    CString opened;
    EXPECT_TRUE(platform::openStoredSecret(reg.readString("Access", "Key", ""), opened));
    EXPECT_EQ(opened, CString('k', 500));

    EXPECT_FALSE(reg.writeString("", "Long", CString('c', static_cast<int>(platform::kMaxRegistryValueSize))));
    EXPECT_EQ(reg.readString("", "Long", "d").GetLength(), static_cast<int>(platform::kMaxRegistryValueSize) - 1);
}

TEST_F(AppRegistryTest, TextsStopAtTheirFirstZeroAndNeedNoZero)
{
    CRegistryEdit edit;
    ASSERT_EQ(edit.create(HKEY_CURRENT_USER, kProfile, nullptr, 0, KEY_WRITE, nullptr, nullptr), ERROR_SUCCESS);
    const BYTE unterminated[] = {'a', 'b'};
    const BYTE embedded[] = {'a', 0, 'b', 0};
    ASSERT_EQ(RegSetValueEx(edit.getKey(), "Raw", 0, REG_BINARY, unterminated, sizeof unterminated), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(edit.getKey(), "Zero", 0, REG_SZ, embedded, sizeof embedded), ERROR_SUCCESS);
    CAppRegistry reg;
    EXPECT_EQ(reg.readString("", "Raw", "d"), "ab");
    EXPECT_EQ(reg.readString("", "Zero", "d"), "a");
}

TEST_F(AppRegistryTest, WritesCreateEveryLevel)
{
    CAppRegistry reg(HKEY_CURRENT_USER, RegistryScope::Profile, "HDLC");
    ASSERT_FALSE(keyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_TRUE(reg.writeNumber("Client\\Port", "Number", 42));
    for (const char* level : {"Software", "Software\\Norvane", "Software\\Norvane\\Quorla",
                              "Software\\Norvane\\Quorla\\2.1", "Software\\Norvane\\Quorla\\2.1\\HDLC",
                              "Software\\Norvane\\Quorla\\2.1\\HDLC\\Client\\Port"})
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, level)) << level;
    EXPECT_TRUE(reg.writeString("Client\\Port\\", "Text", "t")); // a trailing backslash reaches the same key
    EXPECT_EQ(reg.readNumber("Client\\Port\\", "Number", 0), 42u);
    EXPECT_EQ(reg.readString("Client\\Port", "Text", "d"), "t");
    EXPECT_EQ(CAppRegistry(HKEY_CURRENT_USER, 3, "HDLC\\Client\\Port\\").readNumber("", "Number", 0), 42u);

    // The machine tree cannot be written; nothing falls back for writing.
    CAppRegistry machine(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.writeNumber("", "Number", 1));
    EXPECT_FALSE(machine.writeString("New", "Text", "t"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software"));
}

TEST_F(AppRegistryTest, OpeningForReadingNeedsEveryLevel)
{
    put(HKEY_CURRENT_USER, CString(kProfile) + "\\A\\B", "v", 1);
    CAppRegistry reg;
    CRegistryEdit key;
    EXPECT_TRUE(reg.openKey(HKEY_CURRENT_USER, key, "A\\B", true));
    EXPECT_EQ(key.getPath(), CString(kProfile) + "\\A\\B");
    EXPECT_FALSE(reg.openKey(HKEY_CURRENT_USER, key, "A\\C", true));
    EXPECT_FALSE(reg.openKey(HKEY_LOCAL_MACHINE, key, "A\\B", true));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, CString(kProfile) + "\\A\\C"));
}

TEST_F(AppRegistryTest, DeletingValuesAndKeysTellsWhatHappened)
{
    put(HKEY_CURRENT_USER, kProfile, "Keep", 1);
    put(HKEY_CURRENT_USER, CString(kProfile) + "\\Old\\Deep", "v", 2);
    put(HKEY_CURRENT_USER, CString(kProfile) + "\\Old", "w", "x");

    CAppRegistry reg;
    EXPECT_TRUE(reg.deleteValue("Old", "w"));
    EXPECT_EQ(reg.readString("Old", "w", "gone"), "gone");
    EXPECT_FALSE(reg.deleteValue("Old", "w"));       // nothing left to delete
    EXPECT_FALSE(reg.deleteValue("Missing", "w"));   // no such key

    // A name without a level would take the program's whole key.
    EXPECT_FALSE(reg.deleteKey(""));
    EXPECT_FALSE(reg.deleteKey("\\\\"));
    EXPECT_EQ(reg.readNumber("", "Keep", 0), 1u);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, CString(kProfile) + "\\Old\\Deep"));

    // The machine root of an object does not matter: keys go below the user's root.
    CAppRegistry machine(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(machine.deleteKey("Old"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, CString(kProfile) + "\\Old"));
    EXPECT_EQ(reg.readNumber("", "Keep", 0), 1u);
    EXPECT_FALSE(reg.deleteKey("Old"));

    CAppRegistry missing(HKEY_CURRENT_USER, 3, "NotThere");
    EXPECT_FALSE(missing.deleteKey("Old"));
}

} // namespace
