#pragma once
// The commands of a database update file: each sets the value text of one
// node of a description's tree, found by its node key. "Set" always,
// "CondSet" when another node shows (or does not show) a value, "PartSet"
// only the "+"-marked "|"-fields of the value. Every outcome is traced.
#include <cstdint>
#include <memory>

#include "platform/CString.h"

class ApplicationObject;
class NodeModel;
class StreamReader;
class Tracer;

class UpdateDDAppObject {
public:
    virtual ~UpdateDDAppObject() = default;
    // On the application object's tree; false (traced) without one.
    virtual bool apply(ApplicationObject* application, Tracer& tracer);
    virtual bool applyToTree(NodeModel& root, Tracer& tracer) = 0;

protected:
    // The node of the key, traced when there is none.
    static NodeModel* findTarget(NodeModel& root, std::uint32_t key, Tracer& tracer);
    // Sets the text and reads it back: false, traced, when it did not take.
    static bool setAndCheck(NodeModel& target, std::uint32_t key, const CString& value, Tracer& tracer);
};

class SetUpdateDDAppObject : public UpdateDDAppObject {
public:
    SetUpdateDDAppObject(std::uint32_t key, const CString& value) : m_key(key), m_value(value) {}
    bool applyToTree(NodeModel& root, Tracer& tracer) override;

protected:
    std::uint32_t m_key;
    CString m_value;
};

class CondSetUpdateDDAppObject : public SetUpdateDDAppObject {
public:
    CondSetUpdateDDAppObject(const CString& condition, std::uint32_t key, const CString& value)
        : SetUpdateDDAppObject(key, value), m_condition(condition)
    {
    }
    bool applyToTree(NodeModel& root, Tracer& tracer) override;

private:
    CString m_condition;
};

class SetUpdatePartDDAppObject : public UpdateDDAppObject {
public:
    SetUpdatePartDDAppObject(const CString& pattern, std::uint32_t key, const CString& value)
        : m_key(key), m_value(value), m_pattern(pattern)
    {
    }
    bool applyToTree(NodeModel& root, Tracer& tracer) override;

private:
    std::uint32_t m_key;
    CString m_value;
    CString m_pattern;
};

// Reads the four tokens of one command; null (traced) for another first
// word or a key that is no number.
std::unique_ptr<UpdateDDAppObject> parseUpdateCommand(StreamReader& reader, Tracer& tracer);
