/*
 * Exercises the Win32-style registry calls, which here keep their data in a text file below a
 * temporary folder root. Small helpers open a key, do one thing and close it, so most tests name a
 * path and compare the return code. Forked children and threads check that changes meet in the
 * shared file without loss, while write hooks, a simulated full disk, a held lock and hand-damaged
 * text check what is left after trouble. The fixture points the platform's folder root at the
 * temporary folder and resets the switches afterwards. The final test needs no fixture, as it
 * passes store text straight to the parser.
 */
#include <gtest/gtest.h>

#include "platform/Registry.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/tests/ScriptedWaiter.h"

namespace {

const char kProfile[] = "Software\\Norvane\\Quorla\\1.0";

// Runs fn in a forked child; gives its exit code, or -signal when killed.
int inChild(const std::function<int()>& fn)
{
    pid_t pid = ::fork();
    // The child leaves through _exit, so it neither returns into the test runner nor runs the exit
    // handlers and stream flushes it inherited from the parent.
    if (pid == 0)
        ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit code lies between 0 and 255, so a negative result cannot be mistaken for one: a
    // child killed by SIGKILL gives -9.
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Creates any missing level of the path on the way, so tests need no separate setup of parent
// keys. It gives the first code that is not success, and the handle is closed whether or not the
// value could be set.
LONG setDword(HKEY root, const std::string& path, const char* name, DWORD v)
{
    HKEY k = nullptr;
    DWORD disp = 0;
    LONG rc = RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &k, &disp);
    if (rc)
        return rc;
    rc = RegSetValueEx(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    RegCloseKey(k);
    return rc;
}

// Opens without creating, so a missing key gives an error and asking for a value does not change
// the store.
LONG getDword(HKEY root, const std::string& path, const char* name, DWORD& v)
{
    HKEY k = nullptr;
    LONG rc = RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &k);
    if (rc)
        return rc;
    DWORD type = 0;
    DWORD size = sizeof v;
    rc = RegQueryValueEx(k, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
    RegCloseKey(k);
    return rc;
}

LONG setString(HKEY root, const std::string& path, const char* name, const std::string& text)
{
    HKEY k = nullptr;
    LONG rc = RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr);
    if (rc)
        return rc;
    // The size counts the ending zero, as REG_SZ data does: "COM3" is stored as 5 bytes.
    rc = RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    RegCloseKey(k);
    return rc;
}

// Reads text into a fixed buffer of 1000 bytes and leaves the caller's string untouched unless the
// query succeeds. A null name asks for the key's default value.
LONG getString(HKEY root, const std::string& path, const char* name, std::string& text)
{
    HKEY k = nullptr;
    LONG rc = RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &k);
    if (rc)
        return rc;
    char buf[1000];
    DWORD size = sizeof buf;
    rc = RegQueryValueEx(k, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
    // One ending zero is dropped if it is there, so 5 stored bytes come back as the 4 characters
    // of "COM3". The test of size comes first because an empty value has no last byte to look at.
    if (rc == ERROR_SUCCESS)
        text.assign(buf, size > 0 && buf[size - 1] == '\0' ? size - 1 : size);
    RegCloseKey(k);
    return rc;
}

bool keyExists(HKEY root, const std::string& path)
{
    HKEY k = nullptr;
    // Any failure to open counts as absent, a refused access as well as a missing key.
    if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &k))
        return false;
    RegCloseKey(k);
    return true;
}

// Gives each test an empty store of its own. The root must be set before the first registry call,
// or that call would work on the real settings of whoever runs the tests.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-registry-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        platform::setFolderRootForTesting(root_);
        platform::setMachineRegistryWritableForTesting(false);
    }
    void TearDown() override
    {
        // These settings outlive the fixture object, so they are put back here, also when an
        // ASSERT left a test halfway, for instance with the machine tree still writable. The
        // folder is removed last, once nothing points into it.
        platform::setAtomicWriteHookForTesting(nullptr);
        platform::setWriteRecordFolder(std::string());
        platform::setMachineRegistryWritableForTesting(false);
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root_);
    }
    std::string root_;
};

