// A decoded reply lives in one arena of its own: values taken out of it must
// outlive it, on any thread, and lists must go on growing after it.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_DecodeArena.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::encode;

// A GET reply of an array of rows {unsigned, octet-string, double-long}.
ByteArray profileReply(int rows)
{
    AXDR_Message message(bytesOf("C4 01 C1 00 01"));
    message.appendLength(static_cast<DWORD>(rows));
    for (int row = 0; row < rows; ++row) {
        message.appendBytes(bytesOf("02 03 11").data(), 3);
        message.appendByte(static_cast<BYTE>(row));
        message.appendBytes(bytesOf("09 02 AB CD 05").data(), 5);
        message.appendUInt32(static_cast<DWORD>(row) * 1000u);
    }
    return message.getBuffer();
}

DLMS_Data* rowOf(DLMS_Data& buffer, int index)
{
    return dynamic_cast<DLMS_Data*>(buffer.asArray()->getElement(index));
}

// The reply's value as the client takes it: PDU and response freed.
std::unique_ptr<DLMS_Data> takeReplyValue(const ByteArray& octets)
{
    AXDR_Message message(octets);
    AXDR_MessageReader reader(message);
    std::unique_ptr<DLMS_Object> response;
    {
        DLMS_PDU pdu(reader);
        EXPECT_EQ(pdu.getStatus(), 0);
        response.reset(pdu.releaseValue());
    }
    auto* get = dynamic_cast<DLMS_GetResponse*>(response.get());
    if (!get || !get->asNormal())
        return nullptr;
    return std::unique_ptr<DLMS_Data>(dynamic_cast<DLMS_Data*>(get->asNormal()->takeResultValue()));
}

TEST(DecodeArena, ADecodedReplyComesFromAnArenaAndAHandBuiltValueDoesNot)
{
    const ByteArray octets = profileReply(3);
    AXDR_Message message(octets);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    ASSERT_EQ(pdu.getStatus(), 0);
    EXPECT_TRUE(DLMS_DecodeArena::isInArena(pdu.getValue()));
    DLMS_Data* buffer = dynamic_cast<DLMS_Data*>(pdu.asGetResponse()->asNormal()->getResultValue());
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(DLMS_DecodeArena::isInArena(rowOf(*buffer, 2)));

    std::unique_ptr<DLMS_Data> built(createUnsigned8Data(1));
    EXPECT_FALSE(DLMS_DecodeArena::isInArena(built.get()));
}

TEST(DecodeArena, ATakenValueOutlivesItsReply)
{
    std::unique_ptr<DLMS_Data> buffer = takeReplyValue(profileReply(200));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->asArray()->getElementCount(), 200);
    DLMS_Data* row = rowOf(*buffer, 199);
    EXPECT_EQ(dynamic_cast<DLMS_Data*>(row->asStructure()->getElement(0))->asUnsigned8()->getValue(), 199);
    EXPECT_EQ(dynamic_cast<DLMS_Data*>(row->asStructure()->getElement(2))->asInteger32()->getValue(), 199000);

    // An element taken out of the list lives on after the rest.
    std::unique_ptr<DLMS_Object> first(buffer->asArray()->removeElement(0));
    buffer.reset();
    EXPECT_EQ(encode(*first), "02 03 11 00 09 02 AB CD 05 00 00 00 00");
}

TEST(DecodeArena, ListsOfADecodedValueGrowAfterTheDecoding)
{
    std::unique_ptr<DLMS_Data> buffer = takeReplyValue(profileReply(2));
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(rowOf(*buffer, 0)->asStructure()->addElement(createUnsigned16Data(static_cast<WORD>(i))));
    DLMS_SequenceOf* row = rowOf(*buffer, 0)->asStructure();
    EXPECT_EQ(row->getElementCount(), 103);
    EXPECT_EQ(dynamic_cast<DLMS_Data*>(row->getElement(102))->asUnsigned16()->getValue(), 99);
    EXPECT_EQ(encode(*rowOf(*buffer, 1)), "02 03 11 01 09 02 AB CD 05 00 00 03 E8");
}

TEST(DecodeArena, PartsOfOneReplyAreFreedOnSeveralThreads)
{
    std::unique_ptr<DLMS_Data> buffer = takeReplyValue(profileReply(400));
    ASSERT_NE(buffer, nullptr);
    std::vector<std::unique_ptr<DLMS_Object>> rows[4];
    for (int i = 0; i < 400; ++i)
        rows[i % 4].emplace_back(buffer->asArray()->removeElement(0));
    std::vector<std::thread> threads;
    for (auto& part : rows)
        threads.emplace_back([&part] {
            // Each thread decodes a reply of its own while it frees its part.
            std::unique_ptr<DLMS_Data> own = takeReplyValue(profileReply(50));
            EXPECT_EQ(own->asArray()->getElementCount(), 50);
            part.clear();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(buffer->asArray()->getElementCount(), 0);
}

TEST(DecodeArena, ADecodingThatFailsHalfwayFreesWhatItMade)
{
    ByteArray octets = profileReply(50);
    octets.resize(octets.size() - 3);
    AXDR_Message message(octets);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    EXPECT_EQ(pdu.getStatus(), 19);
}

TEST(AxdrReader, ListRoomIsBoundedByTheOctetsOfTheMessage)
{
    AXDR_Message message(ByteArray(10, 0));
    AXDR_MessageReader reader(message);
    EXPECT_TRUE(reader.takeListRoom(8));
    EXPECT_FALSE(reader.takeListRoom(3));
    EXPECT_TRUE(reader.takeListRoom(2));
    EXPECT_FALSE(reader.takeListRoom(1));
}

} // namespace
