#pragma once
// The inner nodes of a value tree: structures and arrays. The elements are
// the composite's child parts; the composite observes every element it adds
// itself and relays the elements' notifications, so that a change anywhere
// in the tree reaches the member and the object above it.
#include "base/AdvObserver.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaComposite : public MorivaPart, public AdvObserver {
public:
    MorivaComposite() = default;
    ~MorivaComposite() override = default;

    // Leaves are numbered depth-first; the composite itself takes no number.
    MorivaPart* findByIndex(int index, int& counter) override;
    int indexOf(const MorivaPart* part, int& counter) const override;
    // The elements' rules, not the composite's own.
    bool checkRules() override;
    // Same element count and every pair equal.
    bool isEqual(const MorivaPart* other) const override;
    // Resets every element; true when all did.
    bool resetValue() override;
    void flagIfTouched() override;
    // Every element gets the member too.
    void setMember(MorivaMember* member) override;
    // "Struct[n]" ("Array[n]" for arrays), then one line per element.
    CString getTextValue(int indent) const override;
    // Reports itself when the visitor asks for composites, then each element
    // as a part; elements are not walked further.
    bool accept(MorivaLoopVisitor* visitor) override;

    virtual int getElementCount() const { return getChildCount(); }
    // Null in the base.
    virtual MorivaPart* getElement(int index);
    // Nothing for an index outside the elements.
    void deleteElement(int index);

    void updateWithHint(AdvSubject* source, const Hint* hint) override;

protected:
    // Element i as part, null outside the elements.
    MorivaPart* elementAt(int index) const;
    // Appends the part as element with the composite's member and observes it.
    void adoptElement(MorivaPart* part);
    // The begin line, the elements' lines and the end line.
    void writeBlock(std::ostream& out, int indent) const;
    // The element reads its line or block; false (reported to the member)
    // when the input had nothing left for it.
    bool readElement(MorivaPart& element, StreamReader& reader) const;
    // Reads the six words of a begin line and returns the count word; a value
    // class other than DLMS_SequenceOf is reported to the member.
    CString readBlockHeader(StreamReader& reader) const;
    // The three words of the end line and the marks behind them, which an
    // empty block takes; a block cut short is reported to the member
    // (false).
    bool readBlockTrailer(StreamReader& reader);
    // Tells the member that the input ended inside the block.
    void reportDamage() const;
    // The owning object's error state gets the code (nothing without object).
    // The error on the owning object; reading a file, with the place it
    // stands in.
    void addObjectError(DWORD code, const StreamReader* reader = nullptr) const;
};
