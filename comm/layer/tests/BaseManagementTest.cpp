/*
 * Checks option lines in their plain form, Section.Name=value, and their registry form, with
 * quoted names. The format methods build one line each; setOptionsFromText takes a text apart,
 * reduces each name and value to its bare form and hands the pair to the virtual setOption, where
 * a recording subclass shows what arrives and in which order. The last tests search a chain of
 * settings objects and build a section header.
 */
#include <gtest/gtest.h>

#include "comm/layer/BaseManagement.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Records every option it is handed; takes all but the name "Bad".
class RecordingSettings : public BaseManagement {
public:
    RecordingSettings() : BaseManagement("SerialCommCat") {}
    bool setOption(const CString& name, const CString& value) override
    {
        calls.emplace_back(name.GetString(), value.GetString());
        // A refused pair is recorded too, so a test can tell a refusal from a line never handed
        // over.
        return name != "Bad";
    }
    std::vector<std::pair<std::string, std::string>> calls;
};

using Calls = std::vector<std::pair<std::string, std::string>>;

TEST(BaseManagementTest, OptionLinesInBothForms)
{
    BaseManagement settings("HDLCCat");
    EXPECT_EQ(settings.formatIntOption("Baudrate", 9600, "", false, "SerialComm"), "SerialComm.Baudrate=9600\n");
    // The registry form leaves out the section and writes the number in decimal after dword:,
    // minus sign included.
    EXPECT_EQ(settings.formatIntOption("Baudrate", 9600, "", true, "SerialComm"), "\"Baudrate\"=dword:9600\n");
    EXPECT_EQ(settings.formatIntOption("Offset", -12, "", true, "X"), "\"Offset\"=dword:-12\n");
    EXPECT_EQ(settings.formatStringOption("Port", "COM3", "", false, "SerialComm"), "SerialComm.Port=COM3\n");
    EXPECT_EQ(settings.formatStringOption("Port", "COM3", "", true, "SerialComm"), "\"Port\"=\"COM3\"\n");
    EXPECT_EQ(settings.formatBoolOption("Echo", true, "", false, "S"), "S.Echo=1\n");
    EXPECT_EQ(settings.formatBoolOption("Echo", false, "", true, "S"), "\"Echo\"=dword:0\n");
}

TEST(BaseManagementTest, FilterExportsOnlyTheNamedOption)
{
    BaseManagement settings("HDLCCat");
    EXPECT_EQ(settings.formatStringOption("Port", "COM3", "Baudrate", false, "S"), "");
    // The filter is case-sensitive: port doesn't let Port through.
    EXPECT_EQ(settings.formatIntOption("Port", 1, "port", true, "S"), "");
    EXPECT_EQ(settings.formatBoolOption("Port", true, "Port", false, "S"), "S.Port=1\n");
    EXPECT_EQ(settings.exportAsRegistryText("", true), "");
}

