#pragma once
// The base of every rule of a rule model. A rule names its parts by
// reference texts, is bound to one description by a clone of the model's
// template, and from then on judges (check) or writes (update) its parts
// inside their notifications. A change of its validity reaches its parts as
// a HINT_RULE_STATE notification.
//
// A bound rule stays attached to every part it resolved, also when it is no
// observer: the part's going away then clears the rule's pointers to it, so a
// rule outliving its parts (or parts outliving a deleted rule) touches
// nothing that is gone. Only an observer rule evaluates on notifications.
#include <iosfwd>
#include <vector>

#include "base/ErrorHandlerInterface.h"
#include "base/Hint.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescriptionBase;
class MorivaPart;
class StreamReader;

// The validity that a rule holds for the part changed.
constexpr int HINT_RULE_STATE = 1;

class Rule : public RuleBase, public ErrorHandlerInterface {
public:
    static constexpr const char* kErrorCategory = "RuleCat";
    // Error codes of the rules' own error state.
    enum ErrorCode : DWORD {
        kTableIndexError = 2, // an enumeration indexes past a fixed table
        kNoFiniteResult = 3,  // a computation has no finite result
        kPartIndexError = 4,  // an algorithm's part position is past its list
    };

    Rule();
    // Leaves the parts it is still attached to.
    ~Rule() override;

    // The class name that the rule's text starts with (after "class ").
    virtual const char* getClassName() const = 0;

    // --- MorivaRule / RuleBase
    void update() override;
    void subjectGone(AdvSubject* subject) override;
    void updateWithHint(AdvSubject* subject, const Hint* hint) override;
    // An observer rule answers its last result; any other evaluates
    // (an update rule updates first) without pushing its state.
    bool checkPart(MorivaPart* part) override;
    CString getDescription() override;
    int getPartCount() const override { return static_cast<int>(m_parts.size()); }
    MorivaPart* getPart(int index) const override;
    bool isEnabled() const override { return true; }
    // The rule's text form: the common lines, then the class's keys.
    void writeText(std::ostream& out, int indent) override;
    // One evaluation with its state pushed to the parts; the rule's result.
    bool evaluateForObserver(AdvObserver* observer) override;
    void resetError() override { ErrorHandlerInterface::resetError(); }

    // --- the rule family
    virtual void unbind(DeviceDescriptionBase* description);
    // Reads the rest of the rule's text; the reader stands behind the class
    // name.
    virtual void read(StreamReader& reader);
    virtual void onStateFieldChanged() {}
    virtual bool check() { return isValid(); }
    virtual bool isValid() const { return m_valid; }
    virtual void applyUpdate() {}
    virtual void readCommon(StreamReader& reader);
    virtual void writeCommon(std::ostream& out, const Rule* rule, int indent) const;
    virtual void readPartRefs(StreamReader& reader);

    void setValid(bool valid) { m_valid = valid; }
    void addPart(MorivaPart* part) { m_parts.push_back(part); }
    void addPartRef(const CString& reference) { m_partRefs.push_back(reference); }
    // The empty text out of range.
    CString getPartRef(int index) const;
    const std::vector<CString>& getPartRefs() const { return m_partRefs; }
    bool isObserver() const { return m_observer; }
    void setObserver(bool value) { m_observer = value; }
    bool isUpdateRule() const { return m_updateRule; }
    void setUpdateRule(bool value) { m_updateRule = value; }
    // Notifies every part once with HINT_RULE_STATE when the validity
    // differs from the one last pushed.
    void pushState();
    // Attaches to every part of the list and enters the rule in its list of
    // rules; detachParts undoes exactly what was attached.
    void attachParts(DeviceDescriptionBase* description, Rule* rule);
    void detachParts(DeviceDescriptionBase* description, Rule* rule);
    static void writeIndent(std::ostream& out, int count);
    bool isStateHookBusy() const { return m_stateHookBusy; }
    void setStateHookBusy(bool value) { m_stateHookBusy = value; }

