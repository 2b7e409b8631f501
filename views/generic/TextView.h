#pragma once
// The element view of a number or text model: one edit box and, when the
// model's value text carries a limit or the model a range, an information
// line under it. Blanks are shown as middle dots so that leading and
// trailing blanks stay visible.
#include <memory>

#include "views/framework/GroupView.h"

class CMWParsedEdit;
class NodeModel;

class TextView : public GroupView {
public:
    static constexpr int kEditId = 2;
    static constexpr int kInfoId = 65535;
    static constexpr int kDefaultLimit = 201;
    static constexpr unsigned kInvalidValueTextId = 27718;

    TextView(NodeModel* model, ui::Window* parent);
    ~TextView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    int getExtraHeight() const override { return 5; }

    CMWParsedEdit* edit() const { return m_edit; }
    // The information line; null when there is none.
    ui::Static* infoLine() const { return m_info; }
    int textLimit() const { return m_limit; }

private:
    class Box;

    // False when the model's range refuses the text of the box.
    bool entryInRange() const;
    void onEditFocusLost();

    CMWParsedEdit* m_edit = nullptr;
    ui::Static* m_info = nullptr;
    int m_limit = kDefaultLimit;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
