#pragma once
// Text references to the objects, attributes and value parts of one device
// description, and the nodes they resolve to. A reference text is a list of
// references separated by "!", each "object", "object.attribute",
// "object.member.path" or "object,member,n|path"; for example
// "CFG01.MeterConfiguration.0" names the value part of the member
// MeterConfiguration of the object CFG01. Nothing collected is owned here:
// the nodes must outlive the ModelInfo.
#include <iosfwd>
#include <span>
#include <string_view>
#include <unordered_set>

#include "base/TByReferenceList.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescriptionBase;
class MorivaAttribute;
class MorivaObject;
class MorivaPart;
class StringList;
class Tracer;

class ModelInfo {
public:
    static constexpr const char* kReferenceSeparator = "!";

    ModelInfo() = default;
    explicit ModelInfo(DeviceDescriptionBase* description) : m_description(description) {}
    ModelInfo(const ModelInfo&) = delete;
    ModelInfo& operator=(const ModelInfo&) = delete;
    virtual ~ModelInfo();

    // Whether any collected object, attribute or part has all bits of the
    // mask on some node of its subtree.
    virtual bool hasFlagsDeep(DWORD mask) const;

    // Resolves the references of the text (empty items skipped). With touch
    // every part collected or named again is marked touched over its
    // subtree. The first reference that resolves to nothing ends the
    // resolution with false (traced at level 1 when asked); what resolved
    // before it stays collected.
    bool setReferences(const CString& text, bool touch, bool trace);
    // One token of the stream (a quoted token may hold blanks), resolved
    // with trace.
    bool readReferences(std::istream& in, bool touch);
    // Starts from empty lists.
    bool resolveReferences(const StringList& references, bool touch, bool trace);

    // Null outside 0 .. count - 1.
    MorivaObject* getObject(int index) const;
    MorivaAttribute* getAttribute(int index) const;
    MorivaPart* getPart(int index) const;
    int getObjectCount() const { return m_objects.getCount(); }
    int getAttributeCount() const { return m_attributes.getCount(); }
    int getPartCount() const { return m_parts.getCount(); }

    // Append a node not collected yet.
    void addObject(MorivaObject* object);
    void addAttribute(MorivaAttribute* attribute);
    // An any-typed part stands for the part it holds; one that holds none
    // stands for itself, so that a mark waits on it for the kind of value
    // the meter sends. With touch the part is marked touched, collected
    // before or not.
    void addPart(MorivaPart* part, bool touch);

    DeviceDescriptionBase* getDeviceDescription() const { return m_description; }

    // The collected nodes that the description holds, as "object",
    // "object,attribute" and "object,attribute,leaf" joined by "!": objects,
    // then attributes, then parts. Nodes it does not hold are left out, and
    // so is an any-typed part that holds nothing, which allInDescription
    // passes over.
    CString getReferenceString() const;
    // The reference string and one blank.
    void writeReferences(std::ostream& out) const;
    // Collects every object of the description; returns the names of those
    // of that class id and subtype, each followed by "|".
    CString collectObjectsOfClass(WORD classId, WORD subType);
    // Checks each reference without collecting: "<reference> ok |" or
    // "<reference> BAD |" for each, a newline after a listing that is not
    // empty. Fields are split at any of the separator characters.
    CString checkReferences(const CString& text, const char* separators) const;
    bool allInDescription() const;

    bool checkRules();
    bool isFieldParam() const;
    void setFieldParamAll(bool on);
    // 1 / 2: field-parameter mark on / off, 3 / 4: transfer mark on / off,
    // on every collected part (except service parts), attribute and object.
    void setMarks(int kind);
    // Rules of the marked parts and attributes only.
    bool checkFieldParamRules();

private:
    void clearCollected();
    // False when the reference resolves to nothing (traced when asked).
    bool resolveNext(const CString& reference, bool touch, bool trace);
    bool resolveOne(const CString& reference, bool touch);
    bool resolveThreeFields(std::span<const std::string_view> fields, bool touch);
    bool takePart(MorivaPart* part, bool touch);
    bool collect(const void* node);
    void appendObject(MorivaObject* object);
    void appendAttribute(MorivaAttribute* attribute);

    TByReferenceList<MorivaObject> m_objects;
    TByReferenceList<MorivaAttribute> m_attributes;
    TByReferenceList<MorivaPart> m_parts;
    DeviceDescriptionBase* m_description = nullptr;
    std::unordered_set<const void*> m_collected;
};

// Traces the printf-style line when the tracer is on and the line's level is
// not below the tracer's level.
void traceFormatted(Tracer* tracer, const char* format, int level, ...) __attribute__((format(printf, 2, 4)));
