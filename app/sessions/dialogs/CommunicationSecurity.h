#pragma once
// The association security dialog: when the access level of an association
// does not allow what a parametrisation is about to write, the user picks
// one of the levels that would, with its password and password kind. OK
// hands them to the session's DLMS and HDLC settings and, when asked, keeps
// them in the settings store (passwords only in the protected form).
//
// Level n (1 to 16, bit n-1 of a mask) keeps its settings in the access
// entry "VAAAccess\VAA<n-1>". A level without a stored password starts
// with the delivery password setting (defaultSecrets), never a text built
// into the dialog.
#include <cstdint>
#include <memory>

#include "base/ErrorHandlerInterface.h"
#include "base/VisitorBase.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "views/controls/ParsedEdit.h"

class DLMS_Interface;
class FieldNote;

class CMIFCommunicationSecurity : public ui::Dialog, public ErrorHandlerInterface {
public:
    static constexpr int kTemplateId = 10501;
    static constexpr int kLevelId = 10501;
    static constexpr int kPasswordId = 10502;
    static constexpr int kAlgorithmId = 10503;
    static constexpr int kSavePasswordId = 10504;
    static constexpr int kUseAsDefaultId = 10505;
    static constexpr int kPromptId = 10509;
    // How a static password is typed (secretEntry::Form), and the note that
    // refuses one.
    static constexpr int kFormId = 30516;
    static constexpr int kNoteId = 30517;
    static constexpr unsigned kItemPrefixText = 10501;
    static constexpr DWORD kErrorNoLevel = 15;
    static constexpr const char* kCategory = "MeterInterfaceCat";
    static constexpr const char* kSection = "VAAAccess";

    // The layer is not owned; level is the level number to start with.
    CMIFCommunicationSecurity(std::uint16_t levelMask, DLMS_Interface* dlmsLayer, std::uint16_t level,
                              ui::Window* parent);

    ~CMIFCommunicationSecurity() override;
    // Cancel without showing anything when an error is held.
    int doModalChecked();
    std::uint16_t getSelectedLevelBit() const;
    int getSelectedLevelNumber() const;
    bool isLevelOffered(int levelIndex) const;
    // The settings key of a level: "VAAAccess\VAA<level - 1>".
    static CString levelKey(int level);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

    // What the dialog works with (for tests and the caller).
    std::uint16_t getClientAddress() const { return m_clientAddress; }
    int getSelectedLevel() const { return m_selectedLevel; }

private:
    void fillAccessLevels();
    void loadLevelSettings(int level);
    void onLevelChanged();
    void updatePasswordEnabling();
    // The form of the password as the controls say: the maker's digits for
    // any kind but a static password.
    int shownForm() const;
    // A form chosen anew shows the password typed in it where it can.
    void applyFormRule();
    // Why the box's password is not taken by its kind and form, in words
    // that never show it; empty when it is. needed: an empty box is refused.
    CString refusal(bool needed) const;
    void notePassword(const CString& why);
    void showMembers();
    // The password as typed, and the octets the meter gets.
    void savePasswordSettings(const CString& password, const CString& secret, int algorithm);

    ui::ComboBox m_levelCombo;
    CString m_password;
    ui::ComboBox m_algorithmCombo;
    ui::ComboBox m_formCombo;
    CMWParsedEdit m_passwordEdit;
    std::unique_ptr<FieldNote> m_note;
    int m_useAsDefault = 0;
    int m_savePassword = 0;
    std::uint8_t m_levelCount = 16;
    std::uint16_t m_clientAddress = 16;
    std::uint16_t m_levelMask;
    std::uint16_t m_selectedLevel;
    DLMS_Interface* m_dlmsLayer;
    CString m_section = kSection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_algorithm = 0;
    int m_form = 0;
    // The form the password box shows its text in.
    int m_boxForm = 0;
    int m_levelToShow = 0;
};

class SecurityCOMDialog : public ErrorHandlerInterface {
public:
    SecurityCOMDialog();
    // Level in: the level number to start with; out after OK: the bit of
    // the chosen level. Errors are shown before it returns.
    bool run(std::uint32_t levelMask, DLMS_Interface* dlmsLayer, std::uint16_t& level);
    std::int32_t getLastResult() const { return m_lastResult; }

private:
    std::int32_t m_lastResult = 0;
};

// Asks for a higher access level on the GUI thread for a worker.
class SecurityCOMVisitor : public VisitorBase {
public:
    static constexpr int kKind = 0x4CD;

    SecurityCOMVisitor(std::uint16_t levelMask, DLMS_Interface* dlmsLayer, std::uint16_t initialLevel);
    int getVisitorKind() const override { return kKind; }
    int runDialog();
    std::uint16_t getLevelMask() const { return m_levelMask; }
    std::uint16_t getSelectedLevelBit() const { return m_selectedLevelBit; }
    std::uint8_t getResult() const { return m_result; }

private:
    std::uint16_t m_levelMask;
    std::uint16_t m_selectedLevelBit;
    DLMS_Interface* m_dlmsLayer;
    std::uint8_t m_result = 0;
};
