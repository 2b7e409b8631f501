#pragma once
// A multi-line edit that shows its scroll bars only while its text needs
// them: checked after each typed character and whenever the program sets
// the text.
#include <string_view>

#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Controls.h"

namespace ui {
class Dialog;
}

// Posted by the scrolling edit to itself after each typed character, so
// that the check sees the text with the character in it.
extern const UINT UWM_CHECKTEXT;

class CScrollEdit : public ui::Edit {
public:
    // Added at creation: both bars, multi-line, scrolling on by itself
    // both ways.
    static constexpr ui::Style kCreateStyle =
        ui::WS_HSCROLL | ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL | ui::ES_AUTOHSCROLL;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    // Takes over a multi-line edit of the dialog's template.
    bool subclass(ui::Dialog& dialog, int id);

    // The bars are adjusted to the text before it is set (core code page).
    void setText(const CString& text);

    bool isHorizontalBarShown() const { return m_horizontalShown; }
    bool isVerticalBarShown() const { return m_verticalShown; }

    bool onKey(const ui::KeyEvent& e) override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void afterCreate();
    void adjustScrollBars(std::string_view utf8);

    // Made with both bars.
    bool m_horizontalShown = true;
    bool m_verticalShown = true;
};
