#pragma once
// The element view of a number or text model: one edit box and, when the
// model's value text carries a limit or the model a range, an information
// line under it. Blanks are shown as middle dots so that leading and
// trailing blanks stay visible. The box holds what is typed whole; a text
// the model refuses, one longer than the limit of the information line or
// one with a character the code page lacks never reaches the model: the
// box shows the value again and a note beside it says why.
#include <memory>

#include "views/framework/GroupView.h"

class CMWParsedEdit;
class FieldNote;
class NodeModel;

class TextView : public GroupView {
public:
    static constexpr int kEditId = 2;
    static constexpr int kInfoId = 65535;
    // The value text gives no limit.
    static constexpr int kNoLimit = 0;
    // The note beside a refused text, made in the view's parent.
    static constexpr int kNoteId = 30349;

    TextView(NodeModel* model, ui::Window* parent);
    ~TextView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // Not while the box holds a text the model would refuse.
    bool isModified() const override;
    int getExtraHeight() const override { return 5; }

    CMWParsedEdit* edit() const { return m_edit; }
    // The information line; null when there is none.
    ui::Static* infoLine() const { return m_info; }
    // The limit the value text gives (the information line's), which a
    // longer text typed is refused by; kNoLimit when it gives none.
    int textLimit() const { return m_limit; }
    // The note beside the box; null until a text was refused.
    FieldNote* note() const { return m_note.get(); }

protected:
    // The box and its information line stand in the host (null: the view
    // itself); the box filters what is typed by the input mode.
    TextView(NodeModel* model, ui::Window* parent, ui::Window* host, int inputMode);
    void setTextLimit(int limit) { m_limit = limit; }

private:
    CString typedText() const;
    // Why the model would not take what the box holds; empty when it would
    // or when the box shows the model's value.
    CString refusalOfTyped() const;
    void onEditFocusLost();
    // Its note stands in the pane, beside the view.
    void hideFieldNotes() override;

    CMWParsedEdit* m_edit = nullptr;
    ui::Static* m_info = nullptr;
    int m_limit = kNoLimit;
    std::unique_ptr<FieldNote> m_note;
};
