#pragma once
// Identification strings of the IEC interface: one string bound to a text
// part, and one entry of an IEC readout or display list. A string that
// fails the identification-string check is never stored as typed: the user
// is asked whether to take the proposed correction, through the question
// the program installs (its GUI-thread message box); nothing here shows a
// window.
#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

#include "viewmodelcat/framework/FolderModel.h"

class DeviceDescription;
class LORNEMap;
class MorivaBool;
class MorivaObject;
class MorivaOctetString;
class MorivaPart;
class MorivaVisibleString;
class RootViewModel;

namespace idStrings {

// String id of the question; its text takes the proposal for "%s".
constexpr unsigned kWrongFormatQuestionId = 14779;

// The identification-string check of the device descriptions: true when
// the text is valid, with the text a valid string is stored as; else the
// correction to offer. Without one installed every text is valid as it
// stands.
using Check = std::function<bool(const CString& text, CString& normalised, CString& proposal)>;
// Returns the check it replaces.
Check setCheck(Check check);
bool isCheckInstalled();
bool check(const CString& text, CString& normalised, CString& proposal);

// The question with the proposal: the message text in, true for OK. The
// program installs its message box, which a worker's question reaches on
// the GUI thread; without one the answer is Cancel.
using Question = std::function<bool(const CString& message)>;
// Returns the question it replaces.
Question setQuestion(Question question);
bool isQuestionInstalled();

// The message of the question for this proposal.
CString questionText(const CString& proposal);

} // namespace idStrings

// Whether display-list entries re-check their neighbours' strings after one
// of them took a new one; on at start. The database update switches it off
// while it writes strings of its own.
void setIdStringCheckEnabled(bool enabled);
bool isIdStringCheckEnabled();

// One identification string, the part's text (a visible string) or bytes
// as characters (an octet string). The value text has the one field.
class IdStringModel : public NodeModel {
public:
    // Title: field 0 of the specification; field 1 is kept as the node's
    // range text (specRange).
    IdStringModel(MorivaOctetString* part, const CString& specification);
    IdStringModel(MorivaVisibleString* part, const CString& specification);
    ~IdStringModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 18; }
    void collectParts(ModelInfo& info) const override;

    // The string itself (no value-text escapes).
    CString getIdString() const;
    MorivaPart* getPart() const;

private:
    void setUp(MorivaPart* part, const CString& specification);

    MorivaOctetString* m_octets = nullptr;
    MorivaVisibleString* m_text = nullptr;
};

// One entry of a readout or display list. Value text fields: 0 the
// identification string (blanks removed), 1 the logical name in hex, 2 the
// position, 3 the switch mask (bit i = switch i), 4 the switch count.
class IEC_MMI_Model : public FolderModel {
public:
    // Reads the record behind its kind keyword: key, references (object,
    // logical name, identification, then the switches), specification and
    // the node's tail. nodeText is the default title.
    IEC_MMI_Model(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root,
                  const CString& nodeText);
    ~IEC_MMI_Model() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 100; }
    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
    CString printText() const override;
    CString getOneLineText() const override;

    CString getObjectName() const;
    std::uint16_t getPosition() const { return m_position; }
    // A new position is announced with an unnamed position hint.
    void setPosition(std::uint16_t position);
    std::uint16_t getSwitchMask() const;
    int getSwitchCount() const { return static_cast<int>(m_switches.size()); }
    // Re-checks the stored string of a visible entry: a string that fails
    // is offered its correction once; one the user declined is not offered
    // again while it stays stored.
    void checkIdString();

    // Whether the record bound the two strings; an entry without them shows
    // nothing and writes nothing.
    bool isBound() const { return m_name && m_identification; }

private:
    CString storedIdString() const;
    void writeIdString(const CString& text);
    // The text to store, or false when the user declined the correction.
    bool acceptedText(const CString& text, CString& accepted);
    void movePosition(std::uint16_t requested);

    MorivaOctetString* m_name = nullptr;
    MorivaOctetString* m_identification = nullptr;
    MorivaObject* m_object = nullptr;
    std::vector<MorivaBool*> m_switches;
    std::uint16_t m_position = 0;
    bool m_blankLogicalName = false;
    bool m_busy = false;
    bool m_declined = false;
    CString m_declinedText;
};
