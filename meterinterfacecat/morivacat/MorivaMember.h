#pragma once
// One member of a COSEM object: an attribute, a service or a reserved slot.
// The member owns its value tree as its first child, carries what the object
// needs to exchange it with a meter (short name, access list number and
// rights, phase, access kind), a one-line status text of the last failure
// and the two optional sub-parts "DetailedAccess" and "Selector".
#include <cstddef>
#include <iosfwd>

#include "base/AdvObserver.h"
#include "meterinterfacecat/morivacat/DescriptionComponent.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_Data;
class DLMS_Object;
class DLMS_RequestExchange;
class ErrorHandlerInterface;
class MorivaLoopVisitor;
class MorivaObject;
class MorivaPart;
class MorivaTypeDescr;
class StreamReader;

class MorivaMember : public DescriptionComponent, public AdvObserver {
public:
    static constexpr BYTE kNoAccessList = 255;

    MorivaMember() = default;
    MorivaMember(const MorivaTypeDescr* type, WORD index) : m_type(type), m_index(index) {}
    // The Selector and DetailedAccess parts, then the value tree.
    ~MorivaMember() override;

    // Any node of the member carries P_ASWDEFINED.
    virtual bool isTouched() const;
    // While one lives on a thread, the members written on that thread leave
    // out the values of members that hold a secret (dumps and reports; see
    // MorivaSecrets.h).
    class SecretsBlanked {
    public:
        SecretsBlanked();
        ~SecretsBlanked();
        SecretsBlanked(const SecretsBlanked&) = delete;
        SecretsBlanked& operator=(const SecretsBlanked&) = delete;
        static bool active();
    };
    // The member's block in the object text stream.
    virtual void writeToStream(std::ostream& out) = 0;
    // False when the block's closing "end" is missing.
    virtual bool readFromStream(StreamReader& reader) = 0;
    // The run-time class name, "class " and the class name.
    virtual CString getTypeName() const;
    virtual CString getClassName() const = 0;
    // A new value owned by the caller, or null without value part.
    virtual DLMS_Data* toDlmsData() const;
    // Then the member notifies its observers without source and hint.
    virtual void setFromDlmsData(const DLMS_Data* data);
    virtual WORD getShortName() const { return m_shortName; }
    virtual void setShortName(WORD shortName) { m_shortName = shortName; }
    // Reads one member's value from the object text stream by attribute name;
    // with onlyDefined only a member marked "ASW_Defined" takes the value.
    virtual void loadValue(StreamReader& reader, bool onlyDefined);
    virtual CString getTreeText(int indent) const;
    // The member visit; the value part follows when the visitor asks for
    // parts.
    virtual bool accept(MorivaLoopVisitor* visitor, int index);

    // The value part's notifications go on to the member's observers with
    // their source and hint unchanged.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The first child as value part; null without children.
    MorivaPart* getValuePart() const;
    const MorivaTypeDescr* getTypeDescr() const { return m_type; }
    WORD getIndex() const { return m_index; }

    MorivaObject* getObject() const { return m_object; }
    // The object's class must be complete where this is called: the member
    // keeps the object's node and error sides beside it.
    template <class Object>
    void setObject(Object* object)
    {
        m_object = object;
        m_objectNode = object;
        m_objectErrors = object;
    }
    void setObject(std::nullptr_t)
    {
        m_object = nullptr;
        m_objectNode = nullptr;
        m_objectErrors = nullptr;
    }
    // The owning object's node (its observers) and error state; null without
    // object.
    DescriptionComponent* getObjectNode() const { return m_objectNode; }
    ErrorHandlerInterface* getObjectErrorHandler() const { return m_objectErrors; }
    // Where in a file being read this member's value stands, for the
    // messages of a file that does not read: its name and the reader's line.
    CString placeInFile(const StreamReader& reader) const;

    BYTE getAccessListNumber() const { return m_accessListNumber; }
    void setAccessListNumber(BYTE number) { m_accessListNumber = number; }
    void setAccessRights(WORD read, WORD write)
    {
        m_readAccess = read;
        m_writeAccess = write;
    }
    WORD getReadAccess() const { return m_readAccess; }
    WORD getWriteAccess() const { return m_writeAccess; }
    BYTE getPhase() const { return m_phase; }
    void setPhase(BYTE phase) { m_phase = phase; }
    BYTE getAccessKind() const { return m_accessKind; }
    void setAccessKind(BYTE kind) { m_accessKind = kind; }
    // The read group of block reads; 0 for none.
    BYTE getGroup() const { return m_group; }
    void setGroup(BYTE group) { m_group = group; }

