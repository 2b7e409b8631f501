#pragma once
// The form of one value edited in one line: free text, hex, a password or
// PIN, an integer or real in a range, or an IP address. The node's TYPE
// and spec choose the kind, the hint under the field and the check that
// runs when the field is left or Enter is pressed; only an accepted text
// reaches the model. A refused one is said beside the field, which shows
// the value again; a whole number is one of its range that the part holds.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/NumberEntry.h"
#include "views/controls/ChainButton.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class FieldNote;
class SimpleModel;

class SimpleView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25424;
    static constexpr int kEnableBoxId = 26540;
    static constexpr int kEditId = 25425;
    static constexpr int kAddressId = 25886;
    static constexpr int kChainId = 25599;
    static constexpr int kRangeTextId = 25451;
    static constexpr int kNoteId = 30345;

    SimpleView(SimpleModel* model, ui::Window* parent);
    ~SimpleView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    bool onCommand(int id, ui::CommandSource source) override;

    const CString& getInputKind() const { return m_kind; }
    StatusEdit& getEdit() { return m_edit; }
    // The note beside the field; null until a text was refused.
    FieldNote* note() const { return m_note.get(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    SimpleModel* simpleModel() const;
    CString typeKeyword() const;
    bool isType(const char* keyword) const;
    bool isPassword() const;
    CString loadText(unsigned id) const;
    CString buildRangeText(const CString& specTail);
    void parseSpec(const CString& specTail, CString& text);
    void showRangeText(const CString& text);
    // Runs the kind's check over the edit text; false after a rejection.
    bool checkInput();
    // Why the kind refuses the text, in words; empty when it takes it.
    CString refusalOf(const CString& typed) const;
    // An accepted text in the form the model keeps.
    CString takenText(const CString& typed) const;
    std::vector<numberEntry::Range> wholeRanges() const;
    void reject(const CString& refusal);
    void accept();
    // The address the user left in its field: taken, or refused beside it.
    void checkAddress();
    void onChainClicked();
    void onEnableBoxClicked();
    CString editText() const;
    void setEditText(const CString& text);
    CString addressText() const;

    StatusEdit m_edit{false};
    ChainButton m_chain;
    bool m_enabled = true;
    CString m_kind;
    std::int64_t m_lower = 0;
    std::int64_t m_upper = 0;
    double m_realLower = 0;
    double m_realUpper = 0;
    bool m_hasExtra = false;
    std::int32_t m_extra = 0;
    int m_decimals = -1;
    CString m_lastAccepted;
    CString m_lastAddress = "0.0.0.0";
    CString m_reference;
    bool m_checked = false;
    bool m_restoring = false;
    std::unique_ptr<FieldNote> m_note;
};
