#pragma once
// Element views that carry no value, or a simple one: the heading of a page
// or a folder inside it (it also sets the row layout of the page), a dashed
// separator row, a row of arrows in the row's columns, and an edit box for
// a signed real number.
#include <memory>

#include "viewmodelcat/framework/NodeModel.h"
#include "views/generic/HorizView.h"
#include "views/generic/TextView.h"

class VerticalButton;

class FolderView : public HorizView {
public:
    static constexpr int kFirstHeadingId = 500;
    static constexpr int kPlaceholderId = 2021;

    // top: the view of the pane's top node; pageRoot: view type code 19.
    FolderView(NodeModel* model, ui::Window* parent, bool top, bool pageRoot, Shape shape);
    ~FolderView() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    bool isModified() const override { return false; }
    void setAllReadOnly() override {}
    // Only the top view of a folder with column headings shows a caption.
    void setCaption(const CString& text) override;
    int getHeight() const override { return getControlHeight(0) + getMarginY() + getRowHeight(); }
    bool onNotify(const ui::Notification& n) override;

    int headingCount() const { return m_headings; }
    VerticalButton* heading(int i) const;
    // The title line; null when the view has none.
    ui::Static* titleLine() const { return m_title; }
    bool hasColumns() const { return !m_noColumns; }

private:
    // Headings the model marks are drawn red.
    void updateColumnMarks();

    ui::Window* m_pane = nullptr;
    ui::Static* m_title = nullptr;
    int m_headings = 0;
    bool m_noColumns = false;
    bool m_notTop = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class SeparatorView : public HorizView {
public:
    SeparatorView(NodeModel* model, ui::Window* parent);
    ~SeparatorView() override;

    CString getValueString() const override { return CString(); }
    void setCaption(const CString&) override {}
    int getMarginY() const override { return 0; }
    int getRowHeight() const override { return 0; }
    int getHeight() const override { return getControlHeight(0) + getMarginY() + getRowHeight(); }

    ui::Static* line() const { return dynamic_cast<ui::Static*>(getChild(0)); }
};

class ArrowView : public HorizView {
public:
    static constexpr int kFirstArrowId = 22;

    ArrowView(NodeModel* model, ui::Window* parent);
    ~ArrowView() override;

    CString getValueString() const override { return CString(); }
    void setCaption(const CString&) override {}
    int getMarginY() const override { return 0; }
    int getRowHeight() const override { return 0; }
    int getHeight() const override { return getControlHeight(0) + getMarginY() + getRowHeight(); }

    int arrowCount() const { return getChildCount() - 1; }
};

// A signed real number typed whole, refused as the text view refuses a
// text, where no limit is given beyond kDefaultLimit characters.
class DoubleView : public TextView {
public:
    static constexpr int kDefaultLimit = 201;

    DoubleView(NodeModel* model, ui::Window* parent);
    ~DoubleView() override;

    CString getValueString() const override;

private:
    // As the value text gives it: 0 when it gives none that is a number.
    int m_valueLimit = kDefaultLimit;
};
