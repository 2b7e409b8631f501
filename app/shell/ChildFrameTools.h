#pragma once
// Small tools of the document windows: the full-text search over the tree
// of the active document window and the editor of a node's descriptive name.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Grid.h"
#include "views/dialogs/DialogBase.h"

// Modeless; made once by the find command and shown again on demand. The
// texts found are kept in the box's list while the dialog lives.
class FindFullTxt : public DialogBase {
public:
    static constexpr UINT kTemplateId = 15786;
    enum : int { IDC_TEXT = 15827, IDC_FIND = 15826 };

    explicit FindFullTxt(ui::Window* parent);
    // The registered dialog, made and registered when there is none; shown.
    static FindFullTxt* open(ui::Window* parent);

    void OnFind();
    ui::ComboBox* getTextBox() const { return getItemAs<ui::ComboBox>(IDC_TEXT); }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onShowWindow(bool show) override;

private:
    // Whether an entry of the list begins with the text (without case).
    bool listHasPrefix(const std::string& utf8) const;
};

// Modal: the caller fills both texts and reads the variable one after OK.
class ModelInfo;

// Modal: the rules of the collected parts with their results, one row per
// rule of each part.
class RuleResult : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15701;
    enum : int { IDC_LIST = 15709 };
    // The state pictures, images 0 to 3: the rule's check answers false,
    // answers true, the rule is switched off, its state is not active.
    static constexpr int kImages[4] = {15584, 15784, 15783, 15782};

    struct Row {
        int image = 0;
        std::string number;
        std::string className; // code page
        std::string type;
    };
    static std::vector<Row> rowsOf(const ModelInfo& info);

    explicit RuleResult(ui::Window* parent);
    // Set before the dialog runs.
    const ModelInfo* modelInfo = nullptr;

    bool onInitDialog() override;
    // The list while the window exists, else null.
    ui::Grid* getList() const { return getItemAs<ui::Grid>(IDC_LIST); }
};

class ChangeDesc : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15619;
    enum : int { IDC_FIX_DESC = 15607, IDC_VAR_DESC = 15605 };

    explicit ChangeDesc(ui::Window* parent);

    CString fixedText;
    CString variableText;

    bool onInitDialog() override;
    void onOK() override;
};
