#pragma once
// Plays the meter of a recorded session: each request of our client is
// answered with what the recorded server sent to the recorded request of the
// same service and object. The answers are fitted to our client: its invoke
// id, and the list form of a GET when our client asked with a list of one.
// A GET with a list the session never saw is answered as a meter answers
// it, from the recorded answers of its attributes: one list of results, or
// that list in blocks when it is longer than the meter's PDU.
// APDUs go in and out without the LLC header.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_SequenceOf.h"
#include "dlms/types/tests/CaptureReader.h"

namespace testing_support {

// The logical name of the meter's clock.
inline const ByteArray kClock{0, 0, 1, 0, 0, 0xFF};

class CaptureResponder {
public:
    // The APDUs of one session, as capture::readHdlcApdus gives them (or the
    // payloads of the wrapper messages).
    explicit CaptureResponder(const std::vector<capture::Apdu>& apdus)
    {
        for (std::size_t i = 0; i + 1 < apdus.size(); ++i)
            if (!apdus[i].fromServer && apdus[i + 1].fromServer)
                m_pairs.push_back({keyOf(apdus[i].octets), apdus[i + 1].octets});
    }

    // The meter's PDU size: a composed list longer than this goes in blocks.
    static constexpr std::size_t kPduSize = 1024;

    // Empty for a request the session never saw.
    ByteArray answer(const ByteArray& request)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastRequest = request;
        if (ByteArray block = nextListBlock(request); !block.empty()) {
            ++m_answered;
            return block;
        }
        if (const ByteArray* recorded = find(keyOf(request))) {
            ++m_answered;
            return fitted(request, *recorded);
        }
        if (ByteArray list = composedList(request); !list.empty()) {
            ++m_answered;
            return list;
        }
        m_unknown.push_back(byteArrayToHexString(request).GetString());
        return ByteArray();
    }

    // A request behind the LLC header (E6 E6 00) is answered behind the
    // response header (E6 E7 00); anything else gets nothing.
    ByteArray answerWithLlc(const ByteArray& request)
    {
        static const ByteArray header{0xE6, 0xE6, 0x00};
        if (request.size() < 3 || !std::equal(header.begin(), header.end(), request.begin()))
            return ByteArray();
        ByteArray answered{0xE6, 0xE7, 0x00};
        const ByteArray apdu = answer(ByteArray(request.begin() + 3, request.end()));
        answered.insert(answered.end(), apdu.begin(), apdu.end());
        return answered;
    }

    int answered() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answered;
    }
    // The lists answered from their attributes, and of them those sent in
    // blocks.
    int composedLists() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_composedLists;
    }
    int listsInBlocks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listsInBlocks;
    }
    ByteArray lastRequest() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastRequest;
    }
    std::vector<std::string> unknown() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_unknown;
    }

    // The service and object of a request, apart from invoke id and form.
    static std::string keyOf(const ByteArray& apdu)
    {
        if (apdu.empty())
            return "";
        const std::string tail = apdu.size() > 3 ? hexOf(apdu, 3) : "";
        switch (apdu[0]) {
        case 0x60: return "AARQ";
        case 0x62: return "RLRQ";
        case 0xC0:
            if (apdu.size() > 4 && apdu[1] == 0x03 && apdu[3] == 0x01)
                return "GET " + hexOf(apdu, 4); // a list of one is the normal form
            if (apdu.size() > 1 && apdu[1] == 0x01)
                return "GET " + tail;
            return "GET" + std::to_string(apdu.size() > 1 ? apdu[1] : 0) + " " + tail;
        case 0xC1:
        case 0xC3: return hexOf(apdu, 0, 2) + " " + tail;
        default: return hexOf(apdu, 0);
        }
    }

