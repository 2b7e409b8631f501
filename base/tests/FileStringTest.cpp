#include <gtest/gtest.h>

#include "base/FileString.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

#include "base/CAppRegistry.h"
#include "base/ModuleVersionInfo.h"
#include "platform/Folders.h"
#include "platform/Module.h"

namespace {

namespace fs = std::filesystem;

class FileStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-filestring-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        platform::setFolderRootForTesting(root_);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
    }
    void TearDown() override
    {
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        fs::remove_all(root_);
    }
    static void set(const CString& section, const CString& name, const CString& text)
    {
        ASSERT_TRUE(CAppRegistry().writeString(section, name, text));
    }
    static FileString dataFile(const CString& name, const CString& extension = "lmo", const CString& postfix = "",
                               int kind = DefaultFolderKind::ProgramFolder)
    {
        return FileString(name, "Ignored", "Ignored", "/ignored", extension, postfix, true, kind);
    }

    std::string root_;
};

TEST_F(FileStringTest, DataFilesGoIntoTheDataPathOrTheProgramFolder)
{
    set("Path", "DataPath", "D:\\Models");
    set("Ignored", "IgnoredPath", "/elsewhere");
    set("Ignored", "IgnoredExt", "xxx");
    EXPECT_EQ(dataFile("Meter"), "D:/Models/Meter.lmo");

    set("Path", "DataPath", "/srv/models/");
    const struct {
        const char* name;
        const char* extension;
        const char* postfix;
        const char* path;
    } cases[] = {
        {"Meter", "lmo", "", "/srv/models/Meter.lmo"},
        {"Meter", "lmo", "_p", "/srv/models/Meter_p.lmo"},
        {"Meter", "", "", "/srv/models/Meter."},       // the dot stays with an empty extension
        {"Meter.bak", "lmo", "_p", "/srv/models/Meter.bak"}, // has an extension already
        {"C:\\a.b\\Meter", "lmo", "_p", "C:/a.b/Meter_p.lmo"}, // a dot in a folder name is no extension
        {"sub\\Meter", "lmo", "", "sub/Meter.lmo"},     // a folder part keeps the name relative
        {"sub/Meter", "lmo", "", "sub/Meter.lmo"},
        {"/abs/Meter.pmo", "lmo", "", "/abs/Meter.pmo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dataFile(c.name, c.extension, c.postfix), c.path) << c.name;

    set("Path", "DataPath", "");
    EXPECT_EQ(dataFile("Meter"), platform::moduleFolder() + "Meter.lmo");
    EXPECT_EQ(dataFile("Meter", "lmo", "", 7), "Meter.lmo"); // a kind without a folder
}

TEST_F(FileStringTest, OtherCategoriesTakeFolderExtensionAndPostfixFromTheirSection)
{
    const auto serviceFile = [] {
        return FileString("Meter", "ZuraViv", "ServiceDevicDescr", "", "dds", "", false,
                          DefaultFolderKind::PersonalFolder);
    };
    const CString personal = getPersonalFolder(true, true, "", false);
    ASSERT_FALSE(personal.IsEmpty());
    EXPECT_EQ(serviceFile(), personal + "Meter.dds");
    EXPECT_TRUE(isExistingDirectory(personal)); // the default folder is made

    set("ZuraViv", "ServiceDevicDescrExt", "sdd");
    set("ZuraViv", "ServiceDevicDescrPostfix", "_v2");
    set("ZuraViv", "ServiceDevicDescrPath", "/srv/service");
    EXPECT_EQ(serviceFile(), "/srv/service/Meter_v2.sdd");

    EXPECT_EQ(FileString("Log", "ZuraViv", "DDLogPhys", "/var/log/q", "txt", "", false, 0), "/var/log/q/Log.txt");
    EXPECT_EQ(FileString("Log", "ZuraViv", "ElementWatch", "", "txt", "", false, 0),
              platform::moduleFolder() + "Log.txt");
}

TEST_F(FileStringTest, PathsTakenApart)
{
    const struct {
        const char* path;
        const char* drive;
        const char* folder;
        const char* title;
        const char* extension;
        const char* normalized;
        bool isFolder;
    } cases[] = {
        {"C:\\a\\b.txt", "C:", "/a/", "b", "txt", "C:/a/b.txt", false},
        {"/opt/q/Meter.lmo", "", "/opt/q/", "Meter", "lmo", "/opt/q/Meter.lmo", false},
        {"/opt/q/", "", "/opt/q/", "", "", "/opt/q", true},
        {"/opt\\q\\", "", "/opt/q/", "", "", "/opt/q", true},
        {"/opt/q", "", "/opt/", "q", "", "/opt/q", false},
        {"a.b/c", "", "a.b/", "c", "", "a.b/c", false},
        {"name.tar.gz", "", "", "name.tar", "gz", "name.tar.gz", false},
        {"\\:x", "", "/", ":x", "", "/:x", false}, // only a letter makes a drive
        {"/", "", "/", "", "", "", true},
        {"", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        const FileString f(c.path);
        EXPECT_EQ(f.getDrive(), c.drive) << c.path;
        EXPECT_EQ(f.getFolderPart(), c.folder) << c.path;
        EXPECT_EQ(f.getDirectory(), CString(c.drive) + c.folder) << c.path;
        EXPECT_EQ(f.getFileTitle(), c.title) << c.path;
        EXPECT_EQ(f.getExtension(), c.extension) << c.path;
        EXPECT_EQ(f.getNormalizedPath(), c.normalized) << c.path;
        EXPECT_EQ(f.isFolder(), c.isFolder) << c.path;
        EXPECT_EQ(f.hasFileName(), !c.isFolder) << c.path;
    }
    EXPECT_EQ(FileString("C:\\x").getDriveLetter(), "C");

    const std::string file = root_ + "/file.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileString(file.c_str()).exists());
    EXPECT_TRUE(FileString((root_ + "/").c_str()).exists());
    EXPECT_FALSE(FileString((root_ + "/missing.txt").c_str()).exists());
}

TEST_F(FileStringTest, SpecialFolders)
{
    EXPECT_EQ(FileString(SpecialFolder::None), "");
    EXPECT_EQ(FileString(static_cast<SpecialFolder>(9)), "");
    EXPECT_EQ(FileString(SpecialFolder::ProgramFile), platform::modulePath());
    EXPECT_EQ(FileString(SpecialFolder::ProgramFileAlt), platform::modulePath());
    EXPECT_EQ(FileString(SpecialFolder::TempFolder), platform::specialFolderPath(platform::SpecialFolder::Temp));

    const FileString first(SpecialFolder::NewTempFile);
    const FileString second(SpecialFolder::NewTempFile);
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.getDirectory(), platform::specialFolderPath(platform::SpecialFolder::Temp));
    EXPECT_EQ(first.getFileTitle().Left(1), "~");
    struct stat st {};
    ASSERT_EQ(::stat(first, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // private from the start

    FileString reused("old");
    reused.setSpecialFolder(SpecialFolder::None);
    EXPECT_EQ(reused, "");
}

TEST_F(FileStringTest, ProgramFoldersBelowTheShellFolders)
{
    const CString appData = platform::specialFolderPath(platform::SpecialFolder::UserConfig);
    ASSERT_FALSE(appData.IsEmpty());
    const CString expected = appData + "Norvane/" + platform::moduleTitle() + "/Options/";
    EXPECT_EQ(getAppDataFolder(true, true, "Options", true), expected);
    EXPECT_TRUE(isExistingDirectory(expected));
    EXPECT_EQ(getAppDataFolder(false, false, "", false), appData);
    EXPECT_EQ(getCommonAppDataFolder(false, false, "", false),
              platform::specialFolderPath(platform::SpecialFolder::MachineConfig));

    // A folder set in the settings wins, gets one trailing separator, and
    // must be absolute.
    CAppRegistry shell(HKEY_CURRENT_USER, 0, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    const CString desk = CString(root_.c_str()) + "/desk";
    ASSERT_TRUE(shell.writeString("", "Desktop", desk + "\\"));
    EXPECT_EQ(readShellFolder(HKEY_CURRENT_USER, "Desktop"), desk + "/");
    const CString deep = desk + "/" + CString('d', 300);
    ASSERT_TRUE(shell.writeString("", "Desktop", deep));
    EXPECT_EQ(readShellFolder(HKEY_CURRENT_USER, "Desktop"), deep + "/");
    ASSERT_TRUE(shell.writeString("", "Desktop", desk + "\\"));
    EXPECT_EQ(FileString(SpecialFolder::Desktop), desk + "/");
    EXPECT_EQ(getUserFolder("Desktop", true, false, "a\\b", false), desk + "/Norvane/a/b/");
    EXPECT_EQ(FileString(SpecialFolder::Favorites), ""); // no counterpart here
    for (const char* notAbsolute : {"desk", "C:\\Users\\u\\Desktop"}) {
        ASSERT_TRUE(shell.writeString("", "Desktop", notAbsolute));
        EXPECT_EQ(getUserFolder("Desktop", false, false, "", false), "") << notAbsolute;
    }

    EXPECT_EQ(getProgramFilesFolder(true, false, "", false), "");
    CAppRegistry setup(HKEY_CURRENT_USER, 0, "Software\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_TRUE(setup.writeString("", "ProgramFilesDir", "/opt"));
    EXPECT_EQ(getProgramFilesFolder(true, false, "", false), ""); // read below the machine root only
    EXPECT_EQ(getWindowsSetupFolderPath(HKEY_CURRENT_USER, "ProgramFilesDir", true, false, "", false),
              "/opt/Norvane/");

    // A base folder that cannot be made gives no folder.
    std::ofstream(desk.GetString()) << "a file in the way";
    ASSERT_TRUE(shell.writeString("", "Desktop", desk + "/"));
    EXPECT_EQ(getUserFolder("Desktop", false, false, "x", true), "");
}

TEST_F(FileStringTest, CreatingFoldersLevelByLevel)
{
    const CString base = CString(root_.c_str());
    EXPECT_TRUE(createDirectories(base + "\\x\\y\\"));
    EXPECT_TRUE(isExistingDirectory(base + "/x"));
    EXPECT_TRUE(isExistingDirectory(base + "/x/y"));
    EXPECT_TRUE(createDirectories(base + "/x/y")); // already there
    EXPECT_TRUE(createDirectories("/"));

    std::ofstream((root_ + "/x/file").c_str()) << "x";
    EXPECT_FALSE(createDirectories(base + "/x/file/deeper")); // a file in the way
    EXPECT_FALSE(isExistingDirectory(base + "/x/file"));

    EXPECT_FALSE(createDirectories(""));
    // A drive is never made: here it is only a folder that must exist.
    const fs::path cwd = fs::current_path();
    fs::current_path(root_);
    EXPECT_FALSE(createDirectories("Q:\\data"));
    EXPECT_FALSE(isExistingDirectory("Q:"));
    fs::create_directory("Q:");
    EXPECT_TRUE(createDirectories("Q:\\data"));
    EXPECT_TRUE(isExistingDirectory("Q:/data"));
    fs::current_path(cwd);

    EXPECT_FALSE(isExistingDirectory(nullptr));
    EXPECT_FALSE(isExistingDirectory((root_ + "/x/file").c_str()));
}

TEST(ModuleVersionInfo, TheProgramsOwnBlock)
{
    const ModuleVersionInfo info;
    const platform::ProgramVersion v = platform::programVersion();
    EXPECT_GE(info.fileVersionNumbers[0], 1);
    EXPECT_EQ(info.fileVersionNumbers[0], static_cast<int>(v.major));
    EXPECT_EQ(info.fileVersionNumbers[1], static_cast<int>(v.minor));
    EXPECT_EQ(info.fileVersionNumbers[2], static_cast<int>(v.patch));
    EXPECT_EQ(info.productVersionNumbers[0], static_cast<int>(v.major));
    EXPECT_EQ(info.companyName, "Norvane");
    EXPECT_EQ(info.productName, "Quorla");
    EXPECT_EQ(info.internalName, "Quorla");
    EXPECT_EQ(info.legalCopyright, "No copyright info");
    EXPECT_EQ(info.author, "");
    EXPECT_EQ(info.betaBuild, "");
    CString version;
    version.Format("%u.%u.%u.%u", v.major, v.minor, v.patch, v.build);
    EXPECT_EQ(info.fileVersion, version);
}

TEST(ModuleVersionInfo, AFileWithoutABlockLeavesEverythingEmpty)
{
    ModuleVersionInfo info;
    info.load("/nonexistent/program");
    for (const CString* text : {&info.internalName, &info.productName, &info.author, &info.fileVersion,
                                &info.productVersion, &info.legalCopyright, &info.betaBuild, &info.specialBuild,
                                &info.companyName})
        EXPECT_EQ(*text, "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.fileVersionNumbers[i], 0);
        EXPECT_EQ(info.productVersionNumbers[i], 0);
    }
}

TEST(ModuleVersionInfo, VersionNumbersFromText)
{
    const struct {
        const char* text;
        int a, b, c, d;
    } cases[] = {
        {"2, 1, 0, 17", 2, 1, 0, 17},
        {"2.1.0.17", 2, 1, 0, 17},
        {"1,2.3", 1, 2, 3, -1}, // commas first, then dots; the last number is missing
        {"3", 3, -1, -1, -1},
        {"", 0, -1, -1, -1},
        {"x.y", 0, 0, -1, -1},
        {"99999999999.1", 2147483647, 1, -1, -1},
    };
    for (const auto& c : cases) {
        int a = -1, b = -1, cc = -1, d = -1;
        EXPECT_TRUE(ModuleVersionInfo::parseVersionNumbers(c.text, a, b, cc, d)) << c.text;
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
        EXPECT_EQ(cc, c.c) << c.text;
        EXPECT_EQ(d, c.d) << c.text;
    }
    int a = 5, b = 5, c = 5, d = 5;
    EXPECT_FALSE(ModuleVersionInfo::parseVersionNumbers(nullptr, a, b, c, d));
    EXPECT_EQ(a, 5);
}

} // namespace