TEST_F(RegistryTest, ValuesOfEveryTypeReachAnotherProcess)
{
    const std::string path = std::string(kProfile) + "\\HDLC\\Client";
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, path, "Baudrate", 9600), ERROR_SUCCESS);
    ASSERT_EQ(setString(HKEY_CURRENT_USER, path, "PortDefault", "COM3"), ERROR_SUCCESS);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_WRITE, &k), ERROR_SUCCESS);
    // These bytes are the hard ones for a text store: a zero, the tab and line-end characters that
    // separate its fields and lines, the percent sign that starts its escapes, and two bytes above
    // 127.
    const BYTE blob[] = {0x00, 0x09, 0x0D, 0x0A, '%', 0xFF, 0x80};
    ASSERT_EQ(RegSetValueEx(k, "Secret", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    RegCloseKey(k);

    // The child starts with a copy of the parent's memory, so its reads alone would not prove
    // much. FromChild does: the parent can learn of that value only through the store. The codes 1
    // to 4 tell which step failed.
    int rc = inChild([&] {
        DWORD baud = 0;
        std::string port;
        if (getDword(HKEY_CURRENT_USER, path, "Baudrate", baud) || baud != 9600)
            return 1;
        if (getString(HKEY_CURRENT_USER, path, "PortDefault", port) || port != "COM3")
            return 2;
        HKEY c = nullptr;
        BYTE got[16] = {};
        // The buffer is larger than the 7 bytes stored, so the comparison with sizeof blob shows
        // that the call writes the true size back.
        DWORD size = sizeof got;
        DWORD type = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &c)
            || RegQueryValueEx(c, "Secret", nullptr, &type, got, &size) || type != REG_BINARY || size != sizeof blob
            || std::memcmp(got, blob, sizeof blob) != 0)
            return 3;
        RegCloseKey(c);
        return setDword(HKEY_CURRENT_USER, path, "FromChild", 7) ? 4 : 0;
    });
    EXPECT_EQ(rc, 0);
    DWORD fromChild = 0;
    EXPECT_EQ(getDword(HKEY_CURRENT_USER, path, "FromChild", fromChild), ERROR_SUCCESS);
    EXPECT_EQ(fromChild, 7u);
}