private:
    struct Pair {
        std::string key;
        ByteArray answer;
    };

    static std::string hexOf(const ByteArray& octets, std::size_t from, std::size_t count = std::string::npos)
    {
        const std::size_t end = count == std::string::npos ? octets.size() : std::min(octets.size(), from + count);
        return byteArrayToHexString(ByteArray(octets.begin() + static_cast<std::ptrdiff_t>(from),
                                              octets.begin() + static_cast<std::ptrdiff_t>(end)))
            .GetString();
    }

    // Follow-up blocks are looked for after the request they belong to.
    const ByteArray* find(const std::string& key)
    {
        for (std::size_t n = 0; n < m_pairs.size(); ++n) {
            const std::size_t at = (m_next + n) % m_pairs.size();
            if (m_pairs[at].key != key)
                continue;
            m_next = at + 1;
            return &m_pairs[at].answer;
        }
        return nullptr;
    }

    static void appendLength(ByteArray& octets, std::size_t length)
    {
        if (length >= 0x100) {
            octets.insert(octets.end(), {0x82, static_cast<BYTE>(length >> 8), static_cast<BYTE>(length)});
        } else {
            if (length >= 0x80)
                octets.push_back(0x81);
            octets.push_back(static_cast<BYTE>(length));
        }
    }

    // The octets of an A-XDR length and what it counts, from at; false when
    // they run past the end.
    static bool takeCounted(const ByteArray& octets, std::size_t at, ByteArray& taken)
    {
        if (at >= octets.size())
            return false;
        std::size_t length = octets[at++];
        if (length & 0x80) {
            const std::size_t width = length & 0x7F;
            length = 0;
            for (std::size_t i = 0; i < width && at < octets.size(); ++i)
                length = (length << 8) | octets[at++];
        }
        if (at + length > octets.size())
            return false;
        taken.assign(octets.begin() + static_cast<std::ptrdiff_t>(at),
                     octets.begin() + static_cast<std::ptrdiff_t>(at + length));
        return true;
    }

    // The get-data-result the session gives for one attribute (its normal
    // GET's encoding after the invoke id), its blocks joined; empty when
    // the session has none.
    ByteArray recordedResult(const ByteArray& attribute)
    {
        const ByteArray* recorded = find("GET " + hexOf(attribute, 0));
        if (!recorded || recorded->size() < 4 || (*recorded)[0] != 0xC4)
            return ByteArray();
        if ((*recorded)[1] == 0x01)
            return ByteArray(recorded->begin() + 3, recorded->end());
        ByteArray result{0x00};
        for (;;) {
            // C4 02 id last number(4) choice raw
            if ((*recorded)[1] != 0x02 || recorded->size() < 10)
                return ByteArray();
            if ((*recorded)[8] != 0x00)
                return ByteArray(recorded->begin() + 8, recorded->end()); // the meter's refusal
            ByteArray raw;
            if (!takeCounted(*recorded, 9, raw))
                return ByteArray();
            result.insert(result.end(), raw.begin(), raw.end());
            if ((*recorded)[3] != 0x00)
                return result;
            recorded = find("GET2 " + hexOf(*recorded, 4, 4));
            if (!recorded)
                return ByteArray();
        }
    }

    ByteArray composedList(const ByteArray& request)
    {
        if (request.size() < 4 || request[0] != 0xC0 || request[1] != 0x03)
            return ByteArray();
        const AXDR_Message message(request);
        AXDR_MessageReader reader(message);
        DLMS_PDU pdu(reader);
        const DLMS_GetRequest* get = pdu.asGetRequest();
        const DLMS_SequenceOf* list = get && get->asWithList() ? get->asWithList()->getList() : nullptr;
        if (pdu.getStatus() != 0 || !list)
            return ByteArray();
        ByteArray results;
        appendLength(results, static_cast<std::size_t>(list->getElementCount()));
        for (int i = 0; i < list->getElementCount(); ++i) {
            AXDR_Message attribute;
            list->getElement(i)->appendAXDRMessage(attribute);
            const ByteArray result = recordedResult(attribute.getBuffer());
            if (result.empty())
                return ByteArray();
            results.insert(results.end(), result.begin(), result.end());
        }
        const BYTE invokeId = request[2];
        ++m_composedLists;
        if (results.size() + 3 <= kPduSize) {
            ByteArray answer{0xC4, 0x03, invokeId};
            answer.insert(answer.end(), results.begin(), results.end());
            return answer;
        }
        m_listBlocks.clear();
        const std::size_t chunk = kPduSize - 16;
        for (std::size_t at = 0; at < results.size(); at += chunk)
            m_listBlocks.emplace_back(results.begin() + static_cast<std::ptrdiff_t>(at),
                                      results.begin() + static_cast<std::ptrdiff_t>(std::min(results.size(), at + chunk)));
        m_listBlocksSent = 0;
        ++m_listsInBlocks;
        return listBlock(invokeId);
    }

    ByteArray listBlock(BYTE invokeId)
    {
        const ByteArray& raw = m_listBlocks[m_listBlocksSent++];
        const DWORD number = static_cast<DWORD>(m_listBlocksSent);
        ByteArray block{0xC4, 0x02, invokeId, static_cast<BYTE>(m_listBlocksSent == m_listBlocks.size() ? 1 : 0),
                        static_cast<BYTE>(number >> 24), static_cast<BYTE>(number >> 16),
                        static_cast<BYTE>(number >> 8), static_cast<BYTE>(number), 0x00};
        appendLength(block, raw.size());
        block.insert(block.end(), raw.begin(), raw.end());
        return block;
    }

    // The next block of a composed list when the request asks for it.
    ByteArray nextListBlock(const ByteArray& request)
    {
        if (m_listBlocksSent == 0 || m_listBlocksSent >= m_listBlocks.size() || request.size() != 7 ||
            request[0] != 0xC0 || request[1] != 0x02)
            return ByteArray();
        const DWORD acknowledged = (static_cast<DWORD>(request[3]) << 24) | (static_cast<DWORD>(request[4]) << 16) |
                                   (static_cast<DWORD>(request[5]) << 8) | request[6];
        if (acknowledged != m_listBlocksSent)
            return ByteArray();
        return listBlock(request[2]);
    }

    static ByteArray fitted(const ByteArray& request, ByteArray answer)
    {
        const bool logicalName = answer.size() > 2 && (answer[0] == 0xC4 || answer[0] == 0xC5 || answer[0] == 0xC7);
        if (!logicalName || request.size() < 3)
            return answer;
        answer[2] = request[2];
        const bool listOfOne = request[0] == 0xC0 && request[1] == 0x03;
        if (listOfOne && answer[0] == 0xC4 && answer[1] == 0x01) {
            answer[1] = 0x03;
            answer.insert(answer.begin() + 3, 0x01);
        }
        return answer;
    }

    mutable std::mutex m_mutex;
    std::vector<Pair> m_pairs;
    std::size_t m_next = 0;
    int m_answered = 0;
    std::vector<std::string> m_unknown;
    ByteArray m_lastRequest;
    std::vector<ByteArray> m_listBlocks;
    std::size_t m_listBlocksSent = 0;
    int m_composedLists = 0;
    int m_listsInBlocks = 0;
};

