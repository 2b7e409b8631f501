#pragma once
// The objects of a description whose names begin with one three-letter
// group code, in the order in which they were added. The meter query object
// makes and owns the groups; the objects belong to the description.
#include "base/TByReferenceList.h"
#include "platform/CString.h"

class DD_Helper;
class MorivaNumValue;
class MorivaObject;

class ObjectGroup {
public:
    ObjectGroup(const CString& code, DD_Helper* owner);
    ObjectGroup(const ObjectGroup&) = delete;
    ObjectGroup& operator=(const ObjectGroup&) = delete;
    // Deletes none of the objects.
    virtual ~ObjectGroup();

    void addObject(MorivaObject* object);
    int getObjectCount() const { return m_objects.getCount(); }
    // Null outside 0 .. count - 1.
    MorivaObject* getObject(int index) const;
    CString getCode() const { return m_code; }

    // The names joined by ","; with onlyAvailable only those the owner finds
    // available on the meter type.
    CString getObjectNames(bool onlyAvailable) const;
    // The first object whose "DynamicName" text equals the name (letter case
    // counting); null when none.
    MorivaObject* findByDynamicName(const CString& name) const;
    // The numeric value part of the object's "State"; null otherwise.
    static MorivaNumValue* getStatePart(MorivaObject* object);

private:
    TByReferenceList<MorivaObject> m_objects;
    CString m_code;
    DD_Helper* m_owner;
};
