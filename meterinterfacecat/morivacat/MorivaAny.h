#pragma once
// A value whose kind is settled by the DLMS data it receives: it holds a
// part of that kind as its only child, observes it and stands for it in tree
// walks and texts. A new one holds a MorivaInt32 set to -1.
#include "base/AdvObserver.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaTypeDescr;

class MorivaAny : public AdvObserver, public MorivaPart {
public:
    MorivaAny();
    ~MorivaAny() override;

    // The any-value's MorivaPart side.
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    // Held part's notifications go out through this part's notify.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    virtual CString getTypeText() const;
    // The mark on the any-value or on its held part.
    virtual bool isTouched() const;
    virtual void setFlags(DWORD mask);

    bool resetFlaggedDeep(DWORD mask) override;
    bool hasFlagsDeep(DWORD mask) const override;

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    MorivaPart* findByIndex(int index, int& counter) override;
    int indexOf(const MorivaPart* part, int& counter) const override;
    void writeToStream(std::ostream& out, int indent) const override;
    bool isEqual(const MorivaPart* other) const override;
    void setTextValue(StreamReader& reader) override;
    bool resetValue() override;
    bool accept(MorivaLoopVisitor* visitor) override;
    void flagIfTouched() override;
    CString getTextValue(int indent) const override;
    MorivaPart* findByPath(const CString& path) override;

    // Null while it holds nothing.
    MorivaPart* getValuePart() const;
    // Takes the part over; the old one is deleted.
    void setValuePart(MorivaPart* part);
    bool isFlagged() const;
    void setFlagged(bool value);
    void clearFlagged();
    void setTouched(bool value);
    void clearTouched();

private:
    // Makes the part the only child, observed, with this part's marks.
    void adoptPart(MorivaPart* part);
};
