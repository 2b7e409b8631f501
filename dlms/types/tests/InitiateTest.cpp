#include <gtest/gtest.h>

#include <memory>

#include "dlms/types/DLMS_AbortRequest.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

const char* kNewRequest = "00 00 00 06 5F 1F 04 00 00 00 00 00 00";
// A client's proposal: conformance 00 7E 1F, 65535 octets.
const char* kClientRequest = "00 00 00 06 5F 1F 04 00 00 7E 1F FF FF";
const char* kFullRequest = "01 08 00 11 22 33 44 55 66 77 01 00 01 71 06 5F 1F 04 00 18 02 00 00 D5";
const char* kMeterResponse = "00 06 5F 1F 04 00 00 10 1D 04 00 00 07";
const char* kResponseWithQos = "01 0D 06 5F 1F 04 00 00 10 1D 04 00 00 07";

TEST(Initiate, VectorsRoundTripAndEveryCutIsIncomplete)
{
    for (const char* hex : {kNewRequest, kClientRequest, kFullRequest}) {
        valuetest::expectRoundTrip(createInitiateRequest, hex);
        valuetest::expectEveryPrefixIncomplete(createInitiateRequest, hex);
    }
    for (const char* hex : {kMeterResponse, kResponseWithQos}) {
        valuetest::expectRoundTrip(createInitiateResponse, hex);
        valuetest::expectEveryPrefixIncomplete(createInitiateResponse, hex);
    }
}

TEST(Initiate, NewRequestAllowsAResponseAndProposesVersion6)
{
    DLMS_InitiateRequest request;
    EXPECT_EQ(encode(request), kNewRequest);
    EXPECT_EQ(request.getSize(), 13);
    ASSERT_NE(request.getResponseAllowed(), nullptr);
    EXPECT_TRUE(request.getResponseAllowed()->getValue());
    EXPECT_EQ(request.getProposedDlmsVersionNumber()->getValue(), 6);
    EXPECT_FALSE(request.getDedicatedKey().isPresent());
    EXPECT_FALSE(request.getProposedQualityOfService().isPresent());

    request.getResponseAllowed()->setValue(false);
    EXPECT_EQ(encode(request).substr(0, 11), "00 01 00 00");
    EXPECT_EQ(request.getSize(), 14);
    request.getResponseAllowed()->setValue(true);
    EXPECT_EQ(encode(request), kNewRequest);

    request.getProposedConformance()->setBit(19);
    request.getProposedMaxPduSize()->setValue(0x0400);
    EXPECT_EQ(encode(request), "00 00 00 06 5F 1F 04 00 00 00 10 04 00");

    DLMS_InitiateResponse response;
    EXPECT_EQ(response.getNegotiatedDlmsVersionNumber()->getValue(), 5);
    EXPECT_EQ(encode(response), "00 05 5F 1F 04 00 00 00 00 00 00 00 00");
}

TEST(Initiate, DecodedFieldsAreReadable)
{
    DLMS_InitiateResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf(kResponseWithQos)).result, 0);
    ASSERT_TRUE(response.getNegotiatedQualityOfService().isPresent());
    EXPECT_EQ(response.getNegotiatedQualityOfService()->getValue(), 13);
    EXPECT_EQ(response.getNegotiatedDlmsVersionNumber()->getValue(), 6);
    EXPECT_TRUE(response.getNegotiatedConformance()->isBitSet(19));
    EXPECT_EQ(response.getNegotiatedMaxPduSize()->getValue(), 1024);
    EXPECT_EQ(response.getVaaName()->getValue(), 7);

    DLMS_InitiateRequest request;
    ASSERT_EQ(decodeInto(request, bytesOf(kFullRequest)).result, 0);
    ASSERT_TRUE(request.getDedicatedKey().isPresent());
    EXPECT_EQ(valuetest::hexOf(request.getDedicatedKey()->getBytes()), "00 11 22 33 44 55 66 77");
    EXPECT_FALSE(request.getResponseAllowed()->getValue());
    EXPECT_EQ(request.getProposedQualityOfService()->getValue(), 113);
    EXPECT_EQ(request.getProposedMaxPduSize()->getValue(), 213);
}

