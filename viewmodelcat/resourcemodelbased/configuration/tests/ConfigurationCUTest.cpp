/*
 * Checks the communication unit's model together with the table file that it decodes board ids
 * with. The fixture copies the installed file into the test's data folder, and the model reaches
 * it through CommunicationUnitTables::get(), whose result is shared until forget() drops it. Tests
 * that change the file or the folder therefore call forget() before the next read. Most model
 * tests start from unit(), which writes an id into CFG02 and prepares the model, and then compare
 * the fields, the value text or the print. The last two tests parse table text directly, without a
 * meter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/TextFile.h"
#include "platform/tests/PipeGuard.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

const std::string kInstalledTables = std::string(QUORLA_APP_DIR) + "/CommunicationUnit.txt";

// Binary mode keeps the CR LF line ends, which the replacements in the malformed-file test search
// for. A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConfigurationCUTest : public ConfigurationTest {
protected:
    void SetUp() override
    {
        // The base runs first, because copy_file does not create the data folder it copies into.
        // forget() drops tables that an earlier test may have read from its own folder.
        ConfigurationTest::SetUp();
        CommunicationUnitTables::forget();
        std::filesystem::copy_file(kInstalledTables, path("data") + "/CommunicationUnit.txt");
    }
    void TearDown() override
    {
        // Tables read from this test's folder must not be served to the next test.
        CommunicationUnitTables::forget();
        ConfigurationTest::TearDown();
    }

    // Returns the model unprepared, unlike unit(), so that a test can choose the flag of the first
    // preparation or take a snapshot before it. The caller owns the model.
    std::unique_ptr<ConfigurationCUModel> model(const char* references = "CFG02!CST02")
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false));
        auto m = std::make_unique<ConfigurationCUModel>(info, "TITLE=Communication unit", root.get());
        root->addToPrepareGroup1(m.get());
        return m;
    }
    // A unit of the configuration id, prepared.
    std::unique_ptr<ConfigurationCUModel> unit(const char* id, std::int64_t modem = 0)
    {
        meter("P3A40CPTSCMDO030000000000000000000000000", "P05");
        text("CFG02.ConfigurationId.0")->setValue(id);
        text("CFG02.SoftwareVersion.0")->setValue("D72");
        setNumber("CFG02.Modemtype.0", modem);
        // Position 4 of the id tells of an external modem: D.A1MD00 has M there and gives 1,
        // D.A1-D00 gives 0. The length test guards ids that are shorter.
        setNumber("CFG02.ExternalModemSupport.0", std::string(id).size() > 4 && id[4] == 'M' ? 1 : 0);
        // The unit reports the board that its id names.
        setNumber("CFG02.BoardType.0", CommunicationUnitTables::get()->hardwareIndexOf(CString(id).Left(4)));
        dd->refreshHelper();
        auto m = model();
        m->prepare(true);
        return m;
    }
    CString deviceType() { return text("CFG02.DefValTypeOnFacePlate.0")->getValue(); }
};

TEST_F(ConfigurationCUTest, DeviceTypeOfTheBoard)
{
    // The modem number is an index into V22bis, V22bis FCC, V34bis, V90, TELIT, QUECTEL. D.30-D00
    // with modem 3 gives CU-30 and /V90, nine characters, padded with three blanks to twelve. D.73
    // starts with 0 and ends with 5, since the board sets the number itself. D.G1-DT0 is named P1
    // instead of G1 because of the T in its id.
    struct Case {
        const char* id;
        std::int64_t modem;
        const char* deviceType;
        std::int64_t modemAfter;
    };
    // Modem boards carry the modem's suffix, an RS232 board with an
    // external modem " /+", second-generation hardware " S2"; LTE boards
    // set the modem type. Always twelve characters.
    for (const Case& c : {Case{"D.30-D00", 3, "CU-30/V90   ", 3}, Case{"D.31-D00", 1, "CU-31/V22bF ", 1},
                          Case{"D.32-D00", 2, "CU-32/V34b  ", 2}, Case{"D.33-D00", 0, "CU-33/V22b  ", 0},
                          Case{"D.A1MD00", 0, "CU-A1 /+    ", 0}, Case{"D.A1-D00", 0, "CU-A1       ", 0},
                          Case{"D.73-D00", 0, "CU-73 S2    ", 5}, Case{"D.74-D00", 0, "CU-74 S2    ", 4},
                          Case{"D.70-D00", 0, "CU-70       ", 4}, Case{"D.G1-DT0", 0, "CU-P1       ", 0}}) {
        SCOPED_TRACE(c.id);
        const auto m = unit(c.id, c.modem);
        EXPECT_EQ(deviceType(), c.deviceType);
        EXPECT_EQ(valueOf("CFG02.Modemtype.0"), c.modemAfter);
    }
    // TELIT shares the suffix of V22bis, so the suffix does not tell the two modems apart. It is
    // padded to six characters.
    EXPECT_EQ(ConfigurationCUModel::getModemSuffix("TELIT"), "/V22b ");
}

TEST_F(ConfigurationCUTest, ChannelsAndBoardOfTheDecodedId)
{
    const auto m = unit("D.G2-DT1");
    EXPECT_EQ(m->getChannel1Kind(), "GPRS") << "a GSM board with T is the packet-radio one";
    EXPECT_EQ(m->getChannel2Kind(), "CS//RS232");
    EXPECT_EQ(m->getBoardCode(), "P2a");
    EXPECT_EQ(m->getBoardDescription(), "Radio board (GPRS-Modem - CS - RS232, alternative radio module)");
    EXPECT_EQ(m->getBoardFamily("D.G2-DT1"), "N");
    EXPECT_EQ(m->getBoardFamily("D.Z9-D00"), "Z") << "an unlisted board gives its first character";
    EXPECT_EQ(valueOf("CFG02.BoardType.0"), 12);
    // The T changes the channel kind and the board code, but not the hardware: prefix and number
    // remain those of D.G2.
    EXPECT_EQ(valueOf("CFG02.HardwareId.0"), 12);
    EXPECT_EQ(m->getHardwareIdText(), "D.G2");
}

TEST_F(ConfigurationCUTest, ApplyingTheValueText)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = unit("D.A1-D00");
    host = CountingChangeHost();
    // The eight fields are id, software version, modem, board family, the two channel kinds, a
    // number and the device type. One edit must lead to one preparation and one refresh.
    m->setValueString("D.A1MD00|D72|V22bis|A|RS232|CS|0|CU-A1 /+    ");
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(valueOf("CFG02.ExternalModemSupport.0"), 1);
    EXPECT_EQ(valueOf("CFG02.CommunicationProtocols.0"), 0);
    EXPECT_EQ(valueOf("CFG02.Num.0.1"), 1);
    EXPECT_EQ(valueOf("CFG02.Num.0.4"), 1);
    // The class number of D72, its place in the list from D01 (0) to D90 (12). D10 below gives 1
    // in the same way.
    EXPECT_EQ(valueOf("CFG02.FirmwareVersion.0"), 11);
    EXPECT_EQ(valueOf("CFG02.BoardType.0"), 0);
    const std::string printed = m->printText().GetString();
    EXPECT_NE(printed.find("\t\tExternal Modem\tsupported\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\t\tSupported Communication Protocols\tdlms and iec\n"), std::string::npos);

    m->setValueString("D.A1-I00|D10|V22bis|A|RS232|CS|0|CU-A1       ");
    EXPECT_EQ(valueOf("CFG02.Num.0.1"), 0);
    EXPECT_EQ(valueOf("CFG02.Num.0.4"), 0);
    EXPECT_EQ(valueOf("CFG02.CommunicationProtocols.0"), 1);
    EXPECT_EQ(valueOf("CFG02.FirmwareVersion.0"), 1);
    EXPECT_TRUE(m->checkRules());
    EXPECT_NE(std::string(m->printText().GetString()).find("\t\tExternal Modem\tnot supported\n"), std::string::npos);

    // The LTE boards of the first generation take the radio module's mode.
    m->setValueString("D.71-D04|D72|V22bis|K|LTE|CS//RS232|0|CU-71       ");
    EXPECT_EQ(valueOf("CFG02.Num.0.17"), 2);
    // The text names V22bis, which would be 0, but the board decides: D.71 gets modem type 4.
    EXPECT_EQ(valueOf("CFG02.Modemtype.0"), 4);
    EXPECT_EQ(valueOf("CFG02.Num.0.10"), 1);
}

TEST_F(ConfigurationCUTest, TextsItCannotUseChangeNothing)
{
    const auto m = unit("D.A1-D00");
    // In turn: seven fields instead of eight, an id that is too short, a version with a wrong
    // letter, a version that is too short, and an empty text. All of them must be turned down
    // before the first write.
    for (const char* bad : {"D.A1MD00|D72|V22bis|A|RS232|CS|0", "D.A1M|D72|V22bis|A|RS232|CS|0|CU-A1",
                            "D.A1MD00|X72|V22bis|A|RS232|CS|0|CU-A1", "D.A1MD00|D7|V22bis|A|RS232|CS|0|CU-A1", ""}) {
        const std::string before = snapshot();
        host = CountingChangeHost();
        m->setValueString(bad);
        EXPECT_EQ(changesSince(before), "") << bad;
        EXPECT_EQ(host.prepares, 0) << bad;
    }
}

TEST_F(ConfigurationCUTest, TheCheckFollowsTheBoardFamily)
{
    const auto m = unit("D.A1-D00");
    struct Case {
        const char* text;
        bool valid;
    };
    // The first text is the valid base. The next three change one field each: version D72, which
    // family A does not allow, then RS485 as the first and as the second channel. The last names a
    // board and family Z that the tables do not list.
    for (const Case& c : {Case{"D.A1-D00|D10|V22bis|A|RS232|CS|0|CU-A1", true},
                          Case{"D.A1-D00|D72|V22bis|A|RS232|CS|0|CU-A1", false},
                          Case{"D.A1-D00|D10|V22bis|A|RS485|CS|0|CU-A1", false},
                          Case{"D.A1-D00|D10|V22bis|A|RS232|RS485|0|CU-A1", false},
                          Case{"D.Z1-D00|D10|V22bis|Z|RS232|CS|0|CU-Z1", false}}) {
        m->setValueString(c.text);
        EXPECT_EQ(m->checkRules(), c.valid) << c.text;
    }
}

TEST_F(ConfigurationCUTest, PreparingWithoutTheFlagWritesTheDefaultOnly)
{
    const auto m = unit("D.30-D00", 3);
    setNumber("CFG02.Num.0.18", 1);
    // The device type is emptied to show that prepare(false) does not derive it again, as
    // prepare(true) does. Num.0.18 already holds its default 1, so nothing at all is written; once
    // it is 0, the same call sets it back to 1.
    text("CFG02.DefValTypeOnFacePlate.0")->setValue("");
    const std::string before = snapshot();
    m->prepare(false);
    EXPECT_EQ(changesSince(before), "");
    setNumber("CFG02.Num.0.18", 0);
    m->prepare(false);
    EXPECT_EQ(valueOf("CFG02.Num.0.18"), 1);
}

TEST_F(ConfigurationCUTest, QueriesWriteNothingAndTablesSitAtTheirIndexes)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = unit("D.G2-DT1");
    const std::string before = snapshot();
    m->getValueString();
    m->checkRules();
    m->printText();
    m->getOneLineText();
    EXPECT_EQ(changesSince(before), "");
    EXPECT_EQ(m->viewTypeCode(), 377);
    EXPECT_EQ(m->getGroupSpec(0)->getValuesText(), "D01~D10~D20~D30~D40~D45~D50~D60~D65~D70~D71~D72~D90");
    EXPECT_EQ(m->getGroupSpec(1)->getValuesText(), CommunicationUnitTables::kChannel1Kinds);
    // Here the order counts, because the modem type stored in CFG02 is an index into this list.
    // The spec numbers differ from the field numbers of the value text, where the modem is field 2
    // and the family field 3.
    EXPECT_EQ(m->getGroupSpec(3)->getValuesText(), "V22bis~V22bis FCC~V34bis~V90~TELIT~QUECTEL");
    EXPECT_EQ(m->getGroupSpec(4)->getValuesText().Left(6), "A~B~C~");
    EXPECT_EQ(m->getGroupSpec(5), nullptr);
}

TEST_F(ConfigurationCUTest, WithoutItsTablesOrPartsTheModelIsUnavailable)
{
    meter("P3A40CPTSCMDO030000000000000000000000000", "P05");
    text("CFG02.ConfigurationId.0")->setValue("D.A1MD00");
    dd->refreshHelper();
    const std::string tables = path("data") + "/CommunicationUnit.txt";
    // Three ways to have no tables: the file is removed, it has the right first line but lacks its
    // lists, or it is no table file. The model must act alike in all three.
    for (const std::string& content : {std::string(), std::string("CommunicationUnitTables 1\r\nproduct CU-\r\n"),
                                       std::string("something else\r\n")}) {
        // Without this, the second and third round would be answered from what the round before
        // had found.
        CommunicationUnitTables::forget();
        if (content.empty())
            std::filesystem::remove(tables);
        else
            writeFile(tables, content);
        const auto m = model();
        const std::string before = snapshot();
        m->prepare(true);
        m->setValueString("D.A1MD00|D72|V22bis|A|RS232|CS|0|CU-A1 /+    ");
        EXPECT_FALSE(m->evaluateAvailable()) << content;
        EXPECT_FALSE(m->isVisibleInTree(false));
        EXPECT_EQ(m->getValueString(), "");
        EXPECT_EQ(m->printText(), "");
        EXPECT_FALSE(m->checkRules());
        EXPECT_EQ(changesSince(before), "");
    }

    CommunicationUnitTables::forget();
    // Overwriting is needed, since the last round left its wrong file at this path. With good
    // tables back, the missing CFG02 is the one reason left for the model to be unavailable.
    std::filesystem::copy_file(kInstalledTables, tables, std::filesystem::copy_options::overwrite_existing);
    const auto noObject = model("CFG01");
    EXPECT_FALSE(noObject->evaluateAvailable());
    noObject->prepare(true);
    EXPECT_EQ(noObject->printText(), "");
}

// The installed tables are read by the file system's name of the data
// folder, one of letters beyond ASCII too; what is no file there is passed
// over at once, as tables that are not there.
TEST_F(ConfigurationCUTest, TheInstalledTablesAreReadByTheFileSystemsNameAndNeverWaitedFor)
{
    const std::string folder = path("Daten \xC3\xA4");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kInstalledTables, folder + "/CommunicationUnit.txt");
    // The setting takes the program's own text form, so the path is converted from the file
    // system's bytes first. forget() follows, because tables read from the former folder would
    // otherwise be returned.
    setText("Path", "DataPath", platform::fromFileSystemPath(folder));
    CommunicationUnitTables::forget();
    ASSERT_NE(CommunicationUnitTables::get(), nullptr);
    EXPECT_EQ(CommunicationUnitTables::get()->getHardwarePrefixes().size(), 44u);

    const std::string tables = folder + "/CommunicationUnit.txt";
    // mkfifo fails if the name exists, so the file goes first. Opening a pipe to read normally
    // blocks until a writer comes, which would hang the program here; the guard keeps the test
    // from hanging with it and reports whether a reader was waiting.
    std::filesystem::remove(tables);
    ASSERT_EQ(::mkfifo(tables.c_str(), 0600), 0);
    PipeGuard guard(tables);
    CommunicationUnitTables::forget();
    EXPECT_EQ(CommunicationUnitTables::get(), nullptr);
    EXPECT_FALSE(guard.stop()) << "the tables were waited for at the other end of the pipe";
}

// --- the table file

TEST(CommunicationUnitTablesTest, TheInstalledFileReads)
{
    const std::string text = readText(kInstalledTables);
    CommunicationUnitTables tables;
    CString error;
    ASSERT_TRUE(tables.parse(text, error)) << error.GetString();
    EXPECT_EQ(tables.getHardwarePrefixes().size(), 44u);
    EXPECT_EQ(tables.getClasses().size(), 13u);
    EXPECT_EQ(tables.getFamilies().size(), 23u);
    EXPECT_EQ(tables.getSecondGeneration().front(), "D.73");
    EXPECT_EQ(tables.classNumberOf("D72"), 11);
    // A version that is not in the list gets class 8 instead of an error.
    EXPECT_EQ(tables.classNumberOf("D99"), 8);
    EXPECT_EQ(tables.hardwareIndexOf("D.70"), 35);
    // There are 44 prefixes, at 0 to 43, so 44 and -1 lie just outside and give an empty text.
    EXPECT_EQ(tables.hardwarePrefixAt(44), "");
    EXPECT_EQ(tables.hardwarePrefixAt(-1), "");
    EXPECT_EQ(tables.toGprsBoard("G3"), "P3");
    EXPECT_EQ(tables.toGprsBoard("30"), "30");
}

TEST(CommunicationUnitTablesTest, MalformedFilesAreRefusedWithTheLine)
{
    const std::string good = readText(kInstalledTables);
    // Works on a copy and changes the first match alone, so a case has a single fault. The lambda
    // returns std::string by value, although replace gives a reference to the local text. If the
    // pattern is not in the file, replace throws std::out_of_range after the expectation has
    // failed.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* error;
    };
    // Limits are tested just past their edge where numbers count: 13 classes allow 0 to 12, so 13
    // is refused. The 600 characters behind the slashes show that a line's length counts them too,
    // and the 70 KB of slashes must be reported as file size, not as a long line.
    const Case cases[] = {
        {"", "the file is empty"},
        {replaced("CommunicationUnitTables 1", "CommunicationUnitTables 2"), "not a table file"},
        {replaced("hardware D.A2\r\n", ""), "the lists do not have their lengths"},
        {replaced("hardware D.A2", "hardware D.A1"), "each once"},
        {replaced("class D72 11", "class D72 13"), "a number from 0 to 12"},
        {replaced("family A 0 0 0", "family A 17 0 0"), "outside its option table"},
        {replaced("board A1 RS232 CS 0 A1 A", "board A1 RS232 CS 0 A1 Z"), "a family that is not listed"},
        {replaced("board A1 RS232 CS", "board A1 USB CS"), "a channel kind"},
        {replaced("describe A1 \"Serial board (RS232 - CS)\"", "describe A1 \"Serial board"), "a quote is not closed"},
        {replaced("product CU-", "product CU- extra"), "an unknown row"},
        {replaced("product CU-", "product " + std::string(200, 'x')), "a field is too long"},
        {replaced("product CU-", "product CU- //" + std::string(600, 'x')), "the line is too long"},
        {good + std::string(70 * 1024, '/'), "the file is too large"},
    };
    for (const Case& c : cases) {
        CommunicationUnitTables tables;
        CString error;
        EXPECT_FALSE(tables.parse(c.text, error)) << c.error;
        // Searches for a part of the message, as the full text may say more, such as the line.
        EXPECT_NE(error.Find(c.error), -1) << error.GetString();
        EXPECT_TRUE(tables.getHardwarePrefixes().empty()) << "nothing half read stays";
    }
}

} // namespace
