#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Object.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {

class DLMS_DerivedUnsigned8 : public DLMS_Unsigned8 {
public:
    DLMS_CLASS_NAME(DLMS_DerivedUnsigned8)
};

class DLMS_TestRequest : public DLMS_Request {
public:
    DLMS_CLASS_NAME(DLMS_TestRequest)
    void appendAXDRMessage(AXDR_Message&) const override {}
    DLMS_ResultCode load(AXDR_MessageReader&) override { return 0; }
    CString getTraceText(const CString& prefix, BYTE, const CString&, bool, int) override { return prefix; }
    int getSize() const override { return 0; }
};

class DLMS_TestResponse : public DLMS_Response {
public:
    DLMS_CLASS_NAME(DLMS_TestResponse)
    void appendAXDRMessage(AXDR_Message&) const override {}
    DLMS_ResultCode load(AXDR_MessageReader&) override { return 0; }
    CString getTraceText(const CString& prefix, BYTE, const CString&, bool, int) override { return prefix; }
    int getSize() const override { return 0; }
};

class ACSE_TestResult : public DLMS_TestResponse {
public:
    DLMS_CLASS_NAME(ACSE_TestResult)
};

TEST(DlmsObject, RangesAndPositionTexts)
{
    EXPECT_EQ(DLMS_Object::formatRange(-1, 5), "0,0");
    EXPECT_EQ(DLMS_Object::formatRange(3, 0), "0,0");
    EXPECT_EQ(DLMS_Object::formatRange(3, -2), "0,0");
    EXPECT_EQ(DLMS_Object::formatRange(0, 4), "0,4");

    DLMS_Unsigned8 fresh;
    EXPECT_EQ(fresh.getPositionText(4, -1), "0,0|0,0|0,0$");
    fresh.setPositions(10, 12, 14);
    EXPECT_EQ(fresh.getPositionText(2, -1), "10,2|12,2|14,2$");
    EXPECT_EQ(fresh.getPositionText(2, 6), "10,2|12,6|14,2$");
}

TEST(DlmsObject, IndentAndComment)
{
    EXPECT_EQ(DLMS_Object::getIndent(0), "");
    EXPECT_EQ(DLMS_Object::getIndent(2), "      ");
    EXPECT_EQ(DLMS_Object::getCommentText("", 0), "");
    EXPECT_EQ(DLMS_Object::getCommentText("", 3), "");
    EXPECT_EQ(DLMS_Object::getCommentText("vaa-name", 1), "    {** vaa-name ** }");
}

TEST(DlmsObject, TypeNamesDropTheFamilyPrefix)
{
    DLMS_Unsigned8 value;
    ACSE_TestResult result;
    EXPECT_EQ(value.getTypeName(), "Unsigned8");
    EXPECT_EQ(value.getRuntimeClassName(), "class DLMS_Unsigned8");
    EXPECT_EQ(result.getTypeName(), "TestResult");
    EXPECT_EQ(value.getTypeValueText(1), "   Unsigned8");
    EXPECT_EQ(value.DLMS_Object::getTraceText("> ", 1, "x", false, 0), ">    Unsigned8   x");
}

TEST(DlmsObject, AxdrPositionsKeepTheFirstValuePosition)
{
    DLMS_Unsigned8 value;
    EXPECT_EQ(value.assignPositions(false, 8, -1), "");
    EXPECT_EQ(value.getValuePosition(), -1);
    EXPECT_EQ(value.assignPositions(true, 8, -1), "0,0|0,0|8,2$");
    EXPECT_EQ(value.assignPositions(true, 20, -1), "0,0|0,0|8,2$");
    EXPECT_EQ(value.getTagPosition(), -1);
}

TEST(DlmsObject, BerPositionsMarkTagLengthAndValue)
{
    DLMS_Unsigned8 value;
    value.setEncoding(DLMS_ENCODING_BER); // 02 01 vv
    EXPECT_EQ(value.assignPositions(true, 10, -1), "10,2|12,2|14,2$");
}

