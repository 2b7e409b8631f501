#pragma once
// The identification string of one object of the description: taken from
// the meter type's identification-string file (automatic) or typed by hand.
// It exchanges no value text with its host: it reads and writes the
// object's parts itself and follows the object's changes.
#include "base/AdvObserver.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"

class GroupView;
class MorivaObject;

class GeneralEditID : public SubDlgView, public AdvObserver {
public:
    static constexpr int kTemplateId = 25220;
    static constexpr int kGroupId = 25227;
    static constexpr int kObisId = 25226;
    static constexpr int kEditId = 25224;
    static constexpr int kDisplayId = 25225;
    static constexpr int kAutomaticId = 25223;
    static constexpr int kWrongFormatQuestionId = 27734;
    static constexpr const char* kEndOfListName = "END01";

    GeneralEditID();
    ~GeneralEditID() override;

    void attachObject(const CString& objectName, DD_Helper* helper);
    MorivaObject* getObject() const { return m_object; }
    void setCaptionView(GroupView* view) { m_captionView = view; }

    void setTextMode(int mode) { m_textMode = mode; }
    int getTextMode() const { return m_textMode; }
    void setRegisterCodeDisplay(int on) { m_registerCodeDisplay = on; }
    int getRegisterCodeDisplay() const { return m_registerCodeDisplay; }
    void setEndOfList(bool on) { m_endOfList = on; }
    // For a register whose logical name carries its host's own value (the
    // channel of a sum): the editor leaves that name as it finds it.
    void setKeepsLogicalName(bool on) { m_keepsLogicalName = on; }
    bool isEndOfList() const { return m_endOfList; }

    // The editor applies: an available host model, a helper and a bound
    // object that the meter type offers.
    virtual bool isShown() const;
    bool isAutomatic() const;

    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;
    void onShowWindow(bool show) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

private:
    struct Check {
        bool valid = false;
        CString normalised, first, second;
    };
    // Enter moves on to the next control.
    class IdEdit : public StatusEdit {
    public:
        IdEdit() : StatusEdit(false) {}
        bool onKey(const ui::KeyEvent& e) override;
    };

    Check check(const CString& text, bool freeText) const;
    bool hasIdStringPart() const;
    bool canEdit() const { return isShown() && hasIdStringPart(); }
    void showOrHide();
    void syncLogicalName();
    void showObisText();
    void refreshDisplay();
    void compareWithFile();
    void applyFile(bool forced);
    void manualMode();
    void onAutomaticClicked();
    void onEditLeft();
    // Writes only while the host model may be written, then refreshes the
    // active document's tree.
    void writeIdString(const CString& text);
    void setAutomatic(bool on);
    void showInEdit(const CString& text);
    void showDisplayForm(const Check& c);
    CString editText() const;

    IdEdit m_edit;
    ui::BitmapCheckButton m_automatic;
    MorivaObject* m_object = nullptr;
    DD_Helper* m_helper = nullptr;
    GroupView* m_captionView = nullptr;
    CString m_focusText;
    int m_textMode = 0;
    int m_registerCodeDisplay = 0;
    bool m_keepsLogicalName = false;
    bool m_endOfList = false;
    // Our own writes notify us back; the question box must not ask twice.
    bool m_writing = false;
    bool m_asking = false;
};