TEST_F(RegistryTest, MissingValuesAndKeysAreNotFound)
{
    // This makes the key itself exist, so the first result below is about the missing value and
    // not about a missing key.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "Present", 1), ERROR_SUCCESS);
    DWORD v = 0;
    EXPECT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "Absent", v), ERROR_FILE_NOT_FOUND);
    // The handle starts out as something other than null, so the null found afterwards shows that
    // a failed open clears it.
    HKEY k = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(k, nullptr);
    // The same path exists in the user's tree, and must not be found through the machine's.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(k, "Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(k, "Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(k, "Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(k, "Present"), ERROR_SUCCESS);
    // With null for type, data and size, the query still tells whether the value is there.
    EXPECT_EQ(RegQueryValueEx(k, "Present", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(k);
}

TEST_F(RegistryTest, ShortBufferGivesMoreDataAndTheSizeNeeded)
{
    ASSERT_EQ(setString(HKEY_CURRENT_USER, kProfile, "Port", "COM12"), ERROR_SUCCESS);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &k), ERROR_SUCCESS);

    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    // The value takes 6 bytes, five characters and the zero, so 3 is too few. The call must give
    // the needed 6 in size and the type even though it copies nothing.
    DWORD size = 3;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(k, "Port", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(buf[0], 'x'); // the short buffer is left alone

    size = 0;
    // A null buffer asks for the size alone, which is success and not ERROR_MORE_DATA, even with
    // size at 0.
    EXPECT_EQ(RegQueryValueEx(k, "Port", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    // size still holds the 6 from the query above, so this also checks that a buffer of exactly
    // the right size is enough.
    EXPECT_EQ(RegQueryValueEx(k, "Port", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "COM12");
    // A buffer without a size is refused, since the call could not know how much fits.
    EXPECT_EQ(RegQueryValueEx(k, "Port", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(k);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheCaseTheyWereMadeWith)
{
    // Windows-1252: 0xE4 is a-umlaut, 0xC4 its capital.
    const std::string made = "Software\\Norvane\\Z\xE4hler";
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, made, "BaudRate", 1), ERROR_SUCCESS);
    // Both the path and the value name differ from the first call in case alone, so this must
    // overwrite the 1 and not add a second key or value beside it.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "SOFTWARE\\norvane\\Z\xC4HLER", "BAUDRATE", 2), ERROR_SUCCESS);
    DWORD v = 0;
    EXPECT_EQ(getDword(HKEY_CURRENT_USER, "software\\NORVANE\\z\xE4hler", "baudrate", v), ERROR_SUCCESS);
    EXPECT_EQ(v, 2u);

    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\norvane", 0, KEY_READ, &k), ERROR_SUCCESS);
    char name[64];
    DWORD cch = sizeof name;
    ASSERT_EQ(RegEnumKeyEx(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Z\xE4hler");
    // A second item here would mean that the other spelling had made a key of its own.
    EXPECT_EQ(RegEnumKeyEx(k, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(k);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, made.c_str(), 0, KEY_READ, &k), ERROR_SUCCESS);
    // The length is both input and output, so after the last call it no longer holds the size of
    // the buffer and has to be set again.
    cch = sizeof name;
    ASSERT_EQ(RegEnumValue(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "BaudRate");
    EXPECT_EQ(RegEnumValue(k, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(k);
}

TEST_F(RegistryTest, CreateMakesEveryMissingLevelAndTellsWhetherItWasNew)
{
    struct Case {
        const char* path;
        DWORD disposition;
    };
    // The order matters, as each row builds on the keys made by those before it. Creating A\B\C
    // also makes B, so the next row finds B already there. The last two rows show that a trailing
    // or doubled backslash adds no level.
    const Case cases[] = {
        {"Software\\A", REG_CREATED_NEW_KEY},
        {"Software\\a", REG_OPENED_EXISTING_KEY},
        {"Software\\A\\B\\C", REG_CREATED_NEW_KEY},
        {"Software\\A\\B", REG_OPENED_EXISTING_KEY},
        {"Software\\A\\B\\C\\", REG_OPENED_EXISTING_KEY},
        {"Software\\\\A\\B\\\\C", REG_OPENED_EXISTING_KEY},
    };
    for (const auto& c : cases) {
        HKEY k = nullptr;
        DWORD disp = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, c.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, &disp),
                  ERROR_SUCCESS)
            << c.path;
        EXPECT_EQ(disp, c.disposition) << c.path;
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    }

    // The walk the settings class does: open each level, create the next.
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent,
                             nullptr),
              ERROR_SUCCESS);
    HKEY child = nullptr;
    DWORD disp = 0;
    // The path is relative to the handle and two levels deep. The right to create comes from the
    // parent's handle, so asking for KEY_READ on the new key does not prevent its creation.
    ASSERT_EQ(RegCreateKeyEx(parent, "D\\E", 0, nullptr, 0, KEY_READ, nullptr, &child, &disp), ERROR_SUCCESS);
    EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\A\\D\\E"));
    // A handle opened for reading only may not create below itself.
    HKEY grandChild = nullptr;
    EXPECT_EQ(RegCreateKeyEx(child, "F", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &grandChild, nullptr),
              ERROR_ACCESS_DENIED);
    DWORD one = 1;
    // Setting a value needs the write right of the handle too, although this very handle came from
    // the call that created the key.
    EXPECT_EQ(RegSetValueEx(child, "X", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_ACCESS_DENIED);
    RegCloseKey(child);
    RegCloseKey(parent);
    // A handle closed once is no longer known, so a second close and a query through it both give
    // an error and do not reach a key.
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(child, "X", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, DeleteKeyNeedsALeafAndDeleteTreeTakesTheSubtree)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\T\\Sub\\Leaf", "V", 1), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\T\\Sub", "V", 1), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\T\\Other", "V", 1), ERROR_SUCCESS);
    HKEY t = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\T", 0, KEY_READ | KEY_WRITE, &t), ERROR_SUCCESS);
    HKEY sub = nullptr;
    // This handle is opened before the deletions and kept across them, to see later what it says
    // about a key that is gone.
    ASSERT_EQ(RegOpenKeyEx(t, "Sub", 0, KEY_READ, &sub), ERROR_SUCCESS);

    // Sub still has Leaf below it, so the plain delete must refuse. Once Leaf is deleted and two
    // new levels are put back, the tree delete has a real subtree to remove.
    EXPECT_EQ(RegDeleteKey(t, "Sub"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(t, "Sub\\Leaf"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\T\\Sub\\Leaf"));
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\T\\Sub\\Leaf\\Deeper", "V", 1), ERROR_SUCCESS);
    // The name is given in capitals, so deleting is held to the same rule about case as opening.
    EXPECT_EQ(RegDeleteTree(t, "SUB"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\T\\Sub"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\T\\Other"));
    // A handle whose key went away says so.
    EXPECT_EQ(RegQueryValueEx(sub, "V", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(sub);

    // Without a sub-key the tree below goes, the key stays.
    DWORD one = 1;
    // The value is set on T itself, because the call below must clear the key's own values along
    // with its sub-keys.
    ASSERT_EQ(RegSetValueEx(t, "Own", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(t, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\T"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\T\\Other"));
    EXPECT_EQ(RegQueryValueEx(t, "Own", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(t);
}

TEST_F(RegistryTest, EnumerationListsKeysByNameAndValuesInWriteOrder)
{
    // The names are written out of order and in mixed case. Sorted by byte, "dlms" would come
    // last, since small letters follow capitals; the expected list has it first, so case must not
    // count.
    for (const char* k : {"Wrapper", "dlms", "HDLC", "Network"})
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, std::string(kProfile) + "\\" + k, "V", 1), ERROR_SUCCESS);
    for (const char* v : {"Zeta", "alpha", "Mid"})
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, v, 1), ERROR_SUCCESS);
    ASSERT_EQ(setString(HKEY_CURRENT_USER, kProfile, "Text", "abcdef"), ERROR_SUCCESS);

    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &k), ERROR_SUCCESS);
    std::vector<std::string> keys;
    char name[256];
    DWORD i = 0;
    for (;; ++i) {
        // The length is set afresh for each call, as the call replaces it with the length of the
        // name it found.
        DWORD cch = sizeof name;
        LONG rc = RegEnumKeyEx(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        // On success the length leaves out the ending zero. When the buffer is too short, as
        // further down, the needed size includes it: 7 for "Network" against 8.
        EXPECT_EQ(cch, std::strlen(name));
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"dlms", "HDLC", "Network", "Wrapper"}));

    std::vector<std::string> values;
    for (i = 0;; ++i) {
        DWORD cch = sizeof name;
        LONG rc = RegEnumValue(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        values.push_back(name);
    }
    // Unlike the keys, values come back in the order they were first written, so "Zeta" stays
    // ahead of "alpha".
    EXPECT_EQ(values, (std::vector<std::string>{"Zeta", "alpha", "Mid", "Text"}));

    DWORD cch = 4; // "Network" needs 8 with its zero
    EXPECT_EQ(RegEnumKeyEx(k, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(cch, 8u);
    BYTE data[4];
    DWORD type = 0;
    DWORD size = sizeof data;
    cch = sizeof name;
    // Index 3 is "Text", whose name fits but whose data, "abcdef" with its zero, needs 7 bytes
    // against the 4 on offer. The shortage may thus come from the data alone.
    EXPECT_EQ(RegEnumValue(k, 3, name, &cch, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    RegCloseKey(k);
}

TEST_F(RegistryTest, MachineTreeIsReadOnlyAndSeparateFromTheUsersTree)
{
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Quorla",
                             0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_ACCESS_DENIED);
    DWORD one = 1;
    // The predefined root handle is refused as well, not just keys opened below it.
    EXPECT_EQ(RegSetValueEx(HKEY_LOCAL_MACHINE, "X", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
              ERROR_ACCESS_DENIED);

    // As the installer would leave it.
    platform::setMachineRegistryWritableForTesting(true);
    ASSERT_EQ(setString(HKEY_LOCAL_MACHINE, std::string(kProfile) + "\\ZuraViv", "HelpPath", "/usr/share/quorla"),
              ERROR_SUCCESS);
    platform::setMachineRegistryWritableForTesting(false);

    std::string help;
    EXPECT_EQ(getString(HKEY_LOCAL_MACHINE, std::string(kProfile) + "\\ZuraViv", "HelpPath", help), ERROR_SUCCESS);
    EXPECT_EQ(help, "/usr/share/quorla");
    // The user's tree does not fall back on the machine's: a value set there is simply not found
    // here.
    EXPECT_EQ(getString(HKEY_CURRENT_USER, std::string(kProfile) + "\\ZuraViv", "HelpPath", help),
              ERROR_FILE_NOT_FOUND);
    // Asking for write access already fails at the open. A handle opened for reading is granted,
    // and the tree delete through it is refused in its turn.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_WRITE, &k), ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(k, "ZuraViv"), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
    // The key exists by now, so it is the write access setDword asks for that is refused, not the
    // making of a new key.
    EXPECT_EQ(setDword(HKEY_LOCAL_MACHINE, kProfile, "X", 1), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, ClassesRootIsTheUsersSoftwareClassesKey)
{
    HKEY k = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".dds", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    // An empty name sets the key's default value. It is read back below with a null name and
    // through the other root, so both spellings of the name and both paths must lead to one value.
    ASSERT_EQ(setString(HKEY_CLASSES_ROOT, ".dds\\shell\\open\\command", "", "quorla %1"), ERROR_SUCCESS);
    std::string cmd;
    EXPECT_EQ(getString(HKEY_CURRENT_USER, "Software\\Classes\\.dds\\shell\\open\\command", nullptr, cmd),
              ERROR_SUCCESS);
    EXPECT_EQ(cmd, "quorla %1");
}

TEST_F(RegistryTest, ConcurrentWritersInSeveralProcessesKeepEachOthersKeys)
{
    const int kChildren = 4;
    const int kKeys = 20;
    std::vector<pid_t> pids;
    // The children are all started before the first is waited for, so that their writes overlap. A
    // change saved from an outdated copy of the store would drop keys another child had just made.
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < kKeys; ++i) {
                std::string path = "Software\\Child" + std::to_string(c) + "\\Key" + std::to_string(i);
                // The number tells child and key apart: child 2 writes 207 under Key7, so a value
                // that landed under the wrong key would be noticed.
                if (setDword(HKEY_CURRENT_USER, path, "N", static_cast<DWORD>(c * 100 + i)))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int c = 0; c < kChildren; ++c)
        for (int i = 0; i < kKeys; ++i) {
            DWORD v = 0;
            std::string path = "Software\\Child" + std::to_string(c) + "\\Key" + std::to_string(i);
            ASSERT_EQ(getDword(HKEY_CURRENT_USER, path, "N", v), ERROR_SUCCESS) << path;
            EXPECT_EQ(v, static_cast<DWORD>(c * 100 + i));
        }
}

TEST_F(RegistryTest, ConcurrentWritersOnThreadsOfOneProcessKeepEachOthersValues)
{
    std::vector<std::thread> threads;
    // Each thread adds to its own element, so the counts need no lock. They are read after the
    // joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &failures] {
            // The threads write different value names into one and the same key, where the test
            // with processes gave each writer its own keys.
            for (int i = 0; i < 20; ++i)
                failures[t] += setDword(HKEY_CURRENT_USER, kProfile, ("T" + std::to_string(t) + "_" + std::to_string(i)).c_str(),
                                        static_cast<DWORD>(i)) != ERROR_SUCCESS;
        });
    for (auto& th : threads)
        th.join();
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &k), ERROR_SUCCESS);
    DWORD count = 0;
    char name[64];
    // Counting goes on until the enumeration fails, so the sum must be exactly 4 * 20 = 80. The
    // name length is restored for each round.
    for (DWORD cch = sizeof name; RegEnumValue(k, count, name, &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         cch = sizeof name)
        ++count;
    RegCloseKey(k);
    EXPECT_EQ(count, 80u);
    EXPECT_EQ(failures, (std::vector<int>{0, 0, 0, 0}));
}

int killSelfWhenPartlyWritten(platform::AtomicWriteStage stage, const std::string&)
{
    // SIGKILL cannot be caught, so no destructor or handler gets to tidy up, and the half-written
    // data stays behind as it would after a crash.
    if (stage == platform::AtomicWriteStage::PartlyWritten)
        ::raise(SIGKILL);
    return 0;
}

int killSelfBeforeRename(platform::AtomicWriteStage stage, const std::string&)
{
    // By now the new content has been written but has not taken the place of the old file, so
    // readers must still see the old values.
    if (stage == platform::AtomicWriteStage::BeforeRename)
        ::raise(SIGKILL);
    return 0;
}

// On a thread that may not block, a change that finds another program's
// change under way waits through the program's waiter: stopped, nothing of
// it is written; once the other is done, it is.
TEST_F(RegistryTest, OnAThreadThatMayNotBlockAChangeWaitsThroughTheProgramsWaiterAndAStopWritesNothing)
{
    ScriptedWaiter waiter;
    // The stopped round comes first: it expects the value to be absent afterwards, and the second
    // round then writes it.
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "stopped" : "the other's done meanwhile");
        waiter.told.clear();
        waiter.stops = stops;
        // The lock file beside the store is held by the test itself, in the role of the other
        // program.
        ASSERT_TRUE(waiter.hold(platform::userRegistryFile() + ".lock"));
        EXPECT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "Waited", 7), stops ? ERROR_OPERATION_ABORTED : ERROR_SUCCESS);
        // The waiter must be told exactly once per change, in words that name the settings file.
        ASSERT_EQ(waiter.told.size(), 1u);
        EXPECT_NE(waiter.told[0].find("settings in " + platform::userRegistryFile() + " are being changed by another"),
                  std::string::npos) << waiter.told[0];
        DWORD v = 0;
        EXPECT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "Waited", v), stops ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
        // The lock is given back before the next round takes it again.
        waiter.held.close();
    }
}

TEST_F(RegistryTest, AWriterKilledMidWriteLeavesTheLastGoodState)
{
    ASSERT_TRUE(platform::makeFolders(root_ + "/records"));
    platform::setWriteRecordFolder(root_ + "/records");
    for (platform::AtomicWriteHook hook : {&killSelfWhenPartlyWritten, &killSelfBeforeRename}) {
        // In the second round this write also shows that a writer killed earlier does not block
        // the next one.
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "Good", 1), ERROR_SUCCESS);
        int rc = inChild([&] {
            // The hook is set in the child alone, so the parent's own writes go through
            // undisturbed.
            platform::setAtomicWriteHookForTesting(hook);
            // The kill comes during this first write, so the lines after it are not reached. A
            // child that got through both writes would return 0 and fail the check for -SIGKILL.
            setDword(HKEY_CURRENT_USER, kProfile, "Good", 2);
            setDword(HKEY_CURRENT_USER, std::string(kProfile) + "\\New", "V", 1);
            return 0;
        });
        EXPECT_EQ(rc, -SIGKILL);
        DWORD good = 0;
        EXPECT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "Good", good), ERROR_SUCCESS);
        EXPECT_EQ(good, 1u);
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, std::string(kProfile) + "\\New"));
        // An interrupted write must not look like damage: the store is still the complete earlier
        // one.
        EXPECT_TRUE(platform::lastRegistryDamage().empty());
    }
    // The next writer clears what the killed ones left behind.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "Good", 3), ERROR_SUCCESS);
    std::vector<std::string> leftovers;
    // The search covers the folder that holds the store, and any name with the suffix for
    // temporary files counts as left over.
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(platform::userRegistryFile()).parent_path()))
        if (e.path().filename().string().ends_with(platform::kTempFileSuffix))
            leftovers.push_back(e.path().string());
    EXPECT_TRUE(leftovers.empty());
}