TEST(DlmsObject, CopiesStartAfresh)
{
    DLMS_Unsigned8 value(7);
    value.setEncoding(DLMS_ENCODING_BER);
    value.setPositions(1, 2, 3);
    DLMS_Unsigned8 copy(value);
    EXPECT_EQ(copy.getValue(), 7);
    EXPECT_EQ(copy.getEncoding(), DLMS_ENCODING_AXDR);
    EXPECT_EQ(copy.getValuePosition(), -1);
    DLMS_Unsigned8 target;
    target.setPositions(4, 5, 6);
    target = value;
    EXPECT_EQ(target.getValue(), 7);
    EXPECT_EQ(target.getTagPosition(), 4);
    EXPECT_EQ(target.getEncoding(), DLMS_ENCODING_AXDR);
}

TEST(DlmsTypeDescription, CreateAndMatchesType)
{
    DLMS_TypeDescription description(&DLMS_Unsigned8::create, "proposed-dlms-version-number", DLMS_ENCODING_BER);
    std::unique_ptr<DLMS_Object> object(description.create());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getEncoding(), DLMS_ENCODING_BER);
    EXPECT_EQ(object->getTypeDescription(), &description);

    DLMS_Unsigned8 plain;
    DLMS_DerivedUnsigned8 derived;
    DLMS_Integer8 other;
    for (int round = 0; round < 2; ++round) { // the second round uses the remembered type
        EXPECT_TRUE(description.matchesType(&plain));
        EXPECT_FALSE(description.matchesType(&derived));
        EXPECT_FALSE(description.matchesType(&other));
        EXPECT_FALSE(description.matchesType(nullptr));
    }
    description.setFactory(&DLMS_Integer8::create);
    EXPECT_TRUE(description.matchesType(&other));

    DLMS_TypeDescription noFactory;
    EXPECT_EQ(noFactory.create(), nullptr);
    EXPECT_FALSE(noFactory.matchesType(&plain));
}

TEST(DlmsDescriptionHolder, BuildsOnceForAllThreadsAndAgainAfterRelease)
{
    static DLMS_DescriptionHolder<DLMS_TypeDescription> holder;
    static std::atomic<int> builds{0};
    auto get = [] {
        return holder.get([](DLMS_TypeDescription* d) {
            ++builds;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            d->setName("built");
        });
    };
    std::vector<std::thread> threads;
    std::vector<DLMS_TypeDescription*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = get(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(builds.load(), 1);
    for (DLMS_TypeDescription* d : seen) {
        ASSERT_EQ(d, seen[0]);
        EXPECT_EQ(d->getName(), "built"); // nobody saw it half-built
    }
    holder.release();
    EXPECT_EQ(holder.peek(), nullptr);
    holder.release(); // a second release does nothing
    EXPECT_NE(get(), nullptr);
    EXPECT_EQ(builds.load(), 2);
    holder.release();
}

TEST(DlmsDescriptionHolder, ASelfReferringBuildGetsTheUnfinishedDescription)
{
    static DLMS_DescriptionHolder<DLMS_TypeDescription> holder;
    DLMS_TypeDescription* inner = nullptr;
    DLMS_TypeDescription* outer = holder.get([&](DLMS_TypeDescription*) {
        inner = holder.get([](DLMS_TypeDescription*) { ADD_FAILURE() << "built twice"; });
    });
    EXPECT_EQ(inner, outer);
    holder.release();
}

TEST(DlmsPduBases, AsRequestTellsRequestsFromTheRest)
{
    DLMS_TestRequest request;
    DLMS_TestResponse response;
    DLMS_Unsigned8 value;
    EXPECT_EQ(asRequest(&request), &request);
    EXPECT_EQ(asRequest(&response), nullptr);
    EXPECT_EQ(asRequest(&value), nullptr);
    EXPECT_EQ(asRequest(static_cast<DLMS_Object*>(nullptr)), nullptr);
    EXPECT_EQ(asResponse(&response), &response);
    EXPECT_EQ(asResponse(&request), nullptr);
}

} // namespace
