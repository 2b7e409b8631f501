#include "meterinterfacecat/morivacat/MorivaClassDescr.h"

#include <ostream>

#include "base/ConfigKeys.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaSubClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaVostelClassDescr.h"

namespace {

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out.write(text.GetString(), text.GetLength());
}

// Services and reserved slots are members but no attributes; a type-define
// of a service still counts as an attribute.
bool isAttributeEntry(const MorivaStructPartDescr* entry)
{
    const MorivaTypeDescr* type = entry->getTypeDescr();
    return dynamic_cast<const MorivaServiceDescr*>(type) == nullptr &&
           dynamic_cast<const MorivaReservedDescr*>(type) == nullptr;
}

} // namespace

// ---- MorivaClassDescr::Group

CString MorivaClassDescr::Group::getText() const
{
    switch (m_kind) {
    case kUndefined: return keys::model::kUndefined;
    case kCosem: return keys::model::kCosem;
    case kVostel: return keys::model::kVostel;
    case kApplication: return keys::model::kApplication;
    default: return "xxx";
    }
}

void MorivaClassDescr::Group::setFromText(const CString& text)
{
    if (text == keys::model::kCosem)
        m_kind = kCosem;
    else if (text == keys::model::kVostel)
        m_kind = kVostel;
    else if (text == keys::model::kApplication)
        m_kind = kApplication;
    else
        m_kind = kUndefined;
}

// ---- MorivaClassDescr

MorivaClassDescr::MorivaClassDescr(WORD classId, WORD version, WORD ownClassVersion, MorivaStructDescr* structDescr,
                                   MorivaObjectCreator creator)
    : m_structDescr(structDescr), m_creator(creator), m_classId(classId), m_version(version),
      m_ownClassVersion(ownClassVersion)
{
}

MorivaClassKey* MorivaClassDescr::makeKey() const
{
    return new MorivaClassKey(getClassId(), getSubType(), getVersion(), m_group.getKind() == Group::kVostel,
                              getOwnClassVersion());
}

void MorivaClassDescr::collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const
{
    if (m_structDescr != nullptr)
        list.add(m_structDescr);
}

MorivaStructPartDescr* MorivaClassDescr::getAttributeEntry(WORD index) const
{
    TByReferenceList<MorivaStructDescr> structs;
    collectMemberStructs(structs);
    WORD attribute = 0;
    for (int s = 0; s < structs.getCount(); ++s) {
        const auto& members = structs.getAt(s)->getMembers();
        for (int m = 0; m < members.getCount(); ++m) {
            MorivaStructPartDescr* entry = members.getAt(m);
            if (!isAttributeEntry(entry))
                continue;
            if (attribute == index)
                return entry;
            ++attribute;
        }
    }
    return nullptr;
}

void MorivaClassDescr::write(std::ostream& out)
{
    writeHeader(out);
    writeMembers(out);
    writeTrailer(out);
}

CString MorivaClassDescr::getName() const
{
    if (m_structDescr == nullptr)
        return CString();
    CString name = m_structDescr->getName();
    if (name.GetLength() >= 6) {
        CString tail = name.Right(6);
        tail.MakeUpper();
        if (tail == "STRUCT")
            name = name.Left(name.GetLength() - 6);
    }
    return name;
}

void MorivaClassDescr::collectDependencies(TByReferenceList<MorivaClassDescr>& list) const
{
    list.removeAll();
}

CString MorivaClassDescr::getSuperClassName() const
{
    return keys::model::kNoSuperClass;
}

void MorivaClassDescr::writeHeader(std::ostream& out)
{
    out << "Class" << "\t " << getName() << "\n ";
    out << "\t " << unsigned(getRootClassId());
    out << "\t " << m_group.getText();
    out << "\t " << unsigned(getRootVersion());
    out << "\t " << unsigned(getSubTypeForFile());
    out << "\t " << getSuperClassName();
    out << "\t " << unsigned(getOwnClassVersionForFile());
    out << "\t " << std::endl;
}

void MorivaClassDescr::writeMembers(std::ostream& out)
{
    if (m_structDescr != nullptr)
        m_structDescr->writeMembers(out);
}

void MorivaClassDescr::writeTrailer(std::ostream& out)
{
    out << "end" << " \n" << std::endl;
}

