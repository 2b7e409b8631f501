#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "dlms/types/DLMS_AbortRequest.h"
#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_EventNotificationRequest.h"
#include "dlms/types/DLMS_ExceptionResponse.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "dlms/types/tests/CaptureReader.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::encode;
using valuetest::hexOf;

DLMS_Object* createPdu()
{
    return new DLMS_PDU(DLMS_PDU::kNoTag);
}

std::unique_ptr<DLMS_PDU> decode(const ByteArray& bytes, std::size_t* consumed = nullptr)
{
    AXDR_Message message(bytes);
    AXDR_MessageReader reader(message);
    auto pdu = std::make_unique<DLMS_PDU>(reader);
    if (consumed)
        *consumed = reader.getPosition();
    return pdu;
}

const char* kInitiateResponse = "08 00 06 5F 1F 04 00 00 10 1D 04 00 00 07";
const char* kGetRequest = "C0 01 C1 00 08 00 00 01 00 00 FF 02 00";

const unsigned kTags[] = {1,  2,  3,  4,   5,   6,   8,   9,   10,  11,  12,  13,  14, 21,
                          24, 96, 97, 98, 99, 192, 193, 194, 195, 196, 197, 199, 216};

TEST(Apdu, EveryTagCreatesItsClassAndEncodesAsTagThenValue)
{
    for (unsigned tag : kTags) {
        SCOPED_TRACE(tag);
        DLMS_PDU pdu(static_cast<BYTE>(tag));
        ASSERT_EQ(pdu.getStatus(), 0);
        ASSERT_NE(pdu.getValue(), nullptr);
        EXPECT_EQ(pdu.getTag(), tag);
        EXPECT_EQ(pdu.getTagValue(), tag);
        EXPECT_EQ(DLMS_PDU::tagForPdu(pdu.getValue()), tag);
        EXPECT_TRUE(DLMS_PDU::hasAlternative(tag));
        EXPECT_TRUE(asRequest(pdu.getValue()) || asResponse(pdu.getValue()));

        AXDR_Message inner;
        pdu.getValue()->appendAXDRMessage(inner);
        AXDR_Message outer;
        pdu.appendAXDRMessage(outer);
        ASSERT_EQ(outer.getLength(), inner.getLength() + 1);
        EXPECT_EQ(outer.getBuffer()[0], tag);
        EXPECT_EQ(pdu.getSize(), pdu.getValue()->getSize() + 1);
    }
}

TEST(Apdu, TagsWithoutAlternativeAreInvalidChoices)
{
    const std::set<unsigned> known(std::begin(kTags), std::end(kTags));
    for (unsigned tag = 0; tag < 256; ++tag) {
        if (known.count(tag))
            continue;
        SCOPED_TRACE(tag);
        EXPECT_FALSE(DLMS_PDU::hasAlternative(tag));
        DLMS_PDU built(static_cast<BYTE>(tag));
        EXPECT_EQ(built.getStatus(), 20);
        EXPECT_EQ(built.getValue(), nullptr);
        EXPECT_EQ(encode(built), "");

        std::size_t consumed = 0;
        auto decoded = decode(ByteArray{static_cast<BYTE>(tag), 0x00, 0x00}, &consumed);
        EXPECT_EQ(decoded->getStatus(), 20);
        EXPECT_TRUE(decoded->hasError());
        EXPECT_EQ(decoded->getValue(), nullptr);
        EXPECT_EQ(consumed, 1u);
    }
    auto empty = decode(ByteArray{});
    EXPECT_EQ(empty->getStatus(), 19);
    EXPECT_EQ(empty->clearStatus(), 0);
    EXPECT_FALSE(empty->hasError());
}

