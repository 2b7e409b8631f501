#pragma once
// What kind of value a member holds: the base of the type descriptors. A
// descriptor carries a name, an id and at most one link; the value part class
// it creates carries type, range and default. The descriptor manager owns
// every descriptor; links between descriptors are never owned.
#include <iosfwd>

#include "base/StringKey.h"
#include "base/TByValueList.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaMember;
class MorivaPart;
class MorivaTypeDescr;
class StreamReader;

// The descriptor manager's map of types by name; it does not own them.
using MorivaTypesByName = TByValueMap<StringKey, MorivaTypeDescr, 0>;

class MorivaTypeDescr {
public:
    MorivaTypeDescr() = default;
    MorivaTypeDescr(WORD id, const CString& name) : m_name(name), m_id(id) {}
    MorivaTypeDescr(const MorivaTypeDescr&) = delete;
    MorivaTypeDescr& operator=(const MorivaTypeDescr&) = delete;
    virtual ~MorivaTypeDescr() = default;

    // Header, body, trailer.
    virtual void write(std::ostream& out);
    virtual void read(StreamReader& reader, const MorivaTypesByName& types);
    virtual CString getKindKeyword() const { return "Unknown"; }
    // Empties the list, then adds the types that must stand before this one.
    virtual void collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const;
    // A new part owned by the caller, or null.
    virtual MorivaPart* createPart() const { return nullptr; }
    // The same with its owning member already set.
    virtual MorivaPart* createMemberPart(MorivaMember* member) const;
    virtual void readBody(StreamReader& reader, const MorivaTypesByName& types);
    // "Type ", keyword, " ", name.
    virtual void writeHeader(std::ostream& out);
    virtual void writeBody(std::ostream& out);
    virtual void writeTrailer(std::ostream& out);
    virtual void readHeader(StreamReader& reader);
    virtual void readTrailer(StreamReader& reader);

    CString getName() const { return m_name; }
    WORD getId() const { return m_id; }

protected:
    // The type of that name, null when the map does not know it.
    static MorivaTypeDescr* findType(const MorivaTypesByName& types, const CString& name);

private:
    CString m_name;
    WORD m_id = 0;
};
