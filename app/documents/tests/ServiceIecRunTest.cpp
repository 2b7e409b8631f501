// The IEC 62056-21 run of a service tree against a scripted meter on a
// pseudo-terminal: the marked or selected command objects become commands
// through the class converter, the answers come back into the tree, and
// the device is named after the meter's identification.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/ServiceIECFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSessionHandler.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/iec62056_21/tests/ScriptedIecMeter.h"
#include "comm/physical/tests/PtyLine.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/SerialPort.h"

namespace documentsTest {
namespace {

// The name ties the parts together: SetUp maps it to the pseudo-terminal, and both the serial
// settings and the IEC layer are created with it.
constexpr const char* kIecPort = "COM230";
constexpr WORD kIecCommandsClass = 10042;

// Finds a text field of the R1 command, such as "GenericIEC01.ReadR1.0.Answer". It gives null when
// the path finds nothing or the field is not text, and callers do not check.
MorivaVisibleString* commandText(DeviceDescription& description, const char* object, const char* field)
{
    return dynamic_cast<MorivaVisibleString*>(description.findPart(CString(object) + ".ReadR1.0." + field));
}

// The fixture holds the document, the line and the layer settings. Each test adds a scripted meter
// on the line and an IEC layer on the port, both as locals, so they are destroyed before the
// settings they use.
class ServiceIecRunTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        ASSERT_TRUE(m_pty.valid());
        platform::setPortDevice(kIecPort, m_pty.path().c_str());
        std::filesystem::copy_file(catalogue("CORVELL.cvd"), data + "CORVELL.cvd");
        m_iec.setReactionTime(20);
        m_iec.setResponseTimeout(300);
        m_iec.setMaxRetrys(2);
        // Links the settings as a chain from IEC over serial to HDLC. The tests hand over the head
        // of the chain, &m_iec, when they create the layer.
        m_iec.setNext(&m_serial);
        m_serial.setNext(&m_hdlc);

        // The service tree: one object of IEC commands whose R1 reads two
        // octets at 0100.
        auto* tree = new DeviceDescription;
        MorivaObject* commands =
            MorivaFactory::createObjectForKey(0x7000, MorivaClassKey(kIecCommandsClass, 0, 0, true, 0));
        ASSERT_NE(commands, nullptr);
        // The name has to be set, and the object added to the tree, before the lookups below,
        // whose paths start with "GenericIEC01".
        commands->setName("GenericIEC01");
        tree->addObject(commands);
        application.setDeviceDescription(tree, false);
        commandText(*tree, "GenericIEC01", "Command")->setValue("R1");
        commandText(*tree, "GenericIEC01", "Code")->setValue("0100");
        dynamic_cast<MorivaNumValue*>(tree->findPart("GenericIEC01.ReadR1.0.Data"))->setValue64(2);
    }
    void TearDown() override
    {
        endMeterRuns();
        platform::setPortDevice(kIecPort, "");
        DocumentsTest::TearDown();
    }

    // The meter signs on as "KVN" with an identification that holds each of
    // the characters a device name cannot, and answers R1 with 0011.
    static ByteArray answer(const ByteArray& m)
    {
        // The first octet tells the step of the dialogue: '/' is the sign-on, ACK the
        // acknowledgement that is met with the password request, and SOH with 'R' a read command.
        // Other messages get no answer. The message must not be empty, and one that starts with
        // SOH needs a second octet.
        if (m.front() == '/')
            return iectest::text("/KVN5ME\\T.R*1\r\n");
        if (m.front() == ControlChar::ACK)
            return iectest::passwordRequest();
        if (m.front() == ControlChar::SOH && m[1] == 'R')
            return iectest::programmingAnswer("0011");
        return {};
    }

    DeviceDescription& tree() { return *application.getDeviceDescription(); }

    ApplicationObject application;
    testline::PtyLine m_pty;
    SerialCommMgmt m_serial{kIecPort, false, false};
    IEC1107Mgmt m_iec{false, false};
    HDLCMgmt m_hdlc{false, false};
};

TEST_F(ServiceIecRunTest, TheMarkedOrSelectedCommandsRunAndTheirAnswersComeBack)
{
    struct Case {
        const char* name;
        bool selectedItems;
        DWORD mark;
        bool sent;
    };
    // The last case carries the mark of the other kind of run: the command has 0x10000 while the
    // run looks for 0x4. Nothing is sent, and the run still succeeds.
    const Case cases[] = {
        {"marked", false, 0x10000, true},
        {"selected", true, 0x4, true},
        {"selected, only marked", true, 0x10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorivaMember* command = tree().findMember("GenericIEC01", "ReadR1");
        // 0x10004 covers both flags. Without clearing them, the 0x4 of the second case could
        // remain and make the third case send its command.
        command->clearFlagsDeep(0x10004, false);
        command->setFlagsDeep(c.mark, false);
        // Emptied so that "0011" can come from this pass alone. The name is reset for the same
        // reason.
        commandText(tree(), "GenericIEC01", "Answer")->setValue("");
        tree().setName("");
        // A new scripted meter for each case starts its list of commands afresh, so the count
        // below belongs to this run.
        iectest::ScriptedMeter meter(m_pty, &ServiceIecRunTest::answer);
        IEC1107_Interface layer(kIecPort, false, false, &m_iec);

        ServiceIECFieldParamVisitor visitor(&layer, false, c.selectedItems);
        EXPECT_EQ(visitor.visit(&application, nullptr), 0) << visitor.getAllErrorTexts().GetString();

        EXPECT_EQ(meter.commands('R').size(), c.sent ? 1u : 0u);
        EXPECT_EQ(commandText(tree(), "GenericIEC01", "Answer")->getValue(), c.sent ? "0011" : "");
        // The run closes the layer although it merely borrows it; the object itself still belongs
        // to the test.
        EXPECT_TRUE(layer.isClosed());
        EXPECT_TRUE(visitor.borrowsIECInterface());
        if (c.sent) {
            EXPECT_EQ(tree().getName(), "KVNME_T_R_1");
            EXPECT_EQ(tree().getLogicalModelId(), "KVNME_T_R_1");
        }
    }
}

TEST_F(ServiceIecRunTest, WithoutTheClassConverterTheRunFailsWithError6AndClosesTheLayer)
{
    std::filesystem::remove(data + "CORVELL.cvd");
    iectest::ScriptedMeter meter(m_pty, &ServiceIecRunTest::answer);
    IEC1107_Interface layer(kIecPort, false, false, &m_iec);
    ServiceIECFieldParamVisitor visitor(&layer, false, false);
    EXPECT_EQ(visitor.visit(&application, nullptr), int(DeviceDocError::ConverterFileNotFound));
    // No message at all reached the meter: the missing converter ends the run before the sign-on.
    EXPECT_TRUE(meter.messages().empty());
    EXPECT_TRUE(layer.isClosed());
}

} // namespace
} // namespace documentsTest
