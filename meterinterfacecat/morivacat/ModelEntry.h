#pragma once
// What an entry of a logical or physical model file holds alike: the class
// key it was read with, the class descriptor that key resolves to, the
// object's name and number.
#include <iosfwd>

#include "platform/CString.h"
#include "platform/Types.h"

class MorivaClassDescr;

class ModelEntry {
public:
    MorivaClassDescr* getClassDescr() const { return m_classDescr; }
    void setClassDescr(MorivaClassDescr* descr) { m_classDescr = descr; }
    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    WORD getObjectNumber() const { return m_objectNumber; }
    void setObjectNumber(WORD number) { m_objectNumber = number; }
    bool isClassMissing() const { return m_classMissing; }

    // The class key as read.
    WORD getClassId() const { return m_classId; }
    WORD getVersion() const { return m_version; }
    WORD getSubType() const { return m_subType; }
    WORD getOwnClassVersion() const { return m_ownClassVersion; }
    bool isManufacturerSpecific() const { return m_manufacturer; }

    // The detail of the error that leaves a class-missing entry out.
    CString classMissingText() const;

protected:
    explicit ModelEntry(const char* name) : m_name(name) {}
    ~ModelEntry() = default;

    // Looks the class key up; no descriptor marks the class missing.
    void resolveClass();
    // The class key lines and the name and number lines; an entry without
    // descriptor keeps the key it was read with. The lines end with a blank
    // but the own class version's, which ends as given.
    void writeClassKey(std::ostream& out, const char* ownClassVersionEnd) const;

    MorivaClassDescr* m_classDescr = nullptr; // not owned
    CString m_name;
    WORD m_objectNumber = 0;
    bool m_classMissing = false;
    WORD m_classId = 0;
    WORD m_version = 0;
    WORD m_subType = 0;
    WORD m_ownClassVersion = 0;
    bool m_manufacturer = true;
};
