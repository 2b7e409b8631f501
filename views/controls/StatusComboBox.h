#pragma once
// The combo boxes of the parameter views: a validity state shown as a red
// frame, item values beside the shown texts, groups of items that another
// setting of the view switches, object references and rate numbers of the
// meter, and a typed percentage checked against a range.
//
// Option texts use two separators: "~" between items or groups and "|"
// between the item indices of one group ("0|1~0~1": group 0 offers items 0
// and 1, group 1 item 0, group 2 item 1).
#include <cstdint>
#include <memory>

#include "base/NumberEntry.h"
#include "base/StringList.h"
#include "platform/CString.h"
#include "ui/Controls.h"

class DD_Helper;
class FieldNote;
class GroupSpec;
class RangeSpec;

namespace ui {
class Dialog;
}

class StatusComboBox : public ui::ComboBox {
public:
    // The note beside a refused number, made in the box's parent.
    static constexpr int kTypedNoteId = 30344;

    StatusComboBox();
    ~StatusComboBox() override;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    // Takes over the dialog's control of that id.
    bool subclass(ui::Dialog& dialog, int id);

    bool isValid() const { return m_valid; }
    // Redraws only when the state changes.
    void setValid(bool valid);
    virtual void setEnabled(bool enable);

    // How many times the red frame was painted (for the tests of views).
    int frameDraws() const { return m_frameDraws; }

    // An editable box whose typed text is a number of this range: when the
    // user leaves it with a number the range refuses, it shows again what
    // it held when the user came, and a note beside it says why.
    // A real number of the range is typed on the step.
    void setTypedRange(const RangeSpec* spec, numberEntry::Step step = {})
    {
        m_typedRange = spec;
        m_typedStep = step;
    }
    const RangeSpec* getTypedRange() const { return m_typedRange; }
    // The box's text; while the user types a number the typed range
    // refuses, the text it held when the user came.
    CString getTakenText() const;
    // The note beside the box; null until a number was refused.
    FieldNote* typedNote() const { return m_typedNote.get(); }

    void onPaint(ui::Painter& painter) override;
    void onFocus(bool gained) override;
    bool onReflect(const ui::Notification& n) override;

protected:
    // After the control exists (created or subclassed).
    virtual void PreSubclassWindow();
    // The frame at once: button face when valid, red when not.
    void drawValidityFrame();
    // The entry the box holds now: -1 also when the user typed over the
    // selected entry's text.
    int currentEntry() const;
    bool isDropDownList() const;
    // Both in the code page of the core.
    CString itemText(int index) const;
    int addItem(const CString& text);

private:
    bool m_valid = true;
    int m_frameDraws = 0;
    const RangeSpec* m_typedRange = nullptr;
    numberEntry::Step m_typedStep;
    CString m_entered;
    bool m_hasEntered = false;
    std::unique_ptr<FieldNote> m_typedNote;
};

class GroupComboBox : public StatusComboBox {
public:
    GroupComboBox(bool forceSelection, bool lockSelectedSingle);
    ~GroupComboBox() override = default;

    void setItemValues(const CString& text);
    void setGroups(const CString& text);
    // Nothing for null.
    void setGroupSpec(const GroupSpec* spec);
    void setItemTexts(const CString& text, char separator);
    bool replaceItemTexts(const CString& text, char separator);
    CString getItemTexts(char separator) const;
    void setDefaultValue(const CString& text) { m_defaultValue = text; }

    // -1 shows every item in item order; a number outside the groups leaves
    // the box empty.
    void selectGroup(int group);
    int getCurrentGroup() const { return m_currentGroup; }
    void selectValue(const CString& value);
    CString getValue();
    int getSelectedItemIndex() const;

    // Enables only what the enable rule allows; allowed stays.
    void enable(bool enable);
    void setEnabled(bool enable) override;
    void setAutoEnable(bool on) { m_autoEnable = on; }
    void setLockSelectedSingle(bool on) { m_lockSelectedSingle = on; }

protected:
    void PreSubclassWindow() override;
    bool ruleAllows() const;
    void applyEnableRule();
    // Rebuilds the current group (not a box that shows every item).
    void refresh();
    void forcedRefresh();
    // The item index of list entry k.
    int itemIndexOf(int entry) const;

private:
    bool m_forceSelection;
    CString m_wantedValue;
    int m_currentGroup = 0;
    CString m_defaultValue;
    StringList m_itemTexts;
    StringList m_groups;
    StringList m_currentIndices;
    StringList m_itemValues;
    bool m_allowed = true;
    bool m_autoEnable = true;
    bool m_lockSelectedSingle;
};

// The object references of the meter's description, shown by frame texts.
class RefComboBox : public StatusComboBox {
public:
    RefComboBox() = default;
    ~RefComboBox() override = default;

    void fillFromReference(const CString& reference, const DD_Helper* queries, bool expandObjects,
                           bool onlyAvailable, bool skipHidden);
    void refreshForGroups(const CString& reference, const CString& groupCodes, const DD_Helper* queries);
    bool selectValue(const CString& text);
    CString getValue();

private:
    void fill(const CString& listText, const DD_Helper* queries);

    CString m_listText;
    StringList m_values;
    CString m_wantedValue;
};

// The rate (tariff) numbers an object may use; only digits can be typed.
class RateComboBox : public StatusComboBox {
public:
    RateComboBox() = default;
    ~RateComboBox() override = default;

    void fillFromModel(const CString& objectName, const DD_Helper* queries);
    // A rate every refill offers after the object's own (a distortion
    // register's "0").
    void setExtraRate(const CString& rate) { m_extraRate = rate; }
    void selectValue(const CString& text);
    CString getValue();

    bool onKey(const ui::KeyEvent& e) override;

private:
    int findExact(const CString& text) const;

    CString m_wantedValue;
    CString m_listText;
    CString m_extraRate;
};

// An integer the user picks or types, tested against a range. A typed
// number the range refuses is not taken: the box shows its value again and
// a note beside it says why.
class PrecentComboBox : public GroupComboBox {
public:
    // The note beside a refused number, made in the box's parent.
    static constexpr int kNoteId = 30347;

    PrecentComboBox();
    ~PrecentComboBox() override;

    void setRangeSpec(const RangeSpec* spec) { m_rangeSpec = spec; }
    void setScale(int scale);
    void setValue(int value);
    int getValue();
    int getScaledValue();

    bool onKey(const ui::KeyEvent& e) override;
    bool onReflect(const ui::Notification& n) override;
    // The note beside the box; null until a number was refused.
    FieldNote* note() const { return m_note.get(); }

private:
    void checkRange();

    std::unique_ptr<FieldNote> m_note;
    const RangeSpec* m_rangeSpec = nullptr;
    int m_scale = 1;
    int m_value = 0;
    // Only digits can be typed once a scale is set.
    bool m_numberOnly = false;
};

// Digits and control keys pass the number-only filter of a combo box's edit.
bool isNumberOnlyKey(const ui::KeyEvent& e);
