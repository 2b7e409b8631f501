#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

#include <ostream>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaTypeDefineDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescrFactory.h"

namespace {
std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out.write(text.GetString(), text.GetLength());
}

// An over-long token stops the reader for good, as the end of the input does.
bool atEnd(const StreamReader& reader, const CString& token)
{
    return token.IsEmpty() && (reader.isEof() || reader.isTooLong());
}

MorivaPart* withMember(MorivaPart* part, MorivaMember* member)
{
    if (part != nullptr)
        part->setMember(member);
    return part;
}
} // namespace

// ---- MorivaTypeDescr

void MorivaTypeDescr::write(std::ostream& out)
{
    writeHeader(out);
    writeBody(out);
    writeTrailer(out);
}

void MorivaTypeDescr::read(StreamReader& reader, const MorivaTypesByName& types)
{
    readHeader(reader);
    readBody(reader, types);
    readTrailer(reader);
}

void MorivaTypeDescr::collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const
{
    list.removeAll();
}

MorivaPart* MorivaTypeDescr::createMemberPart(MorivaMember*) const
{
    return nullptr;
}

void MorivaTypeDescr::readBody(StreamReader&, const MorivaTypesByName&) {}

void MorivaTypeDescr::writeHeader(std::ostream& out)
{
    out << "Type " << getKindKeyword() << " " << m_name;
}

void MorivaTypeDescr::writeBody(std::ostream&) {}

void MorivaTypeDescr::writeTrailer(std::ostream& out)
{
    out << " \n" << '\n';
}

void MorivaTypeDescr::readHeader(StreamReader&) {}

void MorivaTypeDescr::readTrailer(StreamReader&) {}

MorivaTypeDescr* MorivaTypeDescr::findType(const MorivaTypesByName& types, const CString& name)
{
    MorivaTypeDescr* type = nullptr;
    if (!types.lookup(StringKey(name), type))
        return nullptr;
    return type;
}

// ---- MorivaSimpleTypeDescr

MorivaPart* MorivaSimpleTypeDescr::createPart() const
{
    return m_creator != nullptr ? m_creator(this) : nullptr;
}

MorivaPart* MorivaSimpleTypeDescr::createMemberPart(MorivaMember* member) const
{
    return withMember(createPart(), member);
}

// ---- MorivaStructDescr

void MorivaStructDescr::collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const
{
    list.removeAll();
    for (int i = 0; i < m_members.getCount(); ++i)
        list.add(m_members.getAt(i)->getTypeDescr());
}

MorivaPart* MorivaStructDescr::createPart() const
{
    return new MorivaStructure(this, nullptr);
}

MorivaPart* MorivaStructDescr::createMemberPart(MorivaMember* member) const
{
    return withMember(new MorivaStructure(this, member), member);
}

void MorivaStructDescr::readBody(StreamReader& reader, const MorivaTypesByName& types)
{
    for (;;) {
        const CString name = reader.getToken();
        if (atEnd(reader, name))
            return;
        CString upper = name;
        upper.MakeUpper();
        if (upper == "END")
            return;
        const CString typeName = reader.getToken();
        const CString flagWord = reader.getToken();
        BYTE flag = MorivaStructPartDescr::kNoFlag;
        if (flagWord == "ServiceFlag") {
            flag = MorivaStructPartDescr::kServiceFlag;
        } else if (flagWord == "ParametrizedAccess") {
            flag = MorivaStructPartDescr::kParametrizedAccess;
        } else {
            // It starts the next member line.
            reader.ungetToken();
        }
        if (MorivaTypeDescr* type = findType(types, typeName))
            addMember(name, type, flag);
    }
}

void MorivaStructDescr::writeBody(std::ostream& out)
{
    out << " \t\n";
    writeMembers(out);
    out << "End \t";
}

void MorivaStructDescr::writeMembers(std::ostream& out)
{
    for (int i = 0; i < m_members.getCount(); ++i) {
        const MorivaStructPartDescr* entry = m_members.getAt(i);
        out << " \t\"" << entry->getName() << "\" \t" << entry->getTypeDescr()->getName();
        if (entry->getFlag() == MorivaStructPartDescr::kServiceFlag)
            out << " \tServiceFlag";
        else if (entry->getFlag() == MorivaStructPartDescr::kParametrizedAccess)
            out << " \tParametrizedAccess";
        out << " \t\n";
    }
}