TEST(BaseManagementTest, RecognisesRegistryFormValues)
{
    BaseManagement settings("HDLCCat");
    // dword: anywhere in the value marks the registry form, whether the name is quoted or not.
    // Without it, name and value must both be quoted.
    const struct {
        const char* name;
        const char* value;
        bool registry;
    } cases[] = {
        {"Baudrate", "dword:9600", true},
        {"\"Baudrate\"", "dword:9600", true},
        {"Baudrate", "x dword:1", true},
        {"\"Port\"", "\"COM3\"", true},
        {"Port", "\"COM3\"", false},
        {"\"Port\"", "COM3", false},
        {"\"Port\"", "", false},
        {"", "", false},
        {"Port", "COM3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.parseRegistryValue(c.name, c.value), c.registry) << c.name << "=" << c.value;
}

TEST(BaseManagementTest, NormalisesNamesAndValuesOfBothForms)
{
    BaseManagement settings("HDLCCat");
    // The prefix reaches to the last dot of the name, so A.B.C becomes C; dots in a value stay.
    const struct {
        const char* name;
        const char* value;
        const char* bareName;
        const char* bareValue;
    } cases[] = {
        {"SerialComm.Port", "COM3", "Port", "COM3"},
        {"\"Baudrate\"", "dword:9600", "Baudrate", "9600"},
        {"\"Port\"", "\"COM3\"", "Port", "COM3"},
        {"\"File\"", "\"C:\\trace.txt\"", "File", "C:\\trace.txt"},
        {"File", "C:\\trace.txt", "File", "C:\\trace.txt"},
        {"A.B.C", "", "C", ""},
        {".", "1", "", "1"},
    };
    for (const auto& c : cases) {
        CString name = c.name;
        CString value = c.value;
        settings.normalizeOption(name, value);
        EXPECT_EQ(name, c.bareName) << c.name;
        EXPECT_EQ(value, c.bareValue) << c.name;
    }

    settings.setStripSectionPrefix(false);
    CString name = "SerialComm.Port";
    CString value = "COM1";
    settings.normalizeOption(name, value);
    EXPECT_EQ(name, "SerialComm.Port");
}

TEST(BaseManagementTest, TextLinesSetOptionsInOrder)
{
    // A second equals sign ends the value, so Name=a=b gives a. A refused option makes the result
    // false but doesn't stop the run: Good still follows Bad.
    const struct {
        const char* text;
        bool result;
        Calls calls;
    } cases[] = {
        {"", true, {}},
        {"\n\r\n", true, {}},
        {"SerialComm.Port=COM1\n\nBaudrate=9600", true, {{"Port", "COM1"}, {"Baudrate", "9600"}}},
        {"\"Baudrate\"=dword:19200\n", true, {{"Baudrate", "19200"}}},
        {"Name=a=b\n", true, {{"Name", "a"}}},
        {"Flag=\n", true, {{"Flag", ""}}},
        // Lines of a file written with CR LF.
        {"S.Port=COM2\r\nS.Echo=1\r\n", true, {{"Port", "COM2"}, {"Echo", "1"}}},
        {"Bad=1\nGood=2\n", false, {{"Bad", "1"}, {"Good", "2"}}},
        {"==\n", true, {}},
    };
    for (const auto& c : cases) {
        RecordingSettings settings;
        EXPECT_EQ(settings.setOptionsFromText(c.text), c.result) << c.text;
        EXPECT_EQ(settings.calls, c.calls) << c.text;
    }
}

TEST(BaseManagementTest, PlainExportReadsBack)
{
    RecordingSettings settings;
    // Each formatted line brings its own line feed, so lines of both forms can be joined and read
    // in one go.
    const CString text = settings.formatIntOption("Baudrate", -3, "", false, "SerialComm") +
                         settings.formatStringOption("Port", "COM7", "", true, "SerialComm");
    EXPECT_TRUE(settings.setOptionsFromText(text));
    EXPECT_EQ(settings.calls, (Calls{{"Baudrate", "-3"}, {"Port", "COM7"}}));
}

TEST(BaseManagementTest, ChainFindsSettingsByCategory)
{
    BaseManagement dlms("DLMSCat");
    BaseManagement hdlc("HDLCCat");
    BaseManagement serial("SerialCommCat");
    EXPECT_TRUE(dlms.setNext(&hdlc));
    EXPECT_TRUE(hdlc.setNext(&serial));

    // An empty category asks for the next object, null at the end of the chain. A named search
    // starts with the object itself and goes only onwards, so hdlc can't find dlms.
    EXPECT_EQ(dlms.findSettings(""), &hdlc);
    EXPECT_EQ(serial.findSettings(""), nullptr);
    EXPECT_EQ(dlms.findSettings("DLMSCat"), &dlms);
    EXPECT_EQ(dlms.findSettings("SerialCommCat"), &serial);
    EXPECT_EQ(hdlc.findSettings("DLMSCat"), nullptr);
    EXPECT_EQ(dlms.findSettings("NetworkCat"), nullptr);

    // This link would close a circle; it is refused and the chain still ends at serial.
    EXPECT_FALSE(serial.setNext(&dlms));
    EXPECT_EQ(serial.getNext(), nullptr);
}

TEST(BaseManagementTest, RegistryHeaderNamesTheSection)
{
    // A bar parts the root key from the section, which keeps its own backslash.
    EXPECT_EQ(BaseManagement::registryHeader("SerialComm\\COM3"), "[HKEY_CURRENT_USER|SerialComm\\COM3]\n");
}

} // namespace