TEST(Apdu, VectorsRoundTripAndEveryCutIsIncomplete)
{
    for (const char* hex : {kInitiateResponse, kGetRequest, "01 00 00 00 06 5F 1F 04 00 00 7E 1F FF FF", "15"}) {
        valuetest::expectRoundTrip(createPdu, hex);
        valuetest::expectEveryPrefixIncomplete(createPdu, hex);
        auto pdu = decode(bytesOf(hex));
        EXPECT_EQ(pdu->getStatus(), 0) << hex;
    }
}

TEST(Apdu, DecodedMessageHandsOutTheTypedObject)
{
    auto pdu = decode(bytesOf(kInitiateResponse));
    ASSERT_EQ(pdu->getStatus(), 0);
    EXPECT_EQ(pdu->asInitiateRequest(), nullptr);
    DLMS_InitiateResponse* response = pdu->asInitiateResponse();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getNegotiatedMaxPduSize()->getValue(), 1024);
    EXPECT_EQ(response->getVaaName()->getValue(), 7);
    EXPECT_EQ(response->getNegotiatedDlmsVersionNumber()->getValue(), 6);

    auto get = decode(bytesOf(kGetRequest));
    ASSERT_EQ(get->getStatus(), 0);
    ASSERT_NE(get->asGetRequest(), nullptr);
    EXPECT_EQ(get->asGetResponse(), nullptr);

    auto abort = decode(bytesOf("15"));
    ASSERT_NE(abort->asAbortRequest(), nullptr);
    EXPECT_EQ(abort->getSize(), 1);

    // The caller takes it over; the PDU keeps the tag and holds nothing.
    std::unique_ptr<DLMS_Object> taken(pdu->releaseValue());
    EXPECT_EQ(taken.get(), response);
    EXPECT_EQ(pdu->getValue(), nullptr);
    EXPECT_EQ(pdu->releaseValue(), nullptr);
    EXPECT_EQ(pdu->getTag(), 8);
    EXPECT_EQ(encode(*pdu), "");
    pdu.reset();
    EXPECT_EQ(static_cast<DLMS_InitiateResponse*>(taken.get())->getVaaName()->getValue(), 7);
}

TEST(Apdu, ExceptionResponseCarriesStateAndServiceError)
{
    for (const char* hex : {"D8 01 02", "D8 02 06 00 00 01 00"}) {
        valuetest::expectRoundTrip(createPdu, hex);
        valuetest::expectEveryPrefixIncomplete(createPdu, hex);
    }
    auto refused = decode(bytesOf("D8 01 02"));
    ASSERT_EQ(refused->getStatus(), 0);
    DLMS_ExceptionResponse* exception = refused->asExceptionResponse();
    ASSERT_NE(exception, nullptr);
    EXPECT_NE(asResponse(exception), nullptr);
    EXPECT_EQ(exception->getStateError(), DLMS_ExceptionResponse::kServiceNotAllowed);
    EXPECT_EQ(exception->getServiceError(), DLMS_ExceptionResponse::kServiceNotSupported);
    const CString trace = refused->getTraceText(CString(), 0, CString(), false, 0);
    EXPECT_NE(trace.Find("service-not-supported"), -1) << trace.GetString();

    auto counter = decode(bytesOf("D8 02 06 00 00 01 00"));
    ASSERT_NE(counter->asExceptionResponse(), nullptr);
    EXPECT_EQ(counter->asExceptionResponse()->getInvocationCounter(), 256u);
}

TEST(Apdu, InnerFailureIsTheStatusAndThePartialObjectStays)
{
    auto shortInitiate = decode(bytesOf("08 00 06 5F 1F"));
    EXPECT_EQ(shortInitiate->getStatus(), 19);
    EXPECT_NE(shortInitiate->asInitiateResponse(), nullptr);

    // A get request of kind 7 has no alternative.
    auto badKind = decode(bytesOf("C0 07 C1"));
    EXPECT_EQ(badKind->getStatus(), 20);
    EXPECT_NE(badKind->asGetRequest(), nullptr);
}