    // The part that a reference names in the description (the description's
    // part lookup); null when none.
    static MorivaPart* resolvePart(DeviceDescriptionBase* description, const CString& reference);

protected:
    // The first count references resolved in order; false (and nothing in
    // parts) when one names nothing.
    bool resolveParts(DeviceDescriptionBase* description, int count, std::vector<MorivaPart*>& parts) const;
    // Binds the resolved parts the usual way: listed, attached, typed by the
    // class (takePointers), evaluated once.
    void bindResolved(DeviceDescriptionBase* description, const std::vector<MorivaPart*>& parts);
    virtual void takePointers() {}
    // Empties the part list (what attachParts works on); what is attached
    // stays.
    void clearParts() { m_parts.clear(); }
    // Attached for the part's lifetime only: its notifications evaluate
    // nothing.
    void trackPart(MorivaPart* part);
    // Attached as an observed part that is not one of the rule's parts.
    void observePart(MorivaPart* part);
    // Attached once and entered in the part's list of rules; a part already
    // attached becomes observed when asked. detachParts undoes it.
    void attachListed(MorivaPart* part, bool observed);
    // Whether a notification from the subject is one the rule reacts to.
    bool isObservedSource(const AdvSubject* subject) const;
    bool isBusy() const { return m_busy; }
    void setBusy(bool value) { m_busy = value; }
    // References and both flags (the update flag only when asked) into a
    // clone.
    void copyCommonTo(Rule& clone, bool withUpdateFlag = true) const;
    // The class's key lines, behind writeCommon.
    virtual void writeKeys(std::ostream& /*out*/, int /*indent*/) {}
    // Reads a key token (not compared) and answers the value token.
    static CString readKeyValue(StreamReader& reader);
    // "<indent+1 tabs><key> <value> \n".
    static void writeKeyLine(std::ostream& out, int indent, const char* key, const CString& value);
    static void writeQuotedKeyLine(std::ostream& out, int indent, const char* key, const CString& value);

private:
    struct Attachment {
        MorivaPart* part;
        bool observed;
        bool listed; // entered in the part's list of rules
    };
    void evaluate();
    const Attachment* findAttachment(const AdvSubject* subject) const;

    bool m_valid = true;
    bool m_busy = false;
    bool m_updateRule = false;
    bool m_observer = false;
    std::vector<MorivaPart*> m_parts;
    std::vector<CString> m_partRefs;
    bool m_lastPushedValid = true;
    bool m_stateHookBusy = false;
    std::vector<Attachment> m_attached;
};

// Bounds of one allowed range of numbers.
class Range {
public:
    Range() = default;
    Range(double low, double high) : m_low(low), m_high(high) {}
    virtual ~Range() = default;
    virtual bool contains(double x) const { return m_low <= x && x <= m_high; }
    // "low..high", or "low" when both are equal.
    virtual void write(std::ostream& out) const;
    double getLow() const { return m_low; }
    double getHigh() const { return m_high; }

private:
    double m_low = 0;
    double m_high = 0;
};

class UINT8Range {
public:
    UINT8Range() = default;
    virtual ~UINT8Range() = default;
    // The smaller value becomes the low bound.
    void init(BYTE a, BYTE b);
    virtual bool contains(BYTE v) const { return m_low <= v && v <= m_high; }
    // The bounds as characters, not digits: "A..Z", or "A".
    virtual void write(std::ostream& out) const;
    BYTE getLow() const { return m_low; }
    BYTE getHigh() const { return m_high; }

private:
    BYTE m_low = 0;
    BYTE m_high = 0;
};

// A pair of indexes into two range lists.
class RangesLink {
public:
    RangesLink() = default;
    RangesLink(BYTE first, BYTE second) : m_first(first), m_second(second) {}
    virtual ~RangesLink() = default;
    // The indexes as characters with "-" between them.
    virtual void write(std::ostream& out) const;
    BYTE getFirst() const { return m_first; }
    BYTE getSecond() const { return m_second; }

private:
    BYTE m_first = 0;
    BYTE m_second = 0;
};

// The list texts of the rules. Every "." separates, so "1.5" is [1, 5].
namespace ruleText {
// "1..5;7;-3..-1": items at ";", bounds at ".", put in order; items of
// three or more bounds are dropped.
std::vector<Range> parseRanges(const CString& text);
// The same with 8-bit bounds.
std::vector<UINT8Range> parseByteRanges(const CString& text);
// "0-1;2": pairs of range indexes ("2" is 2-2).
std::vector<RangesLink> parseLinks(const CString& text);
// "A..Z;a..z;_": every character a set allows; ";;;" allows ';'. The
// definition as used (the ";;;" made one ";") is appended to usedText.
CString parseCharSet(const CString& definition, CString& usedText);
} // namespace ruleText
