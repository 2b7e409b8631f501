#pragma once
// A read-only edit for a text that may be wider than the control: without
// the focus it shows the end of the text behind "...", with the focus the
// whole text, so that the reader can scroll through it.
#include "platform/CString.h"
#include "ui/Controls.h"

class CEditInfo : public ui::Edit {
public:
    // The whole text, also while the shortened one is shown.
    const CString& getFullText() const { return m_fullText; }

    void onFocus(bool gained) override;
    bool onReflect(const ui::Notification& n) override;

private:
    // A text of the control's own, which is not shortened again.
    void showOwn(const CString& text);

    bool m_ignoreChange = false;
    CString m_shortText;
    CString m_fullText;
};