TEST(Initiate, ResponseAllowedIsTrueOnlyForOctet01)
{
    struct Case {
        const char* hex;
        bool allowed;
    };
    for (const Case& c : {Case{"00 00 00 06 5F 1F 04 00 00 00 00 00 00", true},
                          Case{"00 01 01 00 06 5F 1F 04 00 00 00 00 00 00", true},
                          Case{"00 01 02 00 06 5F 1F 04 00 00 00 00 00 00", false},
                          Case{"00 07 00 00 06 5F 1F 04 00 00 00 00 00 00", false}}) {
        SCOPED_TRACE(c.hex);
        DLMS_InitiateRequest request;
        ASSERT_EQ(decodeInto(request, bytesOf(c.hex)).result, 0);
        EXPECT_EQ(request.getResponseAllowed()->getValue(), c.allowed);
    }
}

TEST(Initiate, FailureKeepsTheRestAtConstructionValues)
{
    // The dedicated key claims more octets than follow.
    DLMS_InitiateRequest request;
    EXPECT_EQ(decodeInto(request, bytesOf("01 20 00 11")).result, 19);
    EXPECT_EQ(request.getProposedDlmsVersionNumber()->getValue(), 6);
    EXPECT_TRUE(request.getResponseAllowed()->getValue());

    DLMS_InitiateResponse response;
    EXPECT_EQ(decodeInto(response, bytesOf("00 06 5F 1F 04 00")).result, 19);
    EXPECT_EQ(response.getNegotiatedMaxPduSize()->getValue(), 0);
    EXPECT_EQ(response.getVaaName()->getValue(), 0);
}

TEST(Initiate, ExampleValuesEncodeAndReadBack)
{
    DLMS_InitiateRequest request;
    request.setExampleValues();
    EXPECT_EQ(encode(request), "01 08 00 11 22 33 44 55 66 77 00 01 71 06 5F 1F 04 00 18 02 00 00 D5");
    valuetest::expectRoundTrip(createInitiateRequest, encode(request));

    DLMS_InitiateResponse response;
    response.setExampleValues();
    EXPECT_EQ(encode(response), "01 0D BC 5F 1F 04 00 18 02 00 00 71 00 D5");
    valuetest::expectRoundTrip(createInitiateResponse, encode(response));
}

TEST(Initiate, TraceNamesEveryComponent)
{
    DLMS_InitiateRequest request;
    request.setExampleValues();
    const CString trace = request.getTraceText(CString(), 0, CString("user-information"), false, 0);
    EXPECT_EQ(trace.Find("InitiateRequest"), 0) << trace.str();
    for (const char* name : {"dedicated-key", "response-allowed", "proposed-quality-of-service",
                             "proposed-dlms-version-number", "proposed-conformance", "proposed-max-pdu-size",
                             "user-information"})
        EXPECT_NE(trace.Find(name), -1) << name << "\n" << trace.str();

    DLMS_InitiateResponse response;
    const CString responseTrace = response.getTraceText(CString(), 1, CString(), true, 6);
    for (const char* name : {"negotiated-quality-of-service", "negotiated-dlms-version-number",
                             "negotiated-conformance", "negotiated-max-pdu-size", "vaa-name"})
        EXPECT_NE(responseTrace.Find(name), -1) << name << "\n" << responseTrace.str();
    EXPECT_EQ(responseTrace.Find("0,0|0,0|6,26$"), 0) << responseTrace.str();
}

TEST(Abort, TakesNoOctetAndWritesNone)
{
    DLMS_AbortRequest abort;
    const auto decoded = decodeInto(abort, bytesOf("01 02"));
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.consumed, 0u);
    EXPECT_EQ(abort.getSize(), 0);
    EXPECT_EQ(encode(abort), "");
    abort.setExampleValues();
    EXPECT_EQ(encode(abort), "");
    const CString trace = abort.getTraceText(CString(), 0, CString(), false, 0);
    EXPECT_EQ(trace.Find("AbortRequest"), 0) << trace.str();
    EXPECT_EQ(trace.Right(1), CString("\n"));
}

} // namespace
