#pragma once
// A window without caption that shows one line of text while the browser
// works; the modeless dialogs' manager keeps it between uses.
#include "platform/CString.h"
#include "views/dialogs/DialogBase.h"

class DisplayAText : public DialogBase {
public:
    static constexpr UINT kTemplateId = 5276;
    static constexpr int kTextId = 5316;

    DisplayAText();

    // Shown at once: the work that follows gives the event loop no turn.
    void setText(const CString& text);

    bool onInitDialog() override;

private:
    CString m_text;
};
