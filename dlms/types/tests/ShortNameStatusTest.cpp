// Short-name GET-STATUS, GET-NAME-LIST, INFORMATION-REPORT and
// GET-VARIABLE-ATTRIBUTE.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dlms/types/DLMS_GetNameListRequest.h"
#include "dlms/types/DLMS_GetStatusRequest.h"
#include "dlms/types/DLMS_GetVariableAttributeRequest.h"
#include "dlms/types/DLMS_InformationReportRequest.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::traceOf;

struct StatusVector {
    valuetest::Factory factory;
    const char* hex;
};

TEST(ShortNameServices, VectorsRoundTripAndEveryCutIsIncomplete)
{
    const StatusVector vectors[] = {
        {createGetStatusRequest, "01"},
        {createGetStatusResponse, "00 0D 02 40 41 00 03 00 0D 00 71 00 D5 00"},
        {createGetStatusResponse, "FF FF 00 01 05 00 01 01 41 00 01 43 07"},
        {createGetNameListRequest, "00 00 00 00 00"},
        {createGetNameListRequest, "00 00 00 01 00 10 00"},
        {createGetNameListResponse, "00 02 00 0D 00 71"},
        {createGetNameListResponse, "01 01 00"},
        {createInformationReportRequest, "00 01 02 12 34 01 11 07"},
        {createInformationReportRequest, "01 02 30 31 01 04 00 D5 00 10 00 0D 00"},
        {createGetVariableAttributeRequest, "00 0D"},
        {createGetVariableAttributeResponse, "00 00 00 00 12 00 00"},
        {createGetVariableAttributeResponse, "00 01 00 01 01 01 00 12 01 00 01 00"},
        {createGetVariableAttributeResponse, "01 00 00 00 02 00 10 00 20"},
        {createGetVariableAttributeResponse, "00 00 00 00 01 00 03 11 00 00"},
    };
    for (const StatusVector& v : vectors) {
        valuetest::expectRoundTrip(v.factory, v.hex);
        valuetest::expectEveryPrefixIncomplete(v.factory, v.hex);
    }
}

TEST(ShortNameServices, ExampleValuesRoundTrip)
{
    const std::vector<valuetest::Factory> factories = {
        createGetStatusRequest,          createGetStatusResponse,           createGetNameListRequest,
        createGetNameListResponse,       createInformationReportRequest,    createGetVariableAttributeRequest,
        createGetVariableAttributeResponse,
    };
    for (const valuetest::Factory& factory : factories) {
        std::unique_ptr<DLMS_Object> example(factory());
        example->setExampleValues();
        const std::string hex = encode(*example);
        SCOPED_TRACE(hex);
        EXPECT_EQ(example->getSize(), static_cast<int>(bytesOf(hex).size()));
        valuetest::expectRoundTrip(factory, hex);
    }
    DLMS_GetNameListRequest names;
    names.setExampleValues();
    EXPECT_EQ(encode(names), "01 01 01 05 01 01 01 00 0D 01 00 71");
    DLMS_GetVariableAttributeRequest request;
    request.setExampleValues();
    EXPECT_EQ(encode(request), "00 0D");
    EXPECT_EQ(request.getSize(), 2);
    DLMS_GetVariableAttributeResponse response;
    response.setExampleValues();
    EXPECT_EQ(encode(response), "00 01 00 01 01 01 00 12 01 00 01 00");
    // The getters mark nothing present: only the form's own line shows.
    EXPECT_EQ(traceOf(response).str(),
              "GetVariableAttributeResponse  [0]    {** named-variable ** }\n"
              "      GetVariableAttributeResponse_NamedVariable ::= Sequence\n");
}

TEST(GetStatus, RequestAndResponse)
{
    DLMS_GetStatusRequest request;
    request.getIdentify()->setValue(true);
    EXPECT_EQ(encode(request), "01");

    DLMS_GetStatusResponse defaulted;
    ASSERT_EQ(decodeInto(defaulted, bytesOf("00 0D 00 00 00 00")).result, 0);
    EXPECT_EQ(defaulted.getStatus()->getValue(), 0);
    EXPECT_FALSE(defaulted.getIdentify().isPresent());

    DLMS_GetStatusResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf("00 0D 02 40 41 01 05 01 00 0D 01 01 41 00 01 43 07")).result, 0);
    EXPECT_EQ(response.getVdeType()->getValue(), 13);
    EXPECT_EQ(valuetest::hexOf(response.getSerialNumber()->getBytes()), "40 41");
    EXPECT_EQ(response.getStatus()->getValue(), 5);
    EXPECT_EQ(response.getListOfVaa()->getElementCount(), 1);
    ASSERT_TRUE(response.getIdentify().isPresent());
    EXPECT_EQ(response.getIdentify()->getString1()->getBytes(), bytesOf("41"));
    EXPECT_EQ(response.getIdentify()->getString2()->getBytes().size(), 0u);
    EXPECT_EQ(response.getIdentify()->getNumber()->getValue(), 7);

    // What the test server answers.
    DLMS_GetStatusResponse built;
    built.setExampleValues();
    const std::string hex = encode(built);
    EXPECT_EQ(hex.substr(0, 35), "00 0D 02 40 41 01 02 03 00 0D 00 71");
    EXPECT_EQ(hex.substr(36, 2), "00");
    EXPECT_EQ(hex.substr(39, 2), "D5");
    EXPECT_EQ(hex.substr(42, 2), "01"); // identify present
}

