// Descriptions built from what a meter reports: its association view, with
// the subtype reads of the maker's own classes, filters, and the recorded
// sessions of other makers' meters over the wrapper, HDLC and mode E.
#include <gtest/gtest.h>

#include "base/tests/TraceRecorder.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/iec62056_21/tests/ModeELinkTest.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DD_SubTypeHandler.h"
#include "devicedescriptioncat/tests/MeterTestSupport.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

using namespace metertest;
using namespace testing_support;

namespace {

ByteArray logicalNameOf(MorivaObject* object)
{
    MorivaAttribute* name = object->getAttribute(0);
    auto* octets = name != nullptr ? dynamic_cast<MorivaOctetString*>(name->getValuePart()) : nullptr;
    return octets != nullptr ? octets->getValue() : ByteArray{0xEE};
}

// Every listed object became an object of the same class, version and
// logical name, named by its position.
void expectObjectsOfTheList(DeviceDescription& dd, int count)
{
    DD_Object_Element_List& list = dd.getElementList();
    ASSERT_EQ(list.getCount(), count);
    ASSERT_EQ(dd.getObjectCount(), count) << dd.getAllErrorTexts().GetString();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        MorivaObject* object = dd.getObject(i);
        const DD_Object_Element* element = list.getAt(i);
        EXPECT_EQ(object->getName(), "CosemObject_Nr_" + int64ToString(i));
        EXPECT_EQ(object->getClassId(), element->getClassId());
        EXPECT_EQ(object->getVersion(), element->getVersion());
        EXPECT_EQ(object->getShortName(), static_cast<WORD>(element->getBaseName()));
        EXPECT_EQ(logicalNameOf(object), element->getLogicalNamePart()->getValue());
    }
}

class AssociationViewTest : public MeterTest {};

// The maker's load profile (class 7, "subtype" below 8192: subtype and own
// class version read), the maker's register (nothing to read), a class the
// maker has none of, and the maker's generic object (class 10060: only its
// subtype is read).
const std::vector<std::string> kMakerView = {
    snElement(0x1000, 7, 1, "01 00 63 01 00 FF"),
    snElement(0x2000, 3, 0, "01 00 01 08 00 FF"),
    snElement(0x3000, 41, 0, "00 00 19 00 00 FF"),
    snElement(0x4000, 10060, 0, "00 00 60 01 00 FF"),
};

TEST_F(AssociationViewTest, MakerClassesGetTheirSubtypeReadAndTheirOwnNames)
{
    ScriptedMeter meter(true);
    meter.stack->answers.push_back(snObjectList(kMakerView));
    meter.stack->answers.push_back(readAnswer("11 01"));    // load profile: subtype 1 (the event log)
    meter.stack->answers.push_back(readAnswer("12 00 00")); // its own class version
    meter.stack->answers.push_back(readAnswer("11 00"));    // generic object: subtype 0
    DeviceDescription dd;
    TraceRecorder trace(*dd.getTracer());

    EXPECT_FALSE(dd.createFromAssociationView(&meter.layer, nullptr, true)) << dd.getAllErrorTexts().GetString();

    // The view at 0xFA08, then the reads: the profile's subtype is its
    // attribute 8, its own class version follows its 21 attributes; the
    // generic object's subtype is its attribute 1 and no more is read.
    EXPECT_EQ(meter.readAddresses(), (std::vector<WORD>{0xFA08, 0x1040, 0x10B0, 0x4008}));
    ASSERT_EQ(meter.stack->sent.size(), 4u);
    ASSERT_EQ(dd.getObjectCount(), 4);
    EXPECT_EQ(dd.getObject(0)->getName(), "ProprietaryObject_Nr_0");
    EXPECT_EQ(dd.getObject(0)->getSubType(), 1);
    EXPECT_TRUE(dd.getObject(0)->findMember("SnapshotFormat") != nullptr); // the event log's class
    EXPECT_EQ(dd.getObject(1)->getName(), "ProprietaryObject_Nr_1");
    EXPECT_TRUE(dd.getObject(1)->isVostel());
    EXPECT_EQ(dd.getObject(2)->getName(), "CosemObject_Nr_2");
    EXPECT_FALSE(dd.getObject(2)->isVostel());
    EXPECT_EQ(dd.getObject(3)->getName(), "ProprietaryObject_Nr_3");
    EXPECT_EQ(logicalNameOf(dd.getObject(1)), (ByteArray{1, 0, 1, 8, 0, 0xFF}));
    EXPECT_TRUE(trace.has("Add dlms command: read N+V generic object Subtype (Class=7, Version=1) at address 0x1040"));
    EXPECT_TRUE(trace.has("Read dlms response: create N+V generic object (Object=0x1000, Class=7, SubType=1, Version=1, "
                          "Vostel=true, OwnClassVersion=0)"));
}

