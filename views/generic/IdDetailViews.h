#pragma once
// The element views of an identified register and of a display
// identification: register text, identification and logical name in edit
// boxes, then one check box per flag of the entry. The tall form stacks
// them with row labels; the one-line form puts them into the row's columns.
// Value text: identification|logical name|register text|box mask|box count.
// A logical name typed that is not its six octets in hex digits, or an
// identification longer than its field's fifteen characters, is refused
// beside its field when the field is left; the field shows the one held.
#include <memory>

#include "views/framework/GroupView.h"
#include "views/generic/HorizView.h"

class FieldNote;
class VerticalButton;

// The part both forms share: the mapping between the controls and the text.
class IdDetailFields {
public:
    static constexpr int kRegisterText = 0;
    static constexpr int kIdentification = 1;
    static constexpr int kLogicalName = 2;
    static constexpr int kFirstBox = 3;
    // The note beside a logical name refused, and its words.
    static constexpr int kNameNoteId = 30368;
    static constexpr unsigned kNameNotTakenTextId = 30332;
    // The identification's characters as the field shows them, commas
    // counted, and the note beside one refused.
    static constexpr int kIdentificationLimit = 15;
    static constexpr int kIdNoteId = 30375;

    // The notes beside the logical name and the identification; null until
    // one was refused.
    FieldNote* nameNote() const { return m_nameNote.get(); }
    FieldNote* identificationNote() const { return m_idNote.get(); }

protected:
    IdDetailFields();
    ~IdDetailFields();
    // form 0: the identification is read without its commas. A logical
    // name or an identification refused reads as the one held.
    CString read(const GroupView& view, int boxes, int form) const;
    static void write(GroupView& view, int boxes, const CString& text);
    // The edit of the identification or the logical name: it judges what
    // is typed when it is left.
    ui::Edit* makeJudgedEdit(GroupView& view, int field, ui::Window* parent, int id, const ui::Rect& r,
                             std::string_view text = {});
    void hideNotes();

private:
    // Why the field's text is not taken; empty when it is or is the one held.
    static CString refusal(const GroupView& view, int field);
    void judge(GroupView& view, int field);

    std::unique_ptr<FieldNote> m_nameNote;
    std::unique_ptr<FieldNote> m_idNote;
};

class VerticalIdDetailView : public GroupView, private IdDetailFields {
public:
    VerticalIdDetailView(NodeModel* model, ui::Window* parent, int form);
    ~VerticalIdDetailView() override;

    CString getValueString() const override { return read(*this, m_boxes, m_form); }
    void setValueString(const CString& text) override;
    int getExtraHeight() const override { return 10; }

    int boxCount() const { return m_boxes; }
    ui::Edit* edit(int i) const { return dynamic_cast<ui::Edit*>(getChild(i)); }
    ui::Button* box(int k) const { return dynamic_cast<ui::Button*>(getChild(kFirstBox + k)); }
    ui::Static* rowLabel(int i) const { return dynamic_cast<ui::Static*>(getChild(kFirstBox + m_boxes + i)); }
    using IdDetailFields::identificationNote;
    using IdDetailFields::nameNote;

private:
    void hideFieldNotes() override;

    int m_boxes = 0;
    int m_form = 0;
};

class HorizIdDetailView : public HorizView, private IdDetailFields {
public:
    HorizIdDetailView(NodeModel* model, ui::Window* parent, int form);
    ~HorizIdDetailView() override;

    CString getValueString() const override { return read(*this, m_boxes, m_form); }
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    int getMarginY() const override { return 0; }
    int getRowHeight() const override { return 0; }
    int getHeight() const override { return getControlHeight(0) + getMarginY() + getRowHeight(); }

    int boxCount() const { return m_boxes; }
    ui::Edit* edit(int i) const { return dynamic_cast<ui::Edit*>(getChild(i)); }
    ui::Button* box(int k) const { return dynamic_cast<ui::Button*>(getChild(kFirstBox + k)); }
    VerticalButton* caption() const;
    using IdDetailFields::identificationNote;
    using IdDetailFields::nameNote;

private:
    void hideFieldNotes() override;

    int m_boxes = 0;
    int m_form = 0;
};
