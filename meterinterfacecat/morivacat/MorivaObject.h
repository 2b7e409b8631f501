#pragma once
// One COSEM object of a meter: its class key, short-name base, name and the
// members built from its class descriptor. It exchanges its values with the
// meter by short-name reads and writes, one variable per request, and records
// failures in its error state, in the members' marks and status texts and in
// trace lines.
#include <iosfwd>
#include <span>

#include "base/ErrorHandlerInterface.h"
#include "base/MapKey.h"
#include "base/TByReferenceList.h"
#include "base/TByValueMap.h"
#include "meterinterfacecat/morivacat/DescriptionComponent.h"
#include "meterinterfacecat/morivacat/MorivaPartTree.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_RequestExchange;
class MorivaAttribute;
class MorivaAttributeFilter;
class MorivaClassDescr;
class MorivaLoopVisitor;
class MorivaMember;
class MorivaPart;
class MorivaRule;
class MorivaVisibleString;
class StreamReader;
class Tracer;

// Access list number -> the same number; owned by the caller of the
// access-list collection.
using MorivaAccessCheckList = TByValueMap<KeyUINT32, unsigned char>;

class MorivaObject : public MorivaPartTree, public ErrorHandlerInterface, public DescriptionComponent {
public:
    static constexpr const char* kErrorCategory = "MeterInterfaceCat";

    MorivaObject();
    // Forgets attributes and rules; the members go with the node side.
    ~MorivaObject() override;

    // The default object creator of the descriptor manager.
    static MorivaObject* create();

    // Path "attribute,part": the part's depth-first leaf number in that
    // attribute's value tree; null with fewer than two numbers.
    MorivaPart* findPart(const CString& path) override;
    // Member i gets base + 8 * i (16-bit wrap).
    virtual void setShortName(WORD base);
    virtual void readFromMeter(DLMS_RequestExchange& interface, bool selective, Tracer* tracer, bool markMode);
    virtual WORD getShortName() const { return m_shortNameBase; }
    virtual WORD getClassId() const { return m_classId; }
    virtual CString getClassName() const { return "class MorivaObject"; }
    // The third argument is not used.
    virtual void storeToMeter(DLMS_RequestExchange& interface, Tracer* tracer, bool ignored, bool markMode);
    virtual void streamOut(std::ostream& out);
    virtual void streamLoad(StreamReader& reader);
    virtual WORD getKeyClassId() const { return getClassId(); }
    virtual bool checkRules();
    virtual WORD getSubType() const { return m_subType; }
    virtual WORD getVersion() const { return m_version; }
    virtual CString getName() const { return DescriptionComponent::getName(); }
    virtual void setName(const CString& name) { DescriptionComponent::setName(name); }
    virtual WORD getObjectNumber() const { return m_objectNumber; }
    virtual void setObjectNumber(WORD value) { m_objectNumber = value; }
    virtual bool isEqual(MorivaObject* other);
    virtual bool isNotEqual(MorivaObject* other) { return !isEqual(other); }
    virtual void writeReferences(std::ostream& out);
    virtual WORD getOwnClassVersion() const { return m_ownClassVersion; }
    // As readFromMeter, with selective access for members that carry a
    // DetailedAccess part, and status texts on the members.
    virtual void readFromMeterQueued(DLMS_RequestExchange& interface, bool selective, Tracer* tracer,
                                     bool markMode);
    // Tells the layer what its short names are: the class, and the members
    // that hold a secret.
    void describeTo(DLMS_RequestExchange& interface) const;
    virtual void dump(std::ostream& out);
    virtual void loadAttributes(StreamReader& reader, bool onlyDefined);
    virtual CString getTreeText(int indent) const;

    void setClassId(WORD value) { m_classId = value; }
    void setSubType(WORD value) { m_subType = value; }
    void setVersion(WORD value) { m_version = value; }
    void setVostel(bool value) { m_vostel = value; }
    bool isVostel() const { return m_vostel; }
    void setOwnClassVersion(WORD value) { m_ownClassVersion = value; }

    // Null (and error 26 or 27) when the class is not described.
    const MorivaClassDescr* getClassDescr();
    void buildMembers();

    int getMemberCount() const { return getChildCount(); }
    MorivaMember* getMember(int index) const;
    int getAttributeCount() const { return m_attributes.getCount(); }
    MorivaAttribute* getAttribute(int index) const;
    // The class descriptor's name of attribute entry i; empty without one.
    CString getAttributeName(int index) const;
    // Exact name.
    MorivaAttribute* findAttribute(const CString& name) const;
    // Name ignoring case, over all members.
    MorivaMember* findMember(const CString& name) const;
    // Kind 0: the attribute number, kind 1: the method number (from 1);
    // -1 for a foreign member.
    int getMemberNumber(const MorivaMember* member, int kind) const;
    MorivaVisibleString* getDynamicName();
    CString getLogicalNameText() const;

    void addRule(MorivaRule* rule) { m_rules.add(rule); }
    int getFirstDifferenceIndex() const { return m_firstDifferenceIndex; }
    int getSecondDifferenceIndex() const { return m_secondDifferenceIndex; }
    MorivaAttribute* getOwnDifferingAttribute() const { return m_ownDiffering; }
    MorivaAttribute* getOtherDifferingAttribute() const { return m_otherDiffering; }
    MorivaObject* assignValues(MorivaObject* other);
    bool resetValues(const MorivaAttributeFilter* filter);
    bool flagMembersOfPhase(BYTE phase, bool apply);
    // One mask per access list number. A member whose number lies outside
    // either table keeps its rights; that records error 12 and gives false.
    bool applyAccessRights(std::span<const WORD> readMasks, std::span<const WORD> writeMasks);
    bool accept(MorivaLoopVisitor* visitor, int index);

    // DLMS data-access result -> error 16..23, else 2.
    void setAccessError(BYTE result, const CString& text);
    bool isSelective() const { return m_selective; }
    bool getMarkMode() const { return m_markMode; }

    // Access lists of the touched members (read from the meter with an
    // interface, from the model without).
    void collectAccessLists(MorivaAccessCheckList& checkList, bool& readWriteListFlag, int& firmwareFamily,
                            DLMS_RequestExchange* interface, Tracer* tracer);
    // Always true; findings are traced, a length mismatch is error 7.
    bool checkAccessListTable(Tracer* tracer, const CString& firmwareText);

    static void trace(Tracer* tracer, const CString& text);

private:
    void readAttributes(DLMS_RequestExchange& interface, bool selective, Tracer* tracer, bool markMode,
                        bool queued);
    bool isReadSelected(int index) const;
    CString makeHeaderText(const char* word, bool hex4) const;
    void writeHead(std::ostream& out) const;
    void writeMemberHeader(std::ostream& out, const CString& name) const;

    TByReferenceList<MorivaAttribute> m_attributes;
    TByReferenceList<MorivaRule> m_rules;
    int m_firstDifferenceIndex = -1;
    int m_secondDifferenceIndex = -1;
    MorivaAttribute* m_otherDiffering = nullptr;
    MorivaAttribute* m_ownDiffering = nullptr;
    WORD m_ownClassVersion = 0;
    bool m_selective = false;
    bool m_markMode = false;
    MorivaVisibleString* m_dynamicName = nullptr;
    WORD m_shortNameBase = 0;
    bool m_vostel = false;
    WORD m_classId = 0;
    WORD m_version = 0;
    WORD m_subType = 0;
    WORD m_objectNumber = 0;
};
