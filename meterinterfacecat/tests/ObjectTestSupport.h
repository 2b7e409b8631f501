#pragma once
// Shared helpers of the object tests: classes registered in a fresh
// process-wide descriptor manager, a scripted DLMS exchange that answers
// with decoded response octets, and a tracer whose lines are collected.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "meterinterfacecat/tests/PartTestSupport.h"
#include "platform/Folders.h"

inline ByteArray octets(const char* hexText)
{
    CString digits = hexText;
    digits.Remove(' ');
    ByteArray bytes;
    hexStringToByteArray(digits, bytes);
    return bytes;
}

// Answers each request with the next scripted answer: the octets of a READ
// or WRITE response body, nothing, or an answer after which the interface
// holds an error.
class ScriptedExchange : public DLMS_RequestExchange {
public:
    enum class Kind { Read, Write, None };
    struct Answer {
        Kind kind;
        std::string hex;
        bool failAfter = false;
    };

    ScriptedExchange() : DLMS_RequestExchange("DLMSCat") {}

    void answerRead(const std::string& hex) { answers.push_back({Kind::Read, hex}); }
    void answerWrite(const std::string& hex, bool failAfter = false) { answers.push_back({Kind::Write, hex, failAfter}); }
    void answerNothing() { answers.push_back({Kind::None, ""}); }

    WORD getNegotiatedPduSize() const override { return pduSize; }
    CString getSoftwareVersion() const override { return softwareVersion; }
    CString loadSoftwareVersion() override
    {
        ++versionLoads;
        return loadedVersion;
    }

    DLMS_Response* sendReceive(DLMS_Object& request, ByteArray* = nullptr) override
    {
        if (auto* read = dynamic_cast<DLMS_ReadRequest*>(&request)) {
            readNames.push_back(read->getShortName(0));
            parametrised.push_back(read->getVariableName(0) == nullptr);
        } else if (auto* write = dynamic_cast<DLMS_WriteRequest*>(&request)) {
            writeNames.push_back(write->getVariableName(0));
        }
        if (answers.empty())
            return nullptr;
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer.failAfter)
            setError(4, 0, "line lost");
        std::unique_ptr<DLMS_Response> response;
        if (answer.kind == Kind::Read)
            response = std::make_unique<DLMS_ReadResponse>();
        else if (answer.kind == Kind::Write)
            response = std::make_unique<DLMS_WriteResponse>();
        else
            return nullptr;
        AXDR_Message message(octets(answer.hex.c_str()));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(response->load(reader), 0) << answer.hex;
        return response.release();
    }

    std::deque<Answer> answers;
    std::vector<int> readNames;
    WORD pduSize = 0xFFFF;
    CString softwareVersion;
    CString loadedVersion;
    int versionLoads = 0;
    std::vector<bool> parametrised;
    std::vector<int> writeNames;
};

// A tracer of the test's own, at full level, and the lines it writes. The
// tracer is a base so that it is there before the recorder listens to it.
struct OwnTracer {
    Tracer tracer{"Obj"};
};
class TraceLines : public OwnTracer, public TraceRecorder {
public:
    TraceLines() : TraceRecorder(tracer, 4) {}
};

struct MemberEntry {
    const char* name;
    MorivaTypeDescr* type;
    BYTE flag = 0;
};

// Every test starts with a fresh descriptor manager over an empty settings
// folder, so classes registered by one test are unknown to the next.
class ObjectTest : public PartTest {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/objtestXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        platform::setFolderRootForTesting(m_root.c_str());
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        MorivaDescrManager::destroyInstance();
    }
    void TearDown() override
    {
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }

    MorivaTypeDescr* service()
    {
        m_owned.emplace_back(new MorivaServiceDescr(nextId(), "Service"));
        return m_owned.back().get();
    }
    MorivaTypeDescr* reserved()
    {
        m_owned.emplace_back(new MorivaReservedDescr(nextId(), "Reserved"));
        return m_owned.back().get();
    }

    // Registers a class whose members are the entries, in order.
    MorivaClassDescr* addClass(WORD classId, WORD version, const char* structName,
                               const std::vector<MemberEntry>& entries, bool vostel = false)
    {
        auto* structDescr = new MorivaStructDescr(nextId(), structName);
        for (const MemberEntry& entry : entries)
            structDescr->addMember(entry.name, entry.type, entry.flag);
        m_owned.emplace_back(structDescr);
        auto* descr = new MorivaClassDescr(classId, version, 0, structDescr, &MorivaObject::create);
        if (vostel)
            descr->makeManufacturerSpecific();
        MorivaDescrManager::getInstance()->addClassDescr(descr);
        return descr;
    }

    // The register-like class 3 version 0 of most tests: logical name,
    // value, scaler, a service and the access-list table.
    void addRegisterClass()
    {
        addClass(3, 0, "RegisterStruct",
                 {{"LogicalName", t.oct}, {"Value", t.u16}, {"Scaler", t.u8}, {"reset", service()},
                  {"AttrVaaAccList", t.oct}});
    }

    TestTypes t;

private:
    WORD nextId() { return static_cast<WORD>(500 + m_owned.size()); }

    std::string m_root;
    std::vector<std::unique_ptr<MorivaTypeDescr>> m_owned;
};
