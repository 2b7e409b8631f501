#pragma once
// Dialog 5078: a list of texts with a check box each, Select All, Unselect
// All and, with a registry key, "Save Selection as Default", whose choice
// and checks the settings keep under that key ("AsDefault", "Selection").
#include <vector>

#include "base/StringList.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

class CListDialog : public ui::Dialog {
public:
    static constexpr int kTemplateId = 5078;
    static constexpr int kListId = 5074;
    static constexpr int kHeaderId = 5075;
    static constexpr int kSelectAllId = 5068;
    static constexpr int kUnselectAllId = 5312;
    static constexpr int kSaveAsDefaultId = 5313;

    CListDialog(const CString& registryKey, ui::Window* parent, bool forceDefault);
    // Caption and column header from the string table; the source texts
    // (the caller's) follow the added items.
    CListDialog(UINT captionId, UINT columnHeaderId, const StringList* itemSource, const CString& registryKey,
                ui::Window* parent, bool forceDefault);
    ~CListDialog() override = default;

    void addItem(const CString& text) { m_items.push_back(text); }
    void setCaption(const CString& caption) { m_caption = caption; }
    void setColumnHeader(const CString& header) { m_columnHeader = header; }
    // The caption from the string id, now when the dialog is open and when
    // it opens (a caption text set as well takes precedence).
    void setCaptionId(UINT id);

    // The texts checked when the dialog was confirmed, in list order; -1
    // before that.
    const std::vector<CString>& getSelection() const { return m_selection; }
    int getCheckedCount() const { return m_checkedCount; }

    bool onInitDialog() override;
    void onOK() override;
    bool onNotify(const ui::Notification& n) override;

    static void registerTemplate();

private:
    ui::ListBox* list() const;
    void applyCaption();

    CString m_columnHeader;
    const StringList* m_itemSource = nullptr;
    std::vector<CString> m_items;
    std::vector<CString> m_selection;
    int m_checkedCount = -1;
    CString m_registryKey;
    bool m_forceDefault = false;
    CString m_caption;
    UINT m_captionId = 0;
};
