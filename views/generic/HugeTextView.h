#pragma once
// A long text in a multi-line box that fills most of the pane, with an
// "Export" button that saves the text shown to a plain text file. A
// password or key is typed into a masked one-line box instead, and its
// export holds the mask.
#include "views/framework/GroupView.h"

class HugeTextView : public GroupView {
public:
    static constexpr int kTextId = 2;
    static constexpr int kExportId = 3;

    HugeTextView(NodeModel* model, ui::Window* parent);
    ~HugeTextView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // The box only: the button stays usable.
    void setAllReadOnly() override;
    int getExtraHeight() const override { return 5; }
    bool onNotify(const ui::Notification& n) override;

    ui::Edit* textBox() const { return m_text; }
    ui::Button* exportButton() const { return m_export; }

    // Asks for a file and writes the text shown into it, as it stands.
    void exportText();

private:
    bool m_secret = false;
    ui::Edit* m_text = nullptr;
    ui::Button* m_export = nullptr;
};
