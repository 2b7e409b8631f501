#pragma once
// The element view of one identification string: a single field in the
// LCD font that shows the characters separated by commas, as the meter's
// display presents them. A text pasted longer than the field's limit, or
// with a character the code page lacks, is refused beside the field when it
// is left and never reaches the model; a secret's note shows the mask.
#include <memory>

#include "views/generic/HorizView.h"

class CMWParsedEdit;
class FieldNote;

class IdStringView : public HorizView {
public:
    static constexpr int kEditId = 3;
    // The characters of the field, its commas counted.
    static constexpr int kLimit = 15;
    static constexpr int kNoteId = 30374;

    IdStringView(NodeModel* model, ui::Window* parent);
    ~IdStringView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // Not while the field holds a text it refuses.
    bool isModified() const override;
    void setCaption(const CString& text) override;
    int getMarginX() const override { return 100; }
    int getHeight() const override { return getControlHeight(0) + getRowHeight() + getMarginY(); }

    CMWParsedEdit* edit() const { return m_edit; }
    // The note beside the field; null until a text was refused.
    FieldNote* note() const { return m_note.get(); }
    // A comma between two characters unless one is "." or ":".
    static CString withCommas(const CString& text);
    static ui::Font lcdFont();

private:
    // Why the field's text is not taken; empty when it is or is the one held.
    CString refusalOfTyped() const;
    void onEditLeft();
    void hideFieldNotes() override;

    CMWParsedEdit* m_edit = nullptr;
    std::unique_ptr<FieldNote> m_note;
};
