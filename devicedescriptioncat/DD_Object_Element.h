#pragma once
// One entry of a meter's object list as its association view gives it:
// class id, version, base name (short name) and logical name, and the
// entries of a whole list in the list's order.
#include <memory>

#include "base/TByValueList.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaArray;
class MorivaInt16;
class MorivaOctetString;
class MorivaPart;
class MorivaUInt16;
class MorivaUInt8;

class DD_Object_Element {
public:
    // Reads "base_name", "class_id", "version" and "LogicalName" of the
    // structure; a missing element or one of another kind (or no structure)
    // leaves its field at its default.
    explicit DD_Object_Element(MorivaPart* structure);
    DD_Object_Element(const DD_Object_Element&) = delete;
    DD_Object_Element& operator=(const DD_Object_Element&) = delete;
    virtual ~DD_Object_Element();

    short getBaseName() const { return m_baseName; }
    WORD getClassId() const { return m_classId; }
    BYTE getVersion() const { return m_version; }
    // Owned by the element; null when the source had none.
    MorivaOctetString* getLogicalNamePart() const { return m_logicalName.get(); }
    // Two upper-case hex digits per octet; empty without a logical name.
    CString getLogicalName() const;

    // A null part changes nothing.
    void setBaseName(const MorivaInt16* part);
    void setClassId(const MorivaUInt16* part);
    void setVersion(const MorivaUInt8* part);
    // Keeps a copy of the part's octets.
    void setLogicalName(const MorivaOctetString* part);

private:
    std::unique_ptr<MorivaOctetString> m_logicalName;
    short m_baseName = 0;
    WORD m_classId = 0;
    BYTE m_version = 0;
};

class DD_Object_Element_List {
public:
    DD_Object_Element_List() = default;
    explicit DD_Object_Element_List(MorivaArray* array);
    DD_Object_Element_List(const DD_Object_Element_List&) = delete;
    DD_Object_Element_List& operator=(const DD_Object_Element_List&) = delete;
    virtual ~DD_Object_Element_List() = default;

    // One entry per array element, appended in order; entry i always stands
    // for element i.
    void fill(MorivaArray* array);
    int getCount() const { return m_elements.getCount(); }
    // Null outside the entries.
    DD_Object_Element* getAt(int index) const;
    void removeAll() { m_elements.removeAll(); }

private:
    TByValueList<DD_Object_Element> m_elements;
};
