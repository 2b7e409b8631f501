/*
 * Drives the M-Bus device list against small XML catalogues written into the test sandbox and
 * checks counts, lookups, column lines, field texts and traces. The fixture only points the
 * singleton at MBusDevices.xml; a test writes the file first, and the first query that needs it
 * makes the list read it. Devices once read stay in memory, so a test that rewrites the file calls
 * readFile itself. Because the list is shared by the whole process, teardown deletes it, which
 * keeps one test's path and devices out of the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/tests/TraceRecorder.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusDeviceList.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

// One catalogue entry; the children in the catalogue's order.
std::string device(const std::string& configId, const std::string& meter, const std::string& medium,
                   const std::string& contemporary = "true", const std::string& selection = "V1")
{
    // The blank at the end of the Format text matters: getFormat is expected to hand it back
    // untrimmed.
    return "  <Device ConfigID=\"" + configId + "\">\r\n    <Medium>" + medium + "</Medium>\r\n    <Meter>" + meter +
           "</Meter>\r\n    <MBusValueSelectionQor_Info>" + selection + "</MBusValueSelectionQor_Info>\r\n" +
           "    <DIF>0x04</DIF>\r\n    <VIF>0x13</VIF>\r\n    <RTC>RTC</RTC>\r\n    <Format>Type F </Format>\r\n" +
           "    <Unit>13</Unit>\r\n    <Scale>-3</Scale>\r\n    <ReadMBusDevice1>00300000</ReadMBusDevice1>\r\n" +
           "    <CaptureMBusDevice1>01000000</CaptureMBusDevice1>\r\n    <Contemporary>" + contemporary +
           "</Contemporary>\r\n  </Device>\r\n";
}

std::string catalogue(const std::string& devices)
{
    return "<?xml version=\"1.0\"?>\r\n<DeviceList>\r\n" + devices + "</DeviceList>\r\n";
}

class MBusDeviceListTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The path lies in the sandbox, so the base set-up has to run before this line.
        list()->setFilePath(path("MBusDevices.xml").c_str());
    }
    void TearDown() override
    {
        MBusDeviceList::getInstance()->deleteInstance();
        ViewModelTracer::getInstance()->deleteInstance();
        SandboxTest::TearDown();
    }
    static MBusDeviceList* list() { return MBusDeviceList::getInstance(); }
    void write(const std::string& text) const
    {
        // Binary mode keeps the CRLF line ends as built, and trunc replaces the text of an earlier
        // write. The stream is a temporary, so the file is flushed and closed when the statement
        // ends, before the next query can read it.
        std::ofstream(path("MBusDevices.xml"), std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(MBusDeviceListTest, OffersTheDevicesInLinesOfColumns)
{
    write(catalogue(device("001", "GasMeter1", "Gas", "true", "V1") + device("002", "Heat", "Heat", "false") +
                    device("003", std::string(30, 'M'), "Water", "true", "")));
    // This first query reads the file. Device 002 counts although its Contemporary is false; that
    // value matters only to the offered lines below.
    EXPECT_EQ(list()->getCount(), 3);

    // Number and a blank, the name filled to 25, the medium to 6, the
    // value-selection text as it stands.
    const CString line = list()->getDeviceLine(0, true);
    EXPECT_EQ(line, "001 GasMeter1                Gas   V1");
    // 4 for the number and its blank, 25 for the name, 6 for the medium and 2 for "V1" make 37.
    EXPECT_EQ(line.GetLength(), 37);
    // Not offered: no line in the offered list, its line otherwise.
    EXPECT_EQ(list()->getDeviceLine(1, true), "");
    EXPECT_EQ(list()->getDeviceLine(1, false).Left(9), "002 Heat ");
    // A name beyond its column keeps every character and one blank.
    EXPECT_EQ(list()->getDeviceLine(2, true), "003 " + CString(std::string(30, 'M')) + " Water ");
    EXPECT_EQ(list()->getDeviceLine(-1, false), "");
    EXPECT_EQ(list()->getDeviceLine(3, false), "");

    EXPECT_EQ(list()->getDif(0), "0x04");
    EXPECT_EQ(list()->getFormat(0), "Type F ");
    EXPECT_EQ(list()->getReadMBusDevice1(0), "00300000");
    EXPECT_EQ(list()->getCaptureMBusDevice1(0), "01000000");
    EXPECT_EQ(list()->getContemporary(1), "false");
    EXPECT_EQ(list()->getMedium(-1), "");
    EXPECT_EQ(list()->getMedium(3), "");
}

TEST_F(MBusDeviceListTest, FindsAConfigurationNumberExactlyAndTheFirstOfTwo)
{
    write(catalogue(device("042", "First", "Gas") + device("042", "Second", "Heat") + device("43", "Other", "Water")));
    EXPECT_EQ(list()->findByConfigId("042"), 0);
    EXPECT_EQ(list()->getDeviceLineByConfigId("042").Left(10), "042 First ");
    // Numbers are compared as text: "42" does not match "042", a blank at the end counts, and an
    // empty number finds nothing.
    for (const char* missing : {"42", "042 ", "", "043"}) {
        EXPECT_EQ(list()->findByConfigId(missing), -1) << missing;
        EXPECT_EQ(list()->getDeviceLineByConfigId(missing), "") << missing;
    }
    // The second 042 is hidden from the lookup by number but still takes index 1, so device 43 has
    // index 2.
    EXPECT_EQ(list()->findByConfigId("43"), 2);
}

TEST_F(MBusDeviceListTest, AFieldIsItsOwnChildsCharacterDataOrEmpty)
{
    write(catalogue(
        // No Meter and no DIF: empty, not the text of the child before.
        "<Device ConfigID=\"010\"><Medium>Gas</Medium><VIF>7</VIF></Device>"
        // Texts decoded, a CDATA section as written, an element with elements empty.
        "<Device ConfigID=\"011\"><Medium>A &amp; B</Medium><Meter><![CDATA[<x>]]></Meter>"
        "<Version_Info><b>bold</b></Version_Info><MeasuredValue/></Device>"
        // Out of order: a child before the one found last is missed.
        "<Device ConfigID=\"012\"><Meter>M</Meter><Medium>Water</Medium><Other>o</Other><DIF>4</DIF></Device>"
        // No attribute: found by no number.
        "<Device><Medium>Heat</Medium></Device>"
        "<NotADevice ConfigID=\"099\"/>"));
    // A Device without a ConfigID is counted and readable by index, while an element of another
    // name is passed over.
    EXPECT_EQ(list()->getCount(), 4);
    EXPECT_EQ(list()->getMeter(0), "");
    EXPECT_EQ(list()->getDif(0), "");
    EXPECT_EQ(list()->getVif(0), "7");
    EXPECT_EQ(list()->getMedium(1), "A & B");
    EXPECT_EQ(list()->getMeter(1), "<x>");
    EXPECT_EQ(list()->getVersionInfo(1), "");
    EXPECT_EQ(list()->getMeasuredValue(1), "");
    EXPECT_EQ(list()->getMedium(2), "Water");
    EXPECT_EQ(list()->getMeter(2), "");
    EXPECT_EQ(list()->getDif(2), "4");
    EXPECT_EQ(list()->getConfigId(3), "");
    EXPECT_EQ(list()->findByConfigId("099"), -1);
}

TEST_F(MBusDeviceListTest, ACutOrDamagedFileKeepsTheDevicesCompleteBeforeTheDamageAndTracesIt)
{
    TraceRecorder trace(*NodeModel::getTracer());
    // Only the first 100,000 bytes are read.
    std::string devices;
    for (int i = 0; i < 1000; ++i)
        devices += device(std::to_string(1000 + i), "Meter", "Gas");
    const std::string cut = catalogue(devices);
    // Guards the loop below: the text must run past the read limit, or nothing would be cut.
    ASSERT_GT(cut.size(), MBusDeviceList::kMaxFileBytes);
    int complete = 0;
    // The closing tag has 9 characters, so a device counts as complete only if the whole tag lies
    // within the limit. The catalogue goes on far beyond that limit, so the loop ends at a later
    // tag and find never runs out.
    for (std::size_t end = cut.find("</Device>"); end + 9 <= MBusDeviceList::kMaxFileBytes;
         end = cut.find("</Device>", end + 1))
        ++complete;
    write(cut);
    EXPECT_EQ(list()->getCount(), complete);
    EXPECT_EQ(list()->getConfigId(complete - 1), CString(std::to_string(1000 + complete - 1)));
    // One trace for several queries: the shortened list is kept and not read again.
    EXPECT_EQ(trace.count("MBusDevices.xml"), 1) << trace.all();

    // Damage in the markup keeps what was complete before it: device 001 survives, while 002 and
    // the intact 003 behind it are lost. A document type or a custom entity empties the whole
    // list, even when a good device precedes the entity. A well-formed file with another root
    // gives no devices and no trace.
    const struct {
        const char* what;
        std::string text;
        int count;
        int traces;
    } cases[] = {
        {"a broken tag",
         catalogue(device("001", "A", "Gas") + "<Device ConfigID=\"002\"><Medium>Gas</Mediu>" + device("003", "C", "Gas")),
         1, 1},
        {"a bare ampersand", catalogue(device("001", "A", "Gas") + device("002", "B & C", "Gas")), 1, 1},
        {"a document type", "<!DOCTYPE DeviceList>" + catalogue(device("001", "A", "Gas")), 0, 1},
        {"a custom entity", catalogue(device("001", "A", "Gas") + device("002", "&own;", "Gas")), 0, 1},
        {"another root", "<Devices>" + device("001", "A", "Gas") + "</Devices>", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        write(c.text);
        // The list may still hold the devices of the case before, so the new text has to be read
        // explicitly.
        list()->readFile();
        // Traces are counted before getCount is called, since a query can read the file and trace
        // by itself.
        EXPECT_EQ(trace.count("MBusDevices.xml"), c.traces) << trace.all();
        EXPECT_EQ(list()->getCount(), c.count);
    }
}

TEST_F(MBusDeviceListTest, WithoutTheFileEveryCallReadsAgainAndFindsNothing)
{
    TraceRecorder trace(*NodeModel::getTracer());
    EXPECT_EQ(list()->getCount(), 0);
    EXPECT_EQ(list()->getCount(), 0);
    EXPECT_EQ(list()->findByConfigId("001"), -1);
    EXPECT_EQ(list()->getDeviceLine(-1, false), "");
    EXPECT_EQ(list()->getMeter(0), "");
    // Five queries leave four traces, so one of them is answered without trying the file.
    EXPECT_EQ(trace.count("cannot be read"), 4) << trace.all();

    // The file is found as soon as it is there.
    write(catalogue(device("001", "A", "Gas")));
    // No readFile is needed here: a failed read is not remembered, and the next query tries again.
    EXPECT_EQ(list()->getCount(), 1);
    EXPECT_EQ(list()->getMeter(0), "A");
}

} // namespace