void MorivaStructDescr::addMember(const CString& name, MorivaTypeDescr* type, BYTE flag)
{
    m_members.add(new MorivaStructPartDescr(name, type, flag));
}

// ---- MorivaArrayDescr

void MorivaArrayDescr::collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const
{
    list.removeAll();
    if (m_elementType != nullptr)
        list.add(m_elementType);
}

MorivaPart* MorivaArrayDescr::createPart() const
{
    return new MorivaArray(this);
}

MorivaPart* MorivaArrayDescr::createMemberPart(MorivaMember* member) const
{
    return withMember(createPart(), member);
}

void MorivaArrayDescr::readBody(StreamReader& reader, const MorivaTypesByName& types)
{
    reader.getToken(); // "of"
    if (MorivaTypeDescr* type = findType(types, reader.getToken()))
        m_elementType = type;
}

void MorivaArrayDescr::writeBody(std::ostream& out)
{
    // Without element type an empty quoted name keeps the entry readable:
    // it resolves to nothing and does not swallow the next entry.
    out << "\t of \t";
    if (m_elementType != nullptr)
        out << m_elementType->getName();
    else
        out << "\"\"";
}

// ---- MorivaReservedDescr

MorivaPart* MorivaReservedDescr::createMemberPart(MorivaMember* member) const
{
    if (m_valueType == nullptr)
        return nullptr;
    return withMember(m_valueType->createPart(), member);
}

void MorivaReservedDescr::readBody(StreamReader&, const MorivaTypesByName& types)
{
    if (MorivaTypeDescr* type = findType(types, "Int8"))
        m_valueType = type;
}

// ---- MorivaServiceDescr

void MorivaServiceDescr::collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const
{
    list.removeAll();
    if (m_argumentType != nullptr)
        list.add(m_argumentType);
}

MorivaPart* MorivaServiceDescr::createMemberPart(MorivaMember* member) const
{
    if (m_argumentType == nullptr)
        return nullptr;
    return withMember(m_argumentType->createPart(), member);
}

void MorivaServiceDescr::readBody(StreamReader& reader, const MorivaTypesByName& types)
{
    const CString token = reader.getToken();
    if (token == "Type" || token == "Class") {
        // The next entry begins here.
        reader.ungetToken();
    } else if (token == "Begin") {
        for (;;) {
            const CString skipped = reader.getToken();
            if (skipped == "End" || atEnd(reader, skipped))
                break;
        }
    } else if (MorivaTypeDescr* type = findType(types, token)) {
        m_argumentType = type;
    }
}

void MorivaServiceDescr::writeBody(std::ostream& out)
{
    if (m_argumentType != nullptr)
        out << " \t" << m_argumentType->getName();
}

// ---- MorivaTypeDefineDescr

void MorivaTypeDefineDescr::collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const
{
    list.removeAll();
    if (m_definedType != nullptr)
        list.add(m_definedType);
}

MorivaPart* MorivaTypeDefineDescr::createPart() const
{
    return m_definedType != nullptr ? m_definedType->createPart() : nullptr;
}

MorivaPart* MorivaTypeDefineDescr::createMemberPart(MorivaMember* member) const
{
    if (m_definedType == nullptr)
        return nullptr;
    return withMember(m_definedType->createPart(), member);
}

void MorivaTypeDefineDescr::readBody(StreamReader& reader, const MorivaTypesByName& types)
{
    if (MorivaTypeDescr* type = findType(types, reader.getToken()))
        m_definedType = type;
}

void MorivaTypeDefineDescr::writeBody(std::ostream& out)
{
    if (m_definedType != nullptr)
        out << " \t" << m_definedType->getName();
}

// ---- MorivaTypeDescrFactory

MorivaTypeDescr* MorivaTypeDescrFactory::createDescr(const CString& keyword, WORD id, const CString& name)
{
    if (keyword == "Struct")
        return new MorivaStructDescr(id, name);
    if (keyword == "Simple")
        return new MorivaSimpleTypeDescr(id, name, nullptr);
    if (keyword == "Reserved")
        return new MorivaReservedDescr(id, name);
    if (keyword == "Service")
        return new MorivaServiceDescr(id, name);
    if (keyword == "Array")
        return new MorivaArrayDescr(id, name);
    if (keyword == "TypeDefine")
        return new MorivaTypeDefineDescr(id, name);
    return nullptr;
}