TEST(GetNameList, SelectionsAreOptional)
{
    DLMS_GetNameListRequest request;
    EXPECT_EQ(encode(request), "00 00 00 00 00");
    request.getVaaName().setPresent(true);
    request.getVaaName()->setValue(0x0010);
    EXPECT_EQ(encode(request), "00 00 00 01 00 10 00");
    // The context tags show but are not encoded.
    const CString trace = traceOf(request);
    EXPECT_NE(trace.Find("[0] Optional   Flag: false"), -1) << trace.str();
    EXPECT_NE(trace.Find("[4] Optional   Flag: false"), -1) << trace.str();

    DLMS_GetNameListResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf("00 02 00 0D 00 71")).result, 0);
    EXPECT_FALSE(response.getMoreFollows()->getValue());
    ASSERT_EQ(response.getNameList()->getElementCount(), 2);
    EXPECT_EQ(dynamic_cast<DLMS_ObjectName*>(response.getNameList()->getElement(1))->getValue(), 113);

    DLMS_GetNameListResponse forged;
    EXPECT_EQ(decodeInto(forged, bytesOf("00 82 10 00 00 0D")).result, 19);
}

TEST(InformationReport, EntriesAndValuesPairByIndex)
{
    DLMS_InformationReportRequest report;
    report.appendVariableAccess(0x1234);
    EXPECT_TRUE(report.appendData(createUnsigned8Data(7)));
    EXPECT_EQ(encode(report), "00 01 02 12 34 01 11 07");
    EXPECT_EQ(report.getCount(), 1);

    EXPECT_EQ(report.appendParametrizedAccess(DLMS_ObjectName(0x2000), createUnsigned8Data(1)), 0);
    DLMS_Data* second = createUnsigned8Data(8);
    EXPECT_TRUE(report.appendData(second));
    std::unique_ptr<DLMS_Object> taken(report.removeVariable(DLMS_ObjectName(0x1234)));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(encode(report), "00 01 04 20 00 00 11 01 01 11 08");
    report.removeData(second);
    EXPECT_EQ(report.getCount(), 0);

    report.getCurrentTime().setPresent(true);
    report.getCurrentTime()->setBytes(bytesOf("30 31"));
    EXPECT_EQ(encode(report).substr(0, 11), "01 02 30 31");

    DLMS_InformationReportRequest bad;
    EXPECT_EQ(decodeInto(bad, bytesOf("00 01 03 12 34 00")).result, 20);
}

TEST(GetVariableAttribute, FormsAndTheirDefaults)
{
    DLMS_GetVariableAttributeResponse_NamedVariable fresh;
    EXPECT_EQ(encode(fresh), "01 00 00 01 00 01 00 01 00"); // every boolean false

    DLMS_GetVariableAttributeResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf("00 00 00 00 12 00 00")).result, 0);
    DLMS_GetVariableAttributeResponse_NamedVariable* variable = response.asNamedVariable();
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(response.asNamedVariableList(), nullptr);
    EXPECT_TRUE(variable->getScopeOfAccess()->getValue());
    EXPECT_FALSE(variable->getScopeMayChange()->getValue());
    EXPECT_TRUE(variable->getLifeTimeIsVde()->getValue());
    EXPECT_TRUE(variable->getReadWriteFlag()->getValue());
    EXPECT_TRUE(variable->getAvailable()->getValue());
    EXPECT_EQ(variable->getTypeDescription()->getTag(), 18);
    // The type description names itself on its line, so it carries no label.
    const CString trace = traceOf(response);
    for (const char* label : {"[0] ", "[1] ", "[2] ", "[4] ", "[5] "})
        EXPECT_NE(trace.Find(label), -1) << label << "\n" << trace.str();

    DLMS_GetVariableAttributeResponse list(1);
    DLMS_GetVariableAttributeResponse_NamedVariableList* names = list.asNamedVariableList();
    ASSERT_NE(names, nullptr);
    names->getScopeOfAccess()->setValue(true);
    names->getLifeTimeIsVde()->setValue(true);
    names->getNamedVariables()->addElement(new DLMS_ObjectName(0x0010));
    names->getNamedVariables()->addElement(new DLMS_ObjectName(0x0020));
    EXPECT_EQ(encode(list), "01 00 00 00 02 00 10 00 20");
    EXPECT_EQ(list.select(0), 20);

    DLMS_GetVariableAttributeResponse decodedList;
    ASSERT_EQ(decodeInto(decodedList, bytesOf("01 00 00 00 02 00 10 00 20")).result, 0);
    const CString listTrace = traceOf(decodedList);
    EXPECT_NE(listTrace.Find("[6] "), -1) << listTrace.str();

    struct Case {
        const char* hex;
        DLMS_ResultCode result;
    };
    const Case cases[] = {
        {"02 00", 20},             // neither form
        {"00 00 00 00 00 00 00", 20}, // no type of tag 0
        {"01 00 00 00 82 FF FF 00 10", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        DLMS_GetVariableAttributeResponse bad;
        EXPECT_EQ(decodeInto(bad, bytesOf(c.hex)).result, c.result);
    }
    DLMS_GetVariableAttributeResponse none;
    EXPECT_EQ(decodeInto(none, bytesOf("02")).result, 20);
    EXPECT_EQ(none.asNamedVariable(), nullptr);
    EXPECT_EQ(none.asNamedVariableList(), nullptr);
}

} // namespace
