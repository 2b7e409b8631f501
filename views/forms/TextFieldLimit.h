#pragma once
// The one-line text field of a form that holds at most so many characters:
// what is typed whole is judged when the field is left, and a longer text,
// or one with a character the code page lacks, is refused in a note beside
// the field, never cut as it is typed. A secret's words never show it.
#include <memory>

#include "platform/CString.h"

class FieldNote;
class ResourceView;
namespace ui {
class Window;
}

class TextFieldLimit {
public:
    // maxLength 0 or less: any length.
    TextFieldLimit(int fieldId, int noteId, int maxLength, bool secret);
    ~TextFieldLimit();

    // Why the field's text is not taken; empty when it is, or when it shows
    // the text held.
    CString refusal(const ResourceView& view, const CString& held) const;
    // The note shown beside the field for a refusal, or hidden for a text
    // taken; true when taken.
    bool judge(ResourceView& view, const CString& held);
    // The user types in the field again: the note of a refusal goes.
    void hideNote();

    int maxLength() const { return m_maxLength; }
    // The note; null until a text was refused.
    FieldNote* note() const { return m_note.get(); }

private:
    ui::Window* field(const ResourceView& view) const;

    int m_fieldId;
    int m_noteId;
    int m_maxLength;
    bool m_secret;
    std::unique_ptr<FieldNote> m_note;
};
