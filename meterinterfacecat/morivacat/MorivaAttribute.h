#pragma once
// An attribute of a COSEM object. It observes its value part and passes
// every change on to its own observers and to its object's.
#include "meterinterfacecat/morivacat/MorivaMember.h"

class DLMS_RequestExchange;

class MorivaAttribute : public MorivaMember {
public:
    MorivaAttribute() = default;
    // The value part comes from the type descriptor, made for this attribute.
    MorivaAttribute(const MorivaTypeDescr* type, WORD index);
    ~MorivaAttribute() override = default;

    void writeToStream(std::ostream& out) override;
    bool readFromStream(StreamReader& reader) override;
    CString getClassName() const override { return "class MorivaAttribute"; }

    // Listing text of a DLMS value.
    virtual CString getTextValue(const DLMS_Data* data, int indent) const;
    virtual bool checkRules() { return true; }
    // Records the differing value parts (see getOwnDifferingPart).
    virtual bool isEqual(MorivaAttribute* other);
    virtual bool isNotEqual(MorivaAttribute* other) { return !isEqual(other); }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // As the member's, with the attribute visit.
    bool accept(MorivaLoopVisitor* visitor, int index) override;

    // One short-name write of the value (writeToMeter); true when the meter
    // confirmed it. A failure marks the value and leaves a status text; the
    // exchange's own errors stay in the interface.
    virtual bool storeToMeter(DLMS_RequestExchange& interface);
    // One short-name read; the value changes only with exactly one result
    // carrying data.
    virtual void readFromMeter(DLMS_RequestExchange& interface);

    // This value takes the other member's value (through DLMS data).
    void assignFrom(const MorivaMember* other);
    // The value's data when the short name is the member's, else null.
    DLMS_Data* getDataIfShortName(WORD shortName) const;
    bool setDataIfShortName(const DLMS_Data* data, WORD shortName);

    // -1 after a comparison found the values equal, 0 after a difference.
    int getDifferenceIndex() const { return m_differenceIndex; }
    int getSecondDifferenceIndex() const { return m_secondDifferenceIndex; }
    MorivaPart* getOwnDifferingPart() const { return m_ownDiffering; }
    MorivaPart* getOtherDifferingPart() const { return m_otherDiffering; }

private:
    int m_differenceIndex = -1;
    int m_secondDifferenceIndex = -1;
    MorivaPart* m_ownDiffering = nullptr;
    MorivaPart* m_otherDiffering = nullptr;
};
