#pragma once
// A test meter without a line: APDUs straight to its answer, and readers of
// the fields of its association responses.
#include <gtest/gtest.h>

#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"
#include "testmeter/tests/RawClient.h"

namespace testmeter::support {

// The fields of an AARE the tests look at.
struct AareFields {
    int result = -1;
    int diagnosticSource = -1; // 1 service user, 2 service provider
    int diagnostic = -1;
    ByteArray userInformation;
    DWORD conformance = 0; // of an initiate response
    int maxPduSize = -1;
};

inline AareFields fieldsOf(const ByteArray& aare)
{
    AareFields fields;
    OctetReader reader(aare);
    if (reader.u8() != 0x61)
        return fields;
    OctetReader body = reader.part(reader.length());
    while (body.ok() && !body.atEnd()) {
        const BYTE fieldTag = body.u8();
        OctetReader content = body.part(body.length());
        if (fieldTag == 0xA2) {
            content.octets(2);
            fields.result = content.u8();
        } else if (fieldTag == 0xA3) {
            fields.diagnosticSource = content.u8() == 0xA1 ? 1 : 2;
            content.octets(3);
            fields.diagnostic = content.u8();
        } else if (fieldTag == 0xBE) {
            content.u8();
            fields.userInformation = content.octets(content.length());
        }
    }
    const ByteArray& info = fields.userInformation;
    if (info.size() == 14 && info[0] == 0x08) {
        fields.conformance = (static_cast<DWORD>(info[7]) << 16) | (static_cast<DWORD>(info[8]) << 8) | info[9];
        fields.maxPduSize = (info[10] << 8) | info[11];
    }
    return fields;
}

// One association's dialogue with a meter, without a line.
class Dialogue {
public:
    explicit Dialogue(const TestMeterConfig& config = TestMeterConfig()) : meter(config) {}

    ByteArray ask(const ByteArray& apdu)
    {
        const Reply reply = meter.answer(association, apdu);
        lastKind = reply.kind;
        return reply.apdu;
    }
    // Associates the client (with the password of the meter's default for
    // client 17); the AARE's fields.
    AareFields associate(int client = 16, DWORD proposed = 0xFFFFFF, WORD receiveSize = 0xFFFF)
    {
        association.client = client;
        const bool shortNames = meter.config().referencing == Referencing::ShortNames;
        std::string password;
        for (const TestMeterClient& known : meter.config().clients)
            if (known.address == client)
                password = known.password;
        return fieldsOf(ask(client::aarq(shortNames, password, proposed, receiveSize)));
    }

    // The value of a GET of the association's object list (logical names),
    // joined from the blocks it comes in; empty when refused.
    ByteArray objectList()
    {
        constexpr std::size_t kRawAt = 9; // tag, kind, invoke id, last, number, choice
        ByteArray answer = ask(client::getRequest(15, obis::kAssociation, 2));
        if (answer.size() > 4 && answer[0] == 0xC4 && answer[1] == 0x01 && answer[3] == 0x00)
            return ByteArray(answer.begin() + 4, answer.end());
        ByteArray raw;
        while (answer.size() > kRawAt && answer[0] == 0xC4 && answer[1] == 0x02 && answer[8] == 0x00) {
            OctetReader reader(answer.data() + kRawAt, answer.size() - kRawAt);
            const ByteArray part = reader.octets(reader.length());
            raw.insert(raw.end(), part.begin(), part.end());
            if (answer[3] != 0)
                return raw;
            answer = ask(client::joined({0xC0, 0x02, 0xC1}, ByteArray(answer.begin() + 4, answer.begin() + 8)));
        }
        return ByteArray();
    }

    TestMeter meter;
    Association association;
    Reply::Kind lastKind = Reply::Kind::Send;
};

inline TestMeterConfig shortNameConfig()
{
    TestMeterConfig config;
    config.referencing = Referencing::ShortNames;
    return config;
}

// The access modes an association's object list (logical names) gives the
// attributes of one object, and whether it offers selective access on any.
struct ObjectRights {
    bool found = false;
    std::vector<int> attributeModes;
    std::vector<int> methodModes;
    bool selectors = false;
};

inline ObjectRights rightsIn(const ByteArray& objectList, const Obis& name)
{
    ObjectRights rights;
    OctetReader list(objectList);
    if (list.u8() != tag::kArray)
        return rights;
    const std::size_t count = list.length();
    for (std::size_t i = 0; i < count && list.ok(); ++i) {
        list.octets(2); // structure of four
        list.octets(3); // class
        list.octets(2); // version
        list.octets(2);
        const ByteArray logicalName = list.octets(6);
        list.octets(2); // access rights: structure of two
        ObjectRights entry;
        list.u8();
        const std::size_t attributes = list.length();
        for (std::size_t a = 0; a < attributes && list.ok(); ++a) {
            list.octets(4); // structure of three, the attribute's number
            list.u8();
            entry.attributeModes.push_back(list.u8());
            entry.selectors = entry.selectors || list.data() != DataWriter().null().octets();
        }
        list.u8();
        const std::size_t methods = list.length();
        for (std::size_t m = 0; m < methods && list.ok(); ++m) {
            list.octets(4);
            list.u8();
            entry.methodModes.push_back(list.u8());
        }
        if (logicalName == ByteArray(name.begin(), name.end())) {
            entry.found = true;
            return entry;
        }
    }
    return rights;
}

} // namespace testmeter::support
