/*
 * Checks how service errors and access result codes decode, encode and trace. A confirmed service
 * error is a choice inside a choice: the outer tag names the refused service, the inner tag the
 * kind of error, and one enumerated octet the reason. The data access types hold a single code,
 * which just some of them spell out in the trace. Decoding gives 20 for a tag without alternative
 * and 19 when octets are missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

TEST(ServiceError, DecodesTheRefusedServiceAndTheReason)
{
    DLMS_ConfirmedServiceError error;
    // 06 selects write, 05 selects access, and 03 is the enumerated reason; the trace below shows
    // the same nesting, six spaces deeper per step.
    ASSERT_EQ(decodeInto(error, bytesOf("06 05 03")).result, 0);
    EXPECT_EQ(error.getTag(), 6);
    ASSERT_NE(error.getServiceError(), nullptr);
    EXPECT_EQ(error.getServiceError()->getTag(), 5);
    EXPECT_EQ(error.getServiceError()->getValue()->getValue(), 3);
    EXPECT_NE(asResponse(&error), nullptr);
    EXPECT_EQ(error.getTraceText(CString(), 0, CString(), false, 0).str(),
              "ConfirmedServiceError  [6]    {** write ** }\n"
              "      ServiceError  [5]    {** access ** }\n"
              "            Enumerated = 3\n");
    valuetest::expectRoundTrip(createConfirmedServiceError, "06 05 03");
    valuetest::expectEveryPrefixIncomplete(createConfirmedServiceError, "06 05 03");
}

TEST(ServiceError, UnknownAlternativesDoNotDecode)
{
    DLMS_ConfirmedServiceError badReason;
    // The unknown tag sits at a different depth in these two: 08 is the inner one, 14 hex the
    // outer one. Both give the same 20.
    EXPECT_EQ(decodeInto(badReason, bytesOf("01 08 01")).result, 20);
    DLMS_ConfirmedServiceError badService;
    EXPECT_EQ(decodeInto(badService, bytesOf("14 00 01")).result, 20);
    DLMS_ServiceError direct;
    EXPECT_EQ(direct.select(8), 20);
    // 8 is refused but 10 is accepted, so the inner tags have a gap and a plain upper bound could
    // not check them.
    EXPECT_EQ(direct.select(10), 0);
}

TEST(ServiceError, ExampleValues)
{
    DLMS_ConfirmedServiceError error;
    error.setExampleValues();
    EXPECT_EQ(encode(error), "01 00 D5");
    EXPECT_EQ(error.getSize(), 3);
}

TEST(DataAccessError, ValueTexts)
{
    struct Case {
        BYTE value;
        const char* text;
    };
    // The last entries probe codes next to or between the named ones: 0, 5, 10 and 14 have no name
    // and share one fallback text.
    const Case cases[] = {
        {1, " (hardware-fault)"},           {2, " (temporary-failure)"},     {3, " (read-write-denied)"},
        {4, " (object-undefined)"},         {9, " (object-class-inconsistent)"},
        {11, " (object-unavailable)"},      {12, " (type-unmatched)"},       {13, " (scope-of-access-violated)"},
        {0, " (value out of dlms-standard)"}, {5, " (value out of dlms-standard)"},
        {10, " (value out of dlms-standard)"}, {14, " (value out of dlms-standard)"},
    };
    for (const Case& c : cases) {
        DLMS_DataAccessError error;
        error.getEnumerated().setValue(c.value);
        EXPECT_EQ(error.getValueText(), c.text) << int(c.value);
    }
}

TEST(ResultCodes, TraceLines)
{
    DLMS_DataAccessError error;
    ASSERT_EQ(decodeInto(error, bytesOf("03")).result, 0);
    EXPECT_EQ(error.getValue(), DAE_READ_WRITE_DENIED);
    // The error type adds the name of its code to the line. DLMS_DataAccessResult below holds the
    // same 3 but traces as a bare Enumerated.
    EXPECT_EQ(error.getTraceText(CString(), 0, CString(), false, 0).str(),
              "DataAccessError = 3    (read-write-denied)\n");
    DLMS_DataAccessResult result;
    result.setValue(DAR_READ_WRITE_DENIED);
    EXPECT_EQ(encode(result), "03");
    EXPECT_EQ(result.getTraceText(CString(), 0, CString(), false, 0).str(), "Enumerated = 3\n");
    DLMS_ActionResult action;
    // Nothing to read gives 19, and the object can still be traced, with 0 as its code.
    EXPECT_EQ(decodeInto(action, ByteArray()).result, 19);
    EXPECT_EQ(action.getTraceText(CString(), 0, "result", false, 0).str(), "Enumerated = 0    {** result ** }\n");
}

} // namespace