TEST(Apdu, SendingAdoptsTheRequestAndGivesItBack)
{
    auto* request = new DLMS_InitiateRequest;
    request->getProposedMaxPduSize()->setValue(0xFFFF);
    auto pdu = std::make_unique<DLMS_PDU>(request);
    ASSERT_EQ(pdu->getStatus(), 0);
    EXPECT_EQ(pdu->getTag(), 1);
    EXPECT_EQ(pdu->getValue(), request);
    EXPECT_EQ(encode(*pdu), "01 00 00 00 06 5F 1F 04 00 00 00 00 FF FF");
    EXPECT_EQ(pdu->releaseValue(), request);
    pdu.reset();
    std::unique_ptr<DLMS_InitiateRequest> owned(request);
    EXPECT_EQ(encode(*owned), "00 00 00 06 5F 1F 04 00 00 00 00 FF FF");

    // A write request built in place through the PDU.
    DLMS_PDU write(static_cast<BYTE>(6));
    ASSERT_NE(write.asWriteRequest(), nullptr);
    EXPECT_EQ(write.asReadRequest(), nullptr);
}

TEST(Apdu, ObjectWithoutTagStaysTheCallers)
{
    DLMS_Data data;
    DLMS_PDU pdu(&data);
    EXPECT_EQ(pdu.getStatus(), 20);
    EXPECT_EQ(pdu.getValue(), nullptr);
    EXPECT_EQ(pdu.releaseValue(), nullptr);
    EXPECT_EQ(encode(pdu), "");
    EXPECT_EQ(pdu.getSize(), 1);

    EXPECT_EQ(DLMS_PDU::tagForPdu(&data), 255);
    EXPECT_EQ(DLMS_PDU::tagForPdu(nullptr), 255);
    DLMS_WriteResponse writeResponse;
    EXPECT_EQ(DLMS_PDU::tagForPdu(&writeResponse), 13);
    DLMS_EventNotificationRequest event;
    EXPECT_EQ(DLMS_PDU::tagForPdu(&event), 194);
    DLMS_ActionRequest action;
    EXPECT_EQ(DLMS_PDU::tagForPdu(&action), 195);
    DLMS_ActionResponse actionResponse;
    EXPECT_EQ(DLMS_PDU::tagForPdu(&actionResponse), 199);
}

TEST(Apdu, TraceShowsThePduAndItsFieldsOneLevelDeeper)
{
    DLMS_PDU pdu(static_cast<BYTE>(8));
    EXPECT_EQ(pdu.getTypeValueText(0), CString("DLMS_PDU"));
    pdu.setExampleValues();
    EXPECT_EQ(pdu.asInitiateResponse()->getVaaName()->getValue(), 213);

    auto decoded = decode(bytesOf(kInitiateResponse));
    const CString trace = decoded->getTraceText(CString(), 0, CString(), false, 0);
    EXPECT_EQ(trace.Find("DLMS_PDU"), 0) << trace.str();
    EXPECT_NE(trace.Find("initiateResponse"), -1) << trace.str();
    EXPECT_NE(trace.Find("negotiated-max-pdu-size"), -1) << trace.str();
    const CString marked = decoded->getTraceText(CString(), 0, CString(), true, 6);
    EXPECT_EQ(marked.Find("6,2|"), 0) << marked.str();

    DLMS_PDU none(static_cast<BYTE>(7));
    EXPECT_EQ(none.getTraceText(CString("> "), 0, CString(), false, 0).Find("> DLMS_PDU"), 0);
}

