#pragma once
// The element view of one identification string: a single field in the
// LCD font that shows the characters separated by commas, as the meter's
// display presents them.
#include "views/generic/HorizView.h"

class CMWParsedEdit;

class IdStringView : public HorizView {
public:
    static constexpr int kEditId = 3;
    static constexpr int kLimit = 15;

    IdStringView(NodeModel* model, ui::Window* parent);
    ~IdStringView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    int getMarginX() const override { return 100; }
    int getHeight() const override { return getControlHeight(0) + getRowHeight() + getMarginY(); }

    CMWParsedEdit* edit() const { return m_edit; }
    // A comma between two characters unless one is "." or ":".
    static CString withCommas(const CString& text);
    static ui::Font lcdFont();

private:
    CMWParsedEdit* m_edit = nullptr;
};
