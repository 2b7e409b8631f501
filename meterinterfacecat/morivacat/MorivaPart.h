#pragma once
// The base of every value part: the flag word, the change protocol of the
// value setters, the notification rules, the view restriction that rules put
// on a part, the attached rules and the back-link to the owning member.
//
// Change protocol of a value setter (the kinds use the protected helpers):
//   if (!isChangeNeeded(equal)) return;
//   resetOnceMark(); <store>; finishChange();
// finishChange clears L_UNDEFINED, sets L_MODIFIED (HINT_STATE_FLAGS when the
// word changed) and notifies HINT_VALUE_CHANGED, then HINT_VALUE_CHANGED_AFTER.
#include <cstdint>
#include <iosfwd>

#include "base/TByValueList.h"
#include "base/TSetOnce.h"
#include "meterinterfacecat/morivacat/DescriptionComponent.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

class DLMS_Data;
class MorivaAttribute;
class MorivaLoopVisitor;
class MorivaMember;
class MorivaRule;
class StreamReader;

class MorivaPart : public DescriptionComponent {
public:
    MorivaPart() = default;
    // Forgets the rules without deleting them; the subtree goes with the part.
    ~MorivaPart() override;

    using AdvSubject::notify;
    // HINT_VALUE_CHANGED is followed by HINT_VALUE_CHANGED_AFTER; a relayed
    // HINT_VALUE_CHANGED_AFTER keeps its source; HINT_VIEW_STATE starts a new
    // view pass and is dropped while it would say nothing new.
    void notify(AdvSubject* source, const Hint* hint) override;

    // Own flag operation first, then the children.
    void clearFlagsDeep(DWORD mask, bool notify) override;
    bool resetFlaggedDeep(DWORD mask) override;
    bool hasFlagsDeep(DWORD mask) const override;
    void setFlagsDeep(DWORD mask, bool notify) override;

    // The data stays the caller's.
    virtual void setFromDlmsData(const DLMS_Data* data);
    // A new value owned by the caller, or null.
    virtual DLMS_Data* toDlmsData() const;
    virtual int getValueCount() const;
    // Depth-first leaf numbering with a shared counter.
    virtual MorivaPart* findByIndex(int index, int& counter);
    virtual int indexOf(const MorivaPart* part, int& counter) const;
    virtual bool checkRules();
    virtual void markInvalid();
    virtual void clearInvalid();
    // The part line of the object stream.
    virtual void writeToStream(std::ostream& out, int indent) const;
    virtual void setOnceMark(bool value);
    virtual void resetOnceMark();
    virtual void addRule(MorivaRule* rule);
    // The other part must be of this class or one derived from it.
    virtual bool isEqual(const MorivaPart* other) const = 0;
    virtual bool isNotEqual(const MorivaPart* other) const;
    // Reads the value of a part line.
    virtual void setTextValue(StreamReader& reader);
    // The bare value and one blank.
    virtual void writeValue(std::ostream& out) const;
    // The kind's default value through the change protocol.
    virtual bool resetValue() = 0;
    virtual void notifyChanged();
    virtual bool accept(MorivaLoopVisitor* visitor);
    virtual void flagIfTouched();
    virtual CString getRangeText() const;
    virtual void setRangeText(const CString& allowed, const CString& mask);
    // One rule result: bit 0 read-only, bit 1 hidden, 0 none.
    virtual void countState(BYTE value);
    virtual BYTE getViewState() const;
    virtual void setMember(MorivaMember* member);
    virtual CString getTextValue(int indent) const = 0;
    virtual MorivaPart* findByPath(const CString& path);
    // Reads the marks behind a part line's value (readMarks) into this part.
    virtual void readFlags(StreamReader& reader);
    virtual void writeFlags(std::ostream& out, int indent) const;
    // Replaces the bits of L_STATE_FIELD.
    virtual void setStateField(DWORD value);
    virtual void setTextValueDeep(StreamReader& reader);
    virtual void clearOwnFlags(DWORD mask, bool notify);
    virtual bool resetIfFlagged(DWORD mask);
    // Without TEMPORARY_VISIBLE the L_STATE_FIELD bits read as clear.
    virtual bool hasOwnFlags(DWORD mask) const;
    virtual void setOwnFlags(DWORD mask, bool notify);

    // The exchange marks a part line carries behind its value, as
    // writeFlags writes them.
    struct Marks {
        bool touched = false;
        bool fieldParam = false;
        bool flagged = false;
        // VALUE_FROM_METER, from the flag word.
        bool fromMeter = false;
    };
    // The one reader of those keywords, for the parts' own lines and for
    // the lines of a block read as data: "ASW_Defined", "FieldParam",
    // "Flags" with its word and "Flag"; the first other token is put back.
    // Of the word only VALUE_FROM_METER is kept; a word written before
    // that bit existed gives it where the value's last exchange read or
    // wrote it.
    static Marks readMarks(StreamReader& reader);
    // Sets the marks given (over the subtree); clears none.
    void takeMarks(const Marks& marks);
    // How many "Flags" words readMarks met on this thread: lines that carry
    // them carry every mark of their part (the old-style store writes none).
    static std::uint64_t flagWordsRead();

    DWORD getFlags() const { return m_flags; }
    // Counts, process-wide, the changes of the exchange marks (L_MARKED,
    // P_FLAG) on any part, a part that goes with marks on among them.
    static std::uint64_t markChanges();
    // How many parts, process-wide, carry an exchange mark now.
    static std::int64_t markedParts();
    MorivaMember* getMember() const { return m_member; }
    // The member when it is an attribute, else null.
    MorivaAttribute* getAttribute() const;
    virtual void removeRule(MorivaRule* rule);
    int getRuleCount() const { return m_rules.getCount(); }
    MorivaRule* getRule(int index) const { return m_rules.getAt(index); }
    bool isService() const { return m_serviceMark; }
    void setService(bool value) { m_serviceMark = value; }
    bool isWritableByRules() const { return (m_viewState & 1) == 0; }
    bool isVisibleByRules() const { return (m_viewState & 2) == 0; }
    // Through DLMS data: a kind mismatch makes this part invalid.
    void copyValueFrom(const MorivaPart* other);
    // The class name text, the value and one blank.
    CString getTypedTextValue() const;
    void writeValueAndFlags(std::ostream& out, bool withFlags) const;

protected:
    // False when the value is equal and the part is valid: nothing to do.
    bool isChangeNeeded(bool equal) const { return !equal || hasFlagsDeep(L_UNDEFINED); }
    // Steps after storing: clear invalid, mark modified, notify.
    void finishChange();
    // HINT_VALUE_CHANGED (and so HINT_VALUE_CHANGED_AFTER) from this part.
    void notifyValueChanged();
    // Data of a kind the part does not take: invalid and one notification.
    void onWrongKind();
    // The member's status text; nothing without a member.
    void reportToMember(const CString& text) const;

private:
    TSetOnce<bool> m_onceMark{true};
    DWORD m_flags = 0;
    TByReferenceList<MorivaRule> m_rules;
    MorivaMember* m_member = nullptr;
    bool m_serviceMark = false;
    BYTE m_viewState = 0;
    BYTE m_viewPass = 0;
    BYTE m_viewCount = 0;
};