TEST_F(AssociationViewTest, WithoutTheMakerFlagNothingIsReadAndEveryObjectIsPlain)
{
    ScriptedMeter meter(true);
    meter.stack->answers.push_back(snObjectList(kMakerView));
    DeviceDescription dd;
    // The maker's generic object has no plain class: it is left out, and
    // the description says so.
    EXPECT_TRUE(dd.createFromAssociationView(&meter.layer, nullptr, false));
    EXPECT_EQ(dd.getErrorCode(), DDError::kLowerLayer);
    EXPECT_EQ(meter.stack->sent.size(), 1u);
    ASSERT_EQ(dd.getObjectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dd.getObject(i)->getName(), "CosemObject_Nr_" + int64ToString(i));
        EXPECT_FALSE(dd.getObject(i)->isVostel());
        EXPECT_EQ(dd.getObject(i)->getSubType(), 0);
    }
}

TEST_F(AssociationViewTest, RejectedElementsMakeNoObjectAndTakeNoAnswer)
{
    ScriptedMeter meter(true);
    meter.stack->answers.push_back(snObjectList({
        snElement(0x2000, 3, 0, "01 00 01 08 00 FF"),
        snElement(0x1000, 7, 1, "01 00 63 01 00 FF"),
        snElement(0x5000, 1, 0, "00 00 7F 00 00 FF"), // hidden: value group C 127
        snElement(0x4000, 10060, 0, "00 00 60 01 00 FF"),
    }));
    meter.stack->answers.push_back(readAnswer("11 00")); // the generic object's subtype
    DD_ObjectsFilter filter;
    auto* generic = new DD_ObjectsFilterElement;
    generic->setClassId(10060);
    filter.addElement(generic);
    auto* data = new DD_ObjectsFilterElement;
    data->setClassId(1);
    filter.addElement(data);
    auto* registers = new DD_ObjectsFilterElement;
    registers->setPattern("0100??08");
    filter.addElement(registers);

    DeviceDescription dd;
    EXPECT_FALSE(dd.createFromAssociationView(&meter.layer, &filter, true));
    EXPECT_EQ(meter.readAddresses(), (std::vector<WORD>{0xFA08, 0x4008}));
    ASSERT_EQ(dd.getObjectCount(), 2) << dd.getAllErrorTexts().GetString();
    // Names keep the element's position.
    EXPECT_EQ(dd.getObject(0)->getName(), "ProprietaryObject_Nr_0");
    EXPECT_EQ(dd.getObject(1)->getName(), "ProprietaryObject_Nr_3");
    EXPECT_EQ(dd.getObject(1)->getClassId(), 10060);
}

TEST_F(AssociationViewTest, FailingMeterIsLowerLayerError)
{
    ScriptedMeter meter(true);
    meter.stack->failNextExchange = true;
    DeviceDescription dd;
    EXPECT_TRUE(dd.createFromAssociationView(&meter.layer, nullptr, false));
    EXPECT_EQ(dd.getErrorCode(), DDError::kLowerLayer);
    EXPECT_EQ(dd.getObjectCount(), 0);
}

// The link double answering through a recorded meter.
class RecordedStack : public FakeLinkStack {
public:
    RecordedStack(DLMS_Interface* layer, CaptureResponder& responder) : FakeLinkStack(layer), m_responder(responder) {}
    void sendReceive(const ByteArray& request, ByteArray& response) override
    {
        response = m_responder.answerWithLlc(request);
    }

private:
    CaptureResponder& m_responder;
};