// The payloads of a recorded wrapper session's messages, as APDUs.
inline std::vector<capture::Apdu> wrapperApdus(const char* name)
{
    std::vector<capture::Apdu> apdus;
    for (const capture::Apdu& line : capture::readLines(capture::path(name)))
        if (line.octets.size() >= 8)
            apdus.push_back({line.fromServer, ByteArray(line.octets.begin() + 8, line.octets.end())});
    return apdus;
}

// The recorded sessions were made with logical names and no authentication.
inline void useLogicalNames(DLMSMgmt& settings)
{
    settings.setACSEEdition(3);
    settings.setShortNameAddressing(false);
    settings.setLevel(0);
    settings.setLoadSoftwareVersion(false);
}

inline int elementCount(const DLMS_ResponseElement* result)
{
    const DLMS_Data* data = result ? result->asData() : nullptr;
    const DLMS_SequenceOf* elements = data ? data->asArray() : nullptr;
    return elements ? elements->getElementCount() : -1;
}

// Association, the GETs of the recorded session and the close, with what
// the recorded meter answered.
inline void runRecordedSession(DLMS_Interface& layer, int objects)
{
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getErrorCode();
    EXPECT_EQ(layer.getNegotiatedPduSize(), 1024);
    layer.clearCommands();
    // The answers' sizes as a description knows them from the types: the
    // arrays are not known (0).
    const struct {
        WORD classId;
        ByteArray name;
        BYTE attribute;
        std::size_t answer;
    } gets[] = {
        {15, {0, 0, 40, 0, 0, 0xFF}, 2, 0}, // association view, in blocks
        {8, {0, 0, 1, 0, 0, 0xFF}, 2, 14},  // clock
        {3, {1, 1, 21, 25, 0, 0xFF}, 3, 6}, // register scaler and unit
        {7, {1, 0, 99, 1, 0, 0xFF}, 3, 0},  // profile capture objects
        {7, {1, 0, 99, 1, 0, 0xFF}, 7, 5},  // profile entries in use
    };
    BYTE invokeId = 1;
    for (const auto& get : gets) {
        layer.addCommand(0, invokeId++, 1, get.name, get.classId, get.attribute, 0, nullptr, true, false);
        layer.boundLastAnswer(get.answer);
    }
    layer.executeCommands();
    ASSERT_FALSE(layer.hasError()) << layer.getErrorCode();
    ASSERT_EQ(layer.getResultCount(), 5);
    EXPECT_EQ(elementCount(layer.getResult(0)), objects);
    const DLMS_Data* clock = layer.getResult(1)->asData();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->asOctetString(), nullptr);
    EXPECT_EQ(clock->asOctetString()->getBytes().size(), 12u);
    EXPECT_EQ(elementCount(layer.getResult(2)), 2);
    EXPECT_EQ(elementCount(layer.getResult(3)), 2);
    ASSERT_NE(layer.getResult(4)->asData(), nullptr);
    layer.close(false);
    EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
    EXPECT_FALSE(layer.hasError()) << layer.getErrorCode();
}

} // namespace testing_support