TEST_F(RegistryTest, ADamagedStoreIsReportedReadAsEmptyAndKeptAside)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "V", 1), ERROR_SUCCESS);
    const std::string file = platform::userRegistryFile();
    {
        // The inner block closes the stream, so the text has reached the file before the store
        // reads it. The header, the key line and the end line are well formed; %ZZ is the one
        // fault, as Z is no hex digit.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "QuorlaRegistry\t1\r\nK\tSoftware\r\nV\t4\tV\t%ZZ\r\nEnd\r\n";
    }
    DWORD v = 0;
    EXPECT_EQ(getDword(HKEY_CURRENT_USER, "Software", "V", v), ERROR_FILE_NOT_FOUND);
    // The report has to name the damaged file, so that a user can find it.
    EXPECT_NE(platform::lastRegistryDamage().find(file), std::string::npos);

    // Writing still works on a damaged store: the change starts a new one, and the old file
    // remains in the same folder under a name with .damaged- in it.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "After", 5), ERROR_SUCCESS);
    EXPECT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "After", v), ERROR_SUCCESS);
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        keptAside = keptAside || e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

// Files at the names a damaged store would be kept under stay as they are;
// the store takes the next free one.
TEST_F(RegistryTest, ADamagedStoreIsKeptAsideUnderANameNothingHas)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "V", 1), ERROR_SUCCESS);
    const std::string file = platform::userRegistryFile();
    const std::string damaged = "QuorlaRegistry\t1\r\nK\tSoftware\r\nV\t4\tV\t%ZZ\r\nEnd\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    std::vector<std::string> theirs;
    const std::time_t now = std::time(nullptr);
    // The name ends in the time in seconds, so the next five seconds are taken in advance. With
    // now at 1000, the names ending in 1000 to 1004 are in use, and the store has to find another
    // while the test runs within that span.
    for (std::time_t t = now; t < now + 5; ++t) {
        theirs.push_back(file + ".damaged-" + std::to_string(static_cast<long long>(t)));
        std::ofstream(theirs.back(), std::ios::binary) << "not ours";
    }
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "After", 5), ERROR_SUCCESS);
    std::string keptIn;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The kept file is looked for by its content, as the name the store chose is not known
        // beforehand. If none matches, the name stays empty and the check below fails.
        if (text == damaged)
            keptIn = e.path().string();
    }
    EXPECT_NE(keptIn.find(".damaged-"), std::string::npos) << keptIn;
    for (const std::string& f : theirs) {
        std::ifstream in(f, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "not ours")
            << f;
    }
}