    // The data-access result the meter gave the member's last read or
    // write: 0 success, otherwise the standard's code of the refusal.
    void setExchangeResult(BYTE result) { m_exchangeResult = result; }
    BYTE getExchangeResult() const { return m_exchangeResult; }
    // The last read or write was left out, as no request the meter takes
    // could carry it: the octets its request needed and the most the meter
    // takes; both 0 when it was sent.
    void setLeftOut(std::size_t needed, std::size_t most)
    {
        m_leftOutNeeded = needed;
        m_leftOutLimit = most;
    }
    bool wasLeftOut() const { return m_leftOutNeeded != 0; }
    std::size_t getLeftOutNeeded() const { return m_leftOutNeeded; }
    std::size_t getLeftOutLimit() const { return m_leftOutLimit; }
    // What became of the last read or write, in words, where neither its
    // result nor its being left out tells it (not sent for want of a value,
    // taken by another attribute, answered without a result of its own):
    // the report's whole line for the member; empty otherwise.
    void setOutcomeText(const CString& text) { m_outcomeText = text; }
    const CString& getOutcomeText() const { return m_outcomeText; }

    // The value the member holds is the meter's: it was read from the
    // meter or written to it (VALUE_FROM_METER over the value). One that is
    // not, and that nobody typed, is the placeholder the tree was made with.
    void markAsMeterValue() { setFlagsDeep(VALUE_FROM_METER, false); }
    bool holdsMeterValue() const { return hasFlagsDeep(VALUE_FROM_METER); }

    // Kept on one line: every newline becomes a blank.
    void setStatusText(const CString& text);
    CString getStatusText() const { return m_statusText; }
    void clearStatusText() { m_statusText.Empty(); }
    bool hasStatusText() const { return !m_statusText.IsEmpty(); }

    // "0" (with an optional part path behind it) or the empty path: the
    // value tree; "DetailedAccess" and "Selector": those parts.
    MorivaPart* getSubPart(const CString& path) const;
    // "DetailedAccess" and "Selector" replace (and delete) the old part;
    // the empty name replaces the value part, which the caller keeps.
    bool setSubPart(MorivaPart* part, const CString& name);
    bool hasDetailedAccess() const { return getSubPart("DetailedAccess") != nullptr; }

    // How one short-name write of the value went.
    enum class WriteOutcome { Written, NotBuilt, NoResponse, NotAWriteResponse, AccessError, NotConfirmed };
    // Sends the value in one short-name WriteRequest (a request longer than
    // the meter's PDU is not sent: NotBuilt, the member left out) and marks
    // it by the meter's answer: P_WRITE_DONE, or P_ERROR with a status text.
    // accessError receives the code of a data-access error.
    WriteOutcome writeToMeter(DLMS_RequestExchange& interface, BYTE* accessError = nullptr);
    // The octets the request takes on the line, its header included, and
    // whether the meter's PDU carries that many.
    static bool fitsPdu(DLMS_RequestExchange& interface, DLMS_Object& request, std::size_t& needed);

    bool resetValue();
    bool isMarked(bool flagged) const { return flagged ? isFlagged() : isTouched(); }
    // Touched and in that phase; with apply the P_FLAG mark follows the result.
    bool matchesPhase(BYTE phase, bool apply);

protected:
    // The value part as first child, observed by the member when asked.
    void adoptValuePart(MorivaPart* part, bool observe);
    // What follows the word after a block's member name: the "Flag" and
    // "FieldParam" lines when that word was "Flag", the "begin" line, the
    // value and the "end" line; false when "end" is missing.
    bool readBlockBody(StreamReader& reader, bool flagLines);
    // The "Flag" and "FieldParam" lines, the "begin" line, the value and the
    // "end" line.
    void writeBlockBody(std::ostream& out);

private:
    // The words of the "Flag" and "FieldParam" lines after "Flag" and the
    // word behind them. A 0 clears that mark at once; a 1 is returned, to
    // wait for the value (readValueBlock).
    MorivaPart::Marks readFlagLines(StreamReader& reader);
    // "class", the class name and the next word; true when that is
    // "ASW_Defined".
    bool readBeginLine(StreamReader& reader);
    // The rest of the "object name" line, the value, the closing "end" and
    // the class name; false when "end" is missing. The member's lines say
    // only that some part has a mark (stated); the parts' lines, when they
    // carry their flag words, say which.
    bool readValueBlock(StreamReader& reader, const MorivaPart::Marks& stated);

    const MorivaTypeDescr* m_type = nullptr;
    WORD m_index = 0;
    MorivaPart* m_detailedAccess = nullptr;
    MorivaPart* m_selector = nullptr;
    MorivaObject* m_object = nullptr;
    DescriptionComponent* m_objectNode = nullptr;
    ErrorHandlerInterface* m_objectErrors = nullptr;
    BYTE m_accessListNumber = kNoAccessList;
    WORD m_shortName = 0;
    BYTE m_phase = 0;
    BYTE m_accessKind = 0;
    BYTE m_group = 0;
    BYTE m_exchangeResult = 0;
    std::size_t m_leftOutNeeded = 0;
    std::size_t m_leftOutLimit = 0;
    CString m_outcomeText;
    CString m_statusText;
    WORD m_readAccess = 0;
    WORD m_writeAccess = 0;
};