MorivaObject* MorivaClassDescr::createObject() const
{
    if (m_creator == nullptr)
        return nullptr;
    MorivaObject* object = m_creator();
    if (object == nullptr)
        return nullptr;
    object->setClassId(getClassId());
    object->setSubType(getSubType());
    object->setVersion(getVersion());
    object->setVostel(m_group.getKind() == Group::kVostel);
    object->setOwnClassVersion(getOwnClassVersion());
    object->buildMembers();
    return object;
}

int MorivaClassDescr::getOwnMemberCount() const
{
    return m_structDescr != nullptr ? m_structDescr->getMembers().getCount() : 0;
}

CString MorivaClassDescr::getAttributeName(WORD index) const
{
    const MorivaStructPartDescr* entry = getAttributeEntry(index);
    return entry != nullptr ? entry->getName() : CString();
}

bool MorivaClassDescr::findMember(const CString& name, int& position) const
{
    TByReferenceList<MorivaStructDescr> structs;
    collectMemberStructs(structs);
    position = -1;
    for (int s = 0; s < structs.getCount(); ++s) {
        const auto& members = structs.getAt(s)->getMembers();
        for (int m = 0; m < members.getCount(); ++m) {
            ++position;
            if (members.getAt(m)->getName().CompareNoCase(name) == 0)
                return true;
        }
    }
    return false;
}

// ---- MorivaVostelClassDescr

MorivaVostelClassDescr::MorivaVostelClassDescr(WORD classId, WORD version, WORD ownClassVersion,
                                               MorivaStructDescr* structDescr, MorivaObjectCreator creator,
                                               MorivaClassDescr* superClass)
    : MorivaClassDescr(classId, version, ownClassVersion, structDescr, creator), m_superClass(superClass)
{
    makeManufacturerSpecific();
}

WORD MorivaVostelClassDescr::getRootClassId() const
{
    return m_superClass != nullptr ? m_superClass->getRootClassId() : getClassId();
}

WORD MorivaVostelClassDescr::getRootVersion() const
{
    return m_superClass != nullptr ? m_superClass->getRootVersion() : getVersion();
}

void MorivaVostelClassDescr::collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const
{
    if (m_superClass != nullptr)
        m_superClass->collectMemberStructs(list);
    MorivaClassDescr::collectMemberStructs(list);
}

void MorivaVostelClassDescr::collectDependencies(TByReferenceList<MorivaClassDescr>& list) const
{
    list.removeAll();
    if (m_superClass != nullptr)
        list.add(m_superClass);
}

CString MorivaVostelClassDescr::getSuperClassName() const
{
    return m_superClass != nullptr ? m_superClass->getName() : CString(keys::model::kNoSuperClass);
}

WORD MorivaVostelClassDescr::getSuperClassId() const
{
    return m_superClass != nullptr ? m_superClass->getRootClassId() : 0;
}

int MorivaVostelClassDescr::getSuperOwnMemberCount() const
{
    return m_superClass != nullptr ? m_superClass->getOwnMemberCount() : 0;
}

// ---- MorivaSubClassDescr

MorivaSubClassDescr::MorivaSubClassDescr(WORD subType, WORD ownClassVersion, MorivaStructDescr* structDescr,
                                         MorivaObjectCreator creator, MorivaVostelClassDescr* base)
    : MorivaClassDescr(0, 0, ownClassVersion, structDescr, creator), m_base(base)
{
    makeManufacturerSpecific();
    setSubType(subType);
    if (m_base != nullptr) {
        setClassId(m_base->getRootClassId());
        setVersion(m_base->getRootVersion());
    }
}

WORD MorivaSubClassDescr::getRootClassId() const
{
    return m_base != nullptr ? m_base->getRootClassId() : 0;
}

WORD MorivaSubClassDescr::getRootVersion() const
{
    return m_base != nullptr ? m_base->getRootVersion() : 0;
}

void MorivaSubClassDescr::collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const
{
    if (m_base != nullptr)
        m_base->collectMemberStructs(list);
    MorivaClassDescr::collectMemberStructs(list);
}

void MorivaSubClassDescr::collectDependencies(TByReferenceList<MorivaClassDescr>& list) const
{
    list.removeAll();
    if (m_base != nullptr)
        list.add(m_base);
}

CString MorivaSubClassDescr::getSuperClassName() const
{
    return m_base != nullptr ? m_base->getName() : CString(keys::model::kNoSuperClass);
}
