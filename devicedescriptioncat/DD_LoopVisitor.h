#pragma once
// Visitors over a whole device description: the description calls
// beginDescription, lets each object take the visitor (objects, members,
// attributes and, with kParts, their value parts) and calls endDescription.
#include <memory>

#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "platform/Types.h"

class DeviceDescription;
class ModelInfo;

class DD_LoopVisitor : public MorivaLoopVisitor {
public:
    DD_LoopVisitor() = default;
    ~DD_LoopVisitor() override = default;

    virtual void beginDescription(DeviceDescription* /*description*/) {}
    virtual void endDescription(DeviceDescription* /*description*/) {}
};

// A new description with objects of the same class keys, names and numbers,
// default values and the touched marks of the visited one.
class DD_VCopy : public DD_LoopVisitor {
public:
    DD_VCopy();
    ~DD_VCopy() override;

    void beginDescription(DeviceDescription* description) override;
    bool visitObject(MorivaObject* object, int index) override;
    bool visitAttribute(MorivaAttribute* attribute, int index) override;

    // Hands the copy over; the caller deletes it. Null before a walk.
    DeviceDescription* getCopy() { return m_copy.release(); }

private:
    std::unique_ptr<DeviceDescription> m_copy;
    MorivaObject* m_copiedObject = nullptr;
};

// Flags the logical name (first attribute) of every object with a touched
// attribute, and, unless only logical names are asked for, the touched
// attributes that hold any-typed values.
class DD_VMarkLN_CV : public DD_LoopVisitor {
public:
    DD_VMarkLN_CV() = default;

    void setLogicalNamesOnly(bool value) { m_logicalNamesOnly = value; }

    bool visitObject(MorivaObject* object, int index) override;
    bool leaveObject(MorivaObject* object, int index) override;
    bool visitAttribute(MorivaAttribute* attribute, int index) override;

private:
    bool m_logicalNamesOnly = false;
    bool m_touchedSeen = false;
};

// Every visited attribute takes the value of the attribute of the same
// object and attribute name in the source description, where there is one.
class DD_Copy_Values : public DD_LoopVisitor {
public:
    explicit DD_Copy_Values(DeviceDescription* source) : m_source(source) {}

    bool visitAttribute(MorivaAttribute* attribute, int index) override;

private:
    DeviceDescription* m_source;
};

// Collects the attributes and parts that carry every bit of the mask
// somewhere in their subtree.
class DD_FlagedToModelinfo : public DD_LoopVisitor {
public:
    DD_FlagedToModelinfo(ModelInfo* target, DWORD mask);

    bool visitAttribute(MorivaAttribute* attribute, int index) override;
    bool visitPart(MorivaPart* part) override;

private:
    ModelInfo* m_target;
    DWORD m_mask;
};
