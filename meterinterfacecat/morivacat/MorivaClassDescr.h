#pragma once
// A COSEM interface class as the meta-model knows it: its key values, its
// group, its own member structure and the function that creates its objects.
// Manufacturer-specific classes and sub-classes extend another class; their
// members follow those of the class they extend. Descriptors do not change
// after loading; the descriptor manager owns them and their structures.
#include <iosfwd>

#include "base/TByValueList.h"
#include "meterinterfacecat/morivacat/MorivaClassKey.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaObject;
class MorivaStructDescr;
class MorivaStructPartDescr;

// Makes a new object owned by the caller.
using MorivaObjectCreator = MorivaObject* (*)();

class MorivaClassDescr {
public:
    class Group {
    public:
        static constexpr WORD kUndefined = 0;
        static constexpr WORD kCosem = 1;
        static constexpr WORD kVostel = 2; // manufacturer-specific
        static constexpr WORD kApplication = 3;

        explicit Group(WORD kind = kUndefined) : m_kind(kind) {}
        virtual ~Group() = default;

        // The group word; "xxx" for a kind without one.
        CString getText() const;
        // Case counts; an unknown word gives kUndefined.
        void setFromText(const CString& text);
        WORD getKind() const { return m_kind; }
        void setKind(WORD kind) { m_kind = kind; }

    private:
        WORD m_kind;
    };

    MorivaClassDescr(WORD classId, WORD version, WORD ownClassVersion, MorivaStructDescr* structDescr,
                     MorivaObjectCreator creator);
    MorivaClassDescr(const MorivaClassDescr&) = delete;
    MorivaClassDescr& operator=(const MorivaClassDescr&) = delete;
    virtual ~MorivaClassDescr() = default;

    virtual WORD getClassId() const { return m_classId; }
    virtual WORD getRootClassId() const { return m_classId; }
    virtual WORD getSubType() const { return m_subType; }
    virtual WORD getSubTypeForFile() const { return m_subType; }
    // Owned by the caller.
    virtual MorivaClassKey* makeKey() const;
    virtual bool isManufacturerSpecific() const { return m_group.getKind() == Group::kVostel; }
    virtual WORD getVersion() const { return m_version; }
    virtual WORD getRootVersion() const { return m_version; }
    // Appends the member structures in member order: the extended classes'
    // from the root down, then its own.
    virtual void collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const;
    // The entry of that attribute index (services and reserved slots are not
    // counted); null past the last attribute.
    virtual MorivaStructPartDescr* getAttributeEntry(WORD index) const;
    virtual void write(std::ostream& out);
    virtual CString getKindKeyword() const { return "CosemClass"; }
    // The structure's name without a trailing "Struct" (any case).
    virtual CString getName() const;
    // Empties the list, then adds the classes that must stand before this one.
    virtual void collectDependencies(TByReferenceList<MorivaClassDescr>& list) const;
    virtual CString getSuperClassName() const;
    virtual WORD getOwnClassVersionForFile() const { return m_ownClassVersion; }
    virtual WORD getOwnClassVersion() const { return m_ownClassVersion; }
    virtual void writeHeader(std::ostream& out);
    virtual void writeMembers(std::ostream& out);
    virtual void writeTrailer(std::ostream& out);
    virtual WORD getSuperClassId() const { return 0; }

    // A new object of the class with its key values set and its members
    // built; owned by the caller. Null without creator.
    MorivaObject* createObject() const;
    MorivaStructDescr* getStructDescr() const { return m_structDescr; }
    MorivaObjectCreator getObjectCreator() const { return m_creator; }
    const Group& getGroup() const { return m_group; }
    int getOwnMemberCount() const;
    // The caller passes an index below the number of attributes.
    CString getAttributeName(WORD index) const;
    // Position among all members (attributes, services, reserved) of the
    // first one of that name, ignoring case.
    bool findMember(const CString& name, int& position) const;

    void setClassId(WORD classId) { m_classId = classId; }
    void setVersion(WORD version) { m_version = version; }
    void setSubType(WORD subType) { m_subType = subType; }
    void setOwnClassVersion(WORD ownClassVersion) { m_ownClassVersion = ownClassVersion; }
    void makeManufacturerSpecific() { m_group.setKind(Group::kVostel); }

private:
    MorivaStructDescr* m_structDescr; // not owned
    MorivaObjectCreator m_creator;
    Group m_group;
    WORD m_classId;
    WORD m_version;
    WORD m_subType = 0;
    WORD m_ownClassVersion;
};

// The meta-model's error codes, reported under kCategory; their texts are
// the string-table entries kTextBase + code.
class MorivaError {
public:
    virtual ~MorivaError() = default;

    static constexpr const char* kCategory = "MeterInterfaceCat";
    static constexpr DWORD kTextBase = 10700;

    static constexpr WORD kNoError = 0;
    static constexpr WORD kLowerLayer = 1;
    static constexpr WORD kAccessError = 2;
    static constexpr WORD kInvalidDataType = 3;
    static constexpr WORD kDataIncorrect = 4;
    static constexpr WORD kDataNotValid = 5;
    static constexpr WORD kTypeDescriptionMissing = 6;
    static constexpr WORD kFileCorrupted = 7;
    static constexpr WORD kWrongResponse = 8;
    static constexpr WORD kWriteError = 9;
    static constexpr WORD kWriteRequestNotCreated = 10;
    static constexpr WORD kAttributeNotFound = 11;
    static constexpr WORD kAccessListNotFound = 12;
    static constexpr WORD kAccessListTooShort = 13;
    static constexpr WORD kAccessListWrongType = 14;
    static constexpr WORD kAccessLevelTooLow = 15;
    static constexpr WORD kHardwareFault = 16;
    static constexpr WORD kTemporaryFailure = 17;
    static constexpr WORD kAccessDenied = 18;
    static constexpr WORD kObjectUndefined = 19;
    static constexpr WORD kObjectInconsistent = 20;
    static constexpr WORD kObjectUnavailable = 21;
    static constexpr WORD kTypeUnmatched = 22;
    static constexpr WORD kScopeOfAccessViolated = 23;
    static constexpr WORD kNoWriteAccess = 24;
    static constexpr WORD kClassDescriptionNotFound = 25;
    static constexpr WORD kTypeDescriptionNotRead = 26;
    static constexpr WORD kClassOrTypeNotFound = 27;
    static constexpr WORD kAlreadyRegistered = 28;
    static constexpr WORD kClassNameExists = 29;
    static constexpr WORD kStructElementCount = 51;
};
