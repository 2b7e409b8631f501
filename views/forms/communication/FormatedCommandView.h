#pragma once
// The password protection of the meter's formatted commands (none, static
// or keyed) and the AMR password, typed hidden as upper-case hex digits: 8
// of them for a static password, 32 for a keyed one. A password typed that
// is not so is framed, and refused beside the field when it is left; what is
// typed is never cut, and the words never show it.
#include <memory>

#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class FieldNote;
class FormatedCommandModel;

class FormatedCommandView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27901;
    static constexpr int kNoneId = 26500;
    static constexpr int kStaticId = 26501;
    static constexpr int kKeyedId = 25092;
    static constexpr int kPasswordId = 26503;
    static constexpr int kPasswordLabelId = 26510;
    // The note beside a password refused.
    static constexpr int kNoteId = 30371;

    FormatedCommandView(FormatedCommandModel* model, ui::Window* parent);
    ~FormatedCommandView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // Why the protection does not take the password typed; empty when it
    // does (an empty one is taken, and framed).
    static CString passwordRefusal(const CString& typed, int protection);
    StatusEdit& getPassword() { return m_password; }
    // The note beside the password; null until one was refused.
    FieldNote* note() const { return m_note.get(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int protection() const;
    void checkPassword();
    // The password as the user leaves the field: taken, or refused.
    void takeTypedPassword();
    CString heldPassword() const;
    // The field's password, or the one held while it is refused.
    CString takenPassword() const;

    mutable StatusEdit m_password {false};
    bool m_enabled = true;
    bool m_cleaning = false;
    std::unique_ptr<FieldNote> m_note;
};
