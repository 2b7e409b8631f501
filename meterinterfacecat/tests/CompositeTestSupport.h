#pragma once
// Type descriptors for composite, member and date-time tests: a few simple
// types and helpers that build structure and array types over them.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

class TestTypes {
public:
    TestTypes()
    {
        u8 = simple("UInt8", &MorivaUInt8::create);
        u16 = simple("UInt16", &MorivaUInt16::create);
        vis = simple("VisibleString", &MorivaVisibleString::create);
        oct = simple("OctetString", &MorivaOctetString::create);
        bits = simple("BitString", &MorivaBitString::create);
        any = simple("Any", &MorivaAny::create);
    }

    MorivaStructDescr* structure(const char* name, const std::vector<std::pair<const char*, MorivaTypeDescr*>>& members)
    {
        auto* descr = new MorivaStructDescr(nextId(), name);
        for (const auto& member : members)
            descr->addMember(member.first, member.second, 0);
        m_owned.emplace_back(descr);
        return descr;
    }

    MorivaArrayDescr* array(const char* name, MorivaTypeDescr* elementType)
    {
        auto* descr = new MorivaArrayDescr(nextId(), name);
        descr->setElementType(elementType);
        m_owned.emplace_back(descr);
        return descr;
    }

    MorivaTypeDescr* u8 = nullptr;
    MorivaTypeDescr* u16 = nullptr;
    MorivaTypeDescr* vis = nullptr;
    MorivaTypeDescr* oct = nullptr;
    MorivaTypeDescr* bits = nullptr;
    MorivaTypeDescr* any = nullptr;

private:
    WORD nextId() { return static_cast<WORD>(100 + m_owned.size()); }
    MorivaTypeDescr* simple(const char* name, partCreator creator)
    {
        auto* descr = new MorivaSimpleTypeDescr(nextId(), name, creator);
        m_owned.emplace_back(descr);
        return descr;
    }

    std::vector<std::unique_ptr<MorivaTypeDescr>> m_owned;
};

// The part line or block a part writes at the indent.
inline std::string writtenText(const MorivaPart& part, int indent)
{
    std::ostringstream out;
    part.writeToStream(out, indent);
    return out.str();
}