// The settings file linked into a folder of the user's own: every write
// goes to the file the link points to and the link stays, also when the
// store there is damaged and kept aside; a read-only one is not written.
TEST_F(RegistryTest, ASettingsFileBehindALinkIsWrittenThereAndTheLinkStays)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "V", 1), ERROR_SUCCESS);
    const std::string file = platform::userRegistryFile();
    const std::string dotfiles = root_ + "/dotfiles";
    std::filesystem::create_directory(dotfiles);
    const std::string target = dotfiles + "/registry-user.txt";
    // The store moves to the other folder and a link takes its old place, so the path the platform
    // uses stays the same.
    std::filesystem::rename(file, target);
    std::filesystem::create_symlink(target, file);
    auto text = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "W", 2), ERROR_SUCCESS);
    // Replacing a file by renaming a new one over it would turn the link into a plain file if it
    // were done at the link's own path. This check would catch that.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), std::filesystem::path(target));
    DWORD v = 0;
    ASSERT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "W", v), ERROR_SUCCESS);
    EXPECT_EQ(v, 2u);
    // A value line holds its fields between tabs, so the name with a tab on either side is found
    // only as a field and not as part of another word.
    EXPECT_NE(text(target).find("\tW\t"), std::string::npos);

    const std::string damaged = "QuorlaRegistry\t1\r\nK\tSoftware\r\nV\t4\tV\t%ZZ\r\nEnd\r\n";
    std::ofstream(target, std::ios::binary | std::ios::trunc) << damaged;
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "After", 5), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    ASSERT_EQ(getDword(HKEY_CURRENT_USER, kProfile, "After", v), ERROR_SUCCESS);
    std::string keptIn;
    for (const auto& e : std::filesystem::directory_iterator(dotfiles))
        if (text(e.path().string()) == damaged)
            keptIn = e.path().filename().string();
    // Searching backwards from position 0 tests for a prefix. The damaged store must be kept
    // beside the target, under the target's name, and not next to the link.
    EXPECT_EQ(keptIn.rfind("registry-user.txt.damaged-", 0), 0u) << keptIn;

    const std::string before = text(target);
    // Renaming a file into place needs rights on the folder alone, so mode 0444 on the target
    // would not stop it. The refusal must therefore come from a look at the file itself.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_EQ(setDword(HKEY_CURRENT_USER, kProfile, "Refused", 6), ERROR_ACCESS_DENIED);
    EXPECT_EQ(text(target), before);
    EXPECT_NE(platform::describeWriteFailure(platform::lastWriteFailure().path, platform::lastWriteFailure().error)
                  .find("is read-only"),
              std::string::npos);
    // A link that points nowhere: nothing is made.
    std::filesystem::remove(target);
    // The link now leads to a name that no longer exists. The write must fail without making a
    // file there and without replacing the link.
    EXPECT_NE(setDword(HKEY_CURRENT_USER, kProfile, "Nowhere", 7), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(RegistryTest, SeveralValuesOfAKeyAreSetAllOrNone)
{
    ASSERT_EQ(setString(HKEY_CURRENT_USER, kProfile, "Connection", "host=old"), ERROR_SUCCESS);
    ASSERT_EQ(setString(HKEY_CURRENT_USER, kProfile, "Password", "old"), ERROR_SUCCESS);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_WRITE, &k), ERROR_SUCCESS);
    // The lengths are given by hand so that the ending zero is part of the data: "host=new" has 8
    // characters and is passed as 9 bytes.
    const std::vector<platform::RegistryValue> values = {
        {"Connection", REG_SZ, std::string("host=new", 9)}, {"Password", REG_SZ, std::string("new", 4)},
        {"BackEnd", REG_SZ, std::string("PostgreSQL", 11)}};
    {
        // The disk counts as full for as long as this object lives, so the block ends before the
        // same call is tried again.
        platform::FullDiskForTesting full;
        EXPECT_NE(platform::setRegistryValues(k, values), ERROR_SUCCESS);
    }
    std::string text;
    ASSERT_EQ(getString(HKEY_CURRENT_USER, kProfile, "Connection", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "host=old");
    ASSERT_EQ(getString(HKEY_CURRENT_USER, kProfile, "Password", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "old");
    // This value did not exist before, so it shows that a failed call adds nothing, just as the
    // two above show that it changes nothing.
    EXPECT_EQ(getString(HKEY_CURRENT_USER, kProfile, "BackEnd", text), ERROR_FILE_NOT_FOUND);

    // The handle is the one used for the failed attempt, which must not have made it useless.
    EXPECT_EQ(platform::setRegistryValues(k, values), ERROR_SUCCESS);
    RegCloseKey(k);
    for (const auto& [name, want] : {std::pair{"Connection", "host=new"}, {"Password", "new"}, {"BackEnd", "PostgreSQL"}}) {
        ASSERT_EQ(getString(HKEY_CURRENT_USER, kProfile, name, text), ERROR_SUCCESS) << name;
        EXPECT_EQ(text, want);
    }
    // Without the right to set values, nothing is.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &k), ERROR_SUCCESS);
    // The key was opened for reading, so the call is refused although the same values could be set
    // through the earlier handle.
    EXPECT_EQ(platform::setRegistryValues(k, {{"Password", REG_SZ, std::string("x", 2)}}), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
}

TEST(RegistryStoreText, AcceptsOnlyCompleteWellFormedStores)
{
    const std::string h = "QuorlaRegistry\t1\r\n";
    struct Case {
        std::string text;
        bool ok;
    };
    // The rows after the first three each carry one fault, so a wrong answer points at a single
    // rule. An empty text counts as a valid store, and a text that ends without its end line does
    // not, which is how a cut-off file is told from a whole one.
    const Case cases[] = {
        {"", true},
        {h + "End\r\n", true},
        {h + "K\tA\tB\r\nV\t4\tN\t%01%00%00%00\r\nK\ta\r\nV\t1\t\tx%00\r\nEnd\r\n", true},
        {"QuorlaRegistry\t2\r\nEnd\r\n", false},           // unknown format
        {h + "K\tA\r\n", false},                           // cut short before the end line
        {h + "K\tA\r\nEnd", false},                        // last line incomplete
        {h + "End\r\nK\tA\r\n", false},                    // text after the end
        {h + "V\t4\tN\t\r\nEnd\r\n", false},               // value before any key
        {h + "K\tA\r\nV\t4\tN\t%0\r\nEnd\r\n", false},     // escape cut short
        {h + "K\tA\r\nV\t4\tN\t%G0\r\nEnd\r\n", false},    // not hex
        {h + "K\tA\r\nV\t4\tN\r\nEnd\r\n", false},         // field missing
        {h + "K\tA\r\nV\t99999999999\tN\t\r\nEnd\r\n", false}, // type too large
        {h + "K\tA\r\nV\t1\tN\t\r\nV\t1\tn\t\r\nEnd\r\n", false}, // same name twice
        {h + "K\tA%5CB\r\nEnd\r\n", false},                // backslash inside a name
        {h + "K\t\r\nEnd\r\n", false},                     // empty key name
        {h + "X\r\nEnd\r\n", false},
    };
    for (const auto& c : cases) {
        std::string norm;
        std::string error;
        // The text itself is printed on failure, as the rows have no names.
        EXPECT_EQ(platform::normaliseRegistryStoreText(c.text, &norm, &error), c.ok) << c.text;
    }
    std::string norm;
    ASSERT_TRUE(platform::normaliseRegistryStoreText(cases[2].text, &norm, nullptr));
    // The normal form lists the root and each parent on a line of its own, although the input
    // named only A\B and a. The key "a" is the same as A and keeps the spelling seen first, its
    // value moves up under it, and A\B follows its parent.
    EXPECT_EQ(norm, h + "K\r\nK\tA\r\nV\t1\t\tx%00\r\nK\tA\tB\r\nV\t4\tN\t%01%00%00%00\r\nEnd\r\n");
}

} // namespace