TEST_F(AssociationViewTest, RecordedViewsOfOtherMetersGiveOneObjectPerEntry)
{
    struct Case {
        const char* file;
        bool shortNames;
        int objects;
        WORD firstClass;
    };
    const Case cases[] = {
        {"cppsrv_ln_hdlc_none.txt", false, 25, 15},
        {"cppsrv_sn_hdlc_none.txt", true, 24, 12},
        // The recording's note says 45; the view it carries lists 52.
        {"csrv_ln_hdlc_modeE_over_tcp.txt", false, 52, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CaptureResponder responder(capture::readHdlcApdus(capture::path(c.file)));
        DLMS_Interface layer(false, false, nullptr);
        layer.adoptComInterfaceHandler(new RecordedStack(&layer, responder));
        useLogicalNames(layer.getDLMSMgmt());
        layer.getDLMSMgmt().setShortNameAddressing(c.shortNames);
        layer.initCommandHandler();
        layer.setProtocolState(DLMS_Interface::STATE_OPENED);
        DeviceDescription dd;
        EXPECT_FALSE(dd.createFromAssociationView(&layer, nullptr, false)) << dd.getAllErrorTexts().GetString();
        expectObjectsOfTheList(dd, c.objects);
        if (dd.getObjectCount() > 0)
            EXPECT_EQ(dd.getObject(0)->getClassId(), c.firstClass);
        EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
    }
}

// Another maker's meter by short names, as recorded: after its view the
// device id is read at the name its list gives the logical device name, and
// no name of the client's own that the list does not hold is asked for.
TEST_F(AssociationViewTest, TheRecordedShortNameMeterIsAskedOnlyNamesItListed)
{
    CaptureResponder responder(capture::readHdlcApdus(capture::path("cppsrv_sn_hdlc_none.txt")));
    DLMS_Interface layer(false, false, nullptr);
    layer.adoptComInterfaceHandler(new RecordedStack(&layer, responder));
    useLogicalNames(layer.getDLMSMgmt());
    layer.getDLMSMgmt().setShortNameAddressing(true);
    layer.initCommandHandler();
    layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    DeviceDescription dd;
    EXPECT_FALSE(dd.createFromAssociationView(&layer, nullptr, false)) << dd.getAllErrorTexts().GetString();
    EXPECT_EQ(dd.readDeviceId(&layer), "GRX0000000123456");
    EXPECT_EQ(dd.readFirmwareVersion(&layer), "");
    EXPECT_FALSE(layer.hasError());
    EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
}

// The recorded meter behind our wrapper on loopback TCP.
class WrapperViewTest : public MeterTest {
protected:
    WrapperViewTest()
    {
        wireWrapperRoad(m_network, m_wrapper, m_dlms, m_peer.port(), kHangMs);
    }
    void serve(CaptureResponder& responder) { serveOverWrapper(m_peer, responder, kHangMs); }

    static constexpr DWORD kHangMs = 10000;
    tcptest::TcpPeer m_peer;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
};

TEST_F(WrapperViewTest, RecordedMeterGivesTheObjectsOfItsView)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    serve(responder);
    DLMS_Interface layer(true, false, &m_dlms);
    DeviceDescription dd;
    TraceRecorder trace(*dd.getTracer());

    EXPECT_FALSE(dd.createFromAssociationView(&layer, nullptr, false)) << dd.getAllErrorTexts().GetString();
    EXPECT_TRUE(layer.isInitiated());
    expectObjectsOfTheList(dd, 24);
    // The association itself comes first: class 15 version 2, 0.0.40.0.0.255.
    EXPECT_EQ(dd.getObject(0)->getClassId(), 15);
    EXPECT_EQ(dd.getObject(0)->getVersion(), 2);
    EXPECT_EQ(logicalNameOf(dd.getObject(0)), (ByteArray{0, 0, 40, 0, 0, 0xFF}));
    EXPECT_TRUE(trace.has("Read dlms SubTypeIds of the 24 Objects in dlms Association View"));
    EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
    layer.close(false);
}

TEST_F(WrapperViewTest, FilterOfTheSessionKeepsWhatItNames)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    serve(responder);
    DLMS_Interface layer(true, false, &m_dlms);
    DD_ObjectsFilter filter;
    auto* clock = new DD_ObjectsFilterElement;
    clock->setClassId(8);
    filter.addElement(clock);
    DeviceDescription dd;
    EXPECT_FALSE(dd.createFromAssociationView(&layer, &filter, false));
    ASSERT_EQ(dd.getObjectCount(), 1);
    EXPECT_EQ(dd.getObject(0)->getClassId(), 8);
    EXPECT_EQ(logicalNameOf(dd.getObject(0)), (ByteArray{0, 0, 1, 0, 0, 0xFF}));
    layer.close(false);
}

// The recorded meter behind our IEC and HDLC servers on a pseudo-terminal:
// mode E sign-on, then HDLC.
class ModeEViewTest : public ModeELinkTest {
protected:
    ModeEViewTest() : ModeELinkTest("COM230", "COM231") {}

    void SetUp() override
    {
        ModeELinkTest::SetUp();
        if (HasFatalFailure())
            return;
        useCatalogue(root_);
        m_serverHdlc.setSrcUpperMACAddress(m_clientHdlc.getDestUpperMACAddress());
        m_serverHdlc.setDestUpperMACAddress(m_clientHdlc.getSrcUpperMACAddress());
        m_dlms.setWithHDLC(true);
        useLogicalNames(m_dlms);
        m_dlms.setNext(&m_clientIec);
    }
    void TearDown() override
    {
        m_meter.stop();
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        ModeELinkTest::TearDown();
    }

    DLMSMgmt m_dlms{false};
    ModeEMeter m_meter;
};

TEST_F(ModeEViewTest, RecordedMeterGivesTheObjectsOfItsView)
{
    CaptureResponder responder(capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt")));
    m_meter.start("COM231", &m_serverIec, responder);
    {
        DLMS_Interface layer(true, false, &m_dlms);
        DeviceDescription dd;
        EXPECT_FALSE(dd.createFromAssociationView(&layer, nullptr, false)) << dd.getAllErrorTexts().GetString();
        expectObjectsOfTheList(dd, 25);
        EXPECT_EQ(dd.getObject(0)->getClassId(), 15);
        EXPECT_EQ(logicalNameOf(dd.getObject(0)), (ByteArray{0, 0, 40, 0, 0, 0xFF}));
        layer.close(false);
    }
}

} // namespace