// The captures' APDUs: every one decodes by its tag into its class; the
// xDLMS ones encode back unchanged.
TEST(Apdu, CapturedServicePdusDecodeIntoTheirClasses)
{
    int decodedCount = 0;
    std::set<unsigned> seen;
    for (const char* file : {"cppsrv_ln_hdlc_none.txt", "cppsrv_sn_hdlc_none.txt", "csrv_ln_hdlc_modeE_over_tcp.txt",
                             "cppsrv_ln_hdlc_low_badpassword.txt"}) {
        for (const capture::Apdu& apdu : capture::readHdlcApdus(capture::path(file))) {
            if (apdu.octets.empty())
                continue;
            const unsigned tag = apdu.octets[0];
            SCOPED_TRACE(std::string(file) + ": " + hexOf(apdu.octets));
            std::size_t consumed = 0;
            auto pdu = decode(apdu.octets, &consumed);
            ASSERT_EQ(pdu->getStatus(), 0);
            ASSERT_NE(pdu->getValue(), nullptr);
            EXPECT_EQ(DLMS_PDU::tagForPdu(pdu->getValue()), tag);
            ASSERT_LE(consumed, apdu.octets.size());
            seen.insert(tag);
            ++decodedCount;
            if (tag >= 0x60 && tag <= 0x63)
                continue; // BER; their own tests cover the octets
            // A few joined replies carry octets after the PDU (a segment
            // recorded twice); what was decoded encodes back the same.
            const ByteArray used(apdu.octets.begin(), apdu.octets.begin() + static_cast<std::ptrdiff_t>(consumed));
            EXPECT_EQ(encode(*pdu), hexOf(used));
            EXPECT_EQ(pdu->getSize(), static_cast<int>(consumed));
        }
    }
    EXPECT_GT(decodedCount, 20);
    for (unsigned tag : {0x05u, 0x0Cu, 0x60u, 0x61u, 0x62u, 0x63u, 0xC0u, 0xC4u})
        EXPECT_TRUE(seen.count(tag)) << tag;
}

// The initiate PDUs inside the captured association PDUs' user information
// (BE len 04 len <APDU>).
TEST(Apdu, CapturedInitiatePdusDecode)
{
    int found = 0;
    for (const char* file : {"cppsrv_ln_hdlc_none.txt", "cppsrv_sn_hdlc_none.txt"}) {
        for (const capture::Apdu& apdu : capture::readHdlcApdus(capture::path(file))) {
            const ByteArray& o = apdu.octets;
            if (o.empty() || (o[0] != 0x60 && o[0] != 0x61))
                continue;
            for (std::size_t i = 0; i + 4 <= o.size(); ++i) {
                if (o[i] != 0xBE || o[i + 2] != 0x04 || i + 4 + o[i + 3] > o.size())
                    continue;
                const ByteArray inner(o.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                      o.begin() + static_cast<std::ptrdiff_t>(i + 4 + o[i + 3]));
                SCOPED_TRACE(hexOf(inner));
                auto pdu = decode(inner);
                ASSERT_EQ(pdu->getStatus(), 0);
                if (o[0] == 0x60) {
                    ASSERT_NE(pdu->asInitiateRequest(), nullptr);
                    EXPECT_TRUE(pdu->asInitiateRequest()->getResponseAllowed()->getValue());
                } else {
                    ASSERT_NE(pdu->asInitiateResponse(), nullptr);
                    EXPECT_GT(pdu->asInitiateResponse()->getNegotiatedMaxPduSize()->getValue(), 0);
                }
                EXPECT_EQ(encode(*pdu), hexOf(inner));
                ++found;
                break;
            }
        }
    }
    EXPECT_GE(found, 4);
}

} // namespace

namespace {

TEST(Apdu, ReleaseFreesTheDescriptionsAndTheyAreBuiltAgain)
{
    { DLMS_PDU warm(static_cast<BYTE>(192)); }
    ASSERT_NE(DLMS_PDU::getPduDescription(), nullptr);
    releasePduDescriptions();
    EXPECT_EQ(DLMS_PDU::getPduDescription(), nullptr);
    releasePduDescriptions();
    releaseApduDescription();

    auto pdu = decode(bytesOf(kInitiateResponse));
    EXPECT_EQ(pdu->getStatus(), 0);
    EXPECT_NE(DLMS_PDU::getPduDescription(), nullptr);
    EXPECT_EQ(encode(*pdu), kInitiateResponse);
}

} // namespace
