#pragma once
// One row of the control matrix: the signal's name, one state button per
// column and, for AND and OR signals, a mode button; an OR signal's name
// is edited in a small dialog.
#include "views/generic/HorizView.h"

class ControlMatrixModel;
class ThreeStateButton;

class ControlMatrixView : public HorizView {
public:
    static constexpr int kFirstColumnId = 22;
    static constexpr int kModeId = 1;
    static constexpr int kEditNameId = 1000;
    static constexpr int kBottomInset = 5;
    enum Kind { Inverted = 0, And = 1, Or = 2 };

    ControlMatrixView(ControlMatrixModel* model, ui::Window* parent);
    ~ControlMatrixView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    void applyAccessMask() override;
    void setAllReadOnly() override;
    int getHeight() const override { return 15; }
    int getRowHeight() const override { return 20; }

    int kind() const { return m_kind; }
    int columnCount() const { return m_columns; }
    ThreeStateButton* column(int i) const;
    ThreeStateButton* modeButton() const { return m_mode; }
    ui::Edit* captionEdit() const { return m_caption; }
    ui::Button* editButton() const { return m_edit.get(); }

    bool onNotify(const ui::Notification& n) override;

private:
    void onEditName();

    ControlMatrixModel* m_matrix = nullptr;
    int m_kind = Inverted;
    int m_states = 2;
    int m_columns = 0;
    ThreeStateButton* m_mode = nullptr;
    ui::Edit* m_caption = nullptr;
    // A window of the view, not one of its row's children.
    std::unique_ptr<ui::Button> m_edit;
};
