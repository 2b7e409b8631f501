#pragma once
// What the meta-model needs of a device description: the objects of one
// meter type and the lookups by name, path and leaf number that reference
// texts and rules resolve against. The device description lives above this
// library and derives from this base.
#include "platform/CString.h"

class MorivaAttribute;
class MorivaMember;
class MorivaObject;
class MorivaPart;
class Tracer;

class DeviceDescriptionBase {
public:
    DeviceDescriptionBase() = default;
    DeviceDescriptionBase(const DeviceDescriptionBase&) = delete;
    DeviceDescriptionBase& operator=(const DeviceDescriptionBase&) = delete;
    virtual ~DeviceDescriptionBase() = default;

    // The objects in order; null outside 0 .. count - 1.
    virtual MorivaObject* getObject(int index) const = 0;
    virtual int getObjectCount() const = 0;

    // The object named by the text before the first "-" (the whole text
    // without one); null when none.
    virtual MorivaObject* findObjectByName(const CString& name) const = 0;
    // By object and member name, ignoring case; null when none.
    virtual MorivaAttribute* findAttribute(const CString& objectName, const CString& attributeName) const = 0;
    // The same over attributes, services and reserved slots.
    virtual MorivaMember* findMember(const CString& objectName, const CString& memberName) const = 0;
    // Leaf n (depth-first from 0) of the member's value part.
    virtual MorivaPart* findPartByIndex(const CString& objectName, const CString& memberName, int n) const = 0;
    // The member's sub-part of that path ("0", "0.2", "DetailedAccess").
    virtual MorivaPart* findPartByPath(const CString& objectName, const CString& memberName,
                                       const CString& path) const = 0;

    virtual bool hasObject(const CString& name) const = 0;
    virtual bool hasAttribute(const CString& objectName, const CString& attributeName) const = 0;
    // The attribute exists and its value part holds at least n values.
    virtual bool hasPart(const CString& objectName, const CString& attributeName, int n) const = 0;

    // Where a node stands in the description; false when it is not there.
    virtual bool locateObject(const MorivaObject* object, int& objectIndex) const = 0;
    virtual bool locateAttribute(const MorivaAttribute* attribute, int& objectIndex, int& attributeIndex) const = 0;
    virtual bool locatePart(const MorivaPart* part, int& objectIndex, int& attributeIndex, int& leaf) const = 0;

    // The description's tracer; null when it has none.
    virtual Tracer* getTracer() const = 0;
};
