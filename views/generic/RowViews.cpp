#include "views/generic/RowViews.h"

#include <algorithm>

#include "base/Conversion.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/controls/ParsedEdit.h"
#include "views/controls/RotatedLabel.h"

// --- FolderView

FolderView::FolderView(NodeModel* boundModel, ui::Window* parent, bool top, bool pageRoot, Shape shape)
{
    setModel(boundModel);
    m_notTop = !top;
    if (!createView(parent, 1, ui::Rect{}))
        return;
    // Every folder view resets the row layout; a child folder to the
    // defaults.
    applyShape(std::move(shape));
    m_pane = parent;

    if (top) {
        resetControlIds();
        const int n = model ? model->getEnumValueCount() : 0;
        m_noColumns = n == 0;
        int widest = 0;
        for (int i = 0; i < n; ++i)
            widest = std::max(widest, measureText(model->getEnumValueText(i)));
        const int height = RotatedLabel::heightFor(widest);
        for (int i = 0; i < n; ++i) {
            CString text = model->getEnumValueText(i);
            const bool markable = text.GetLength() > 0 && text[0] == '_';
            if (markable)
                text = text.Mid(1);
            const int left = childOffset(i);
            auto* h = new RotatedLabel;
            h->create(this, kFirstHeadingId + i,
                      ui::Rect{left, getMarginY(), left + getSizeByIndex(i) + (markable ? 4 : 0), getMarginY() + height},
                      ui::toUtf8(text));
            h->setFont(RotatedLabel::headingFont());
            if (markable)
                h->setMark(0, false);
            addChild(h);
            ++m_headings;
        }
        updateColumnMarks();
    }
    auto* placeholder = new VerticalButton;
    placeholder->create(this, kPlaceholderId, ui::Rect{}, "");
    // Created without a size a window gets the toolkit's; it has none.
    placeholder->move(ui::Rect{});
    placeholder->setFont(RotatedLabel::headingFont());
    addChild(placeholder);
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
    framed = true;

    const bool titled = !(pageRoot && top) && (m_notTop || m_noColumns);
    if (titled && model) {
        auto* title = new ui::Static;
        const auto key = static_cast<int>(model->getNodeKey() & 0xFFFF);
        title->create(this, key, ui::Rect{15, 8, 547, 38}, ui::WS_CHILD | ui::WS_VISIBLE,
                      ui::toUtf8(model->helpText() + model->title() + model->expandLinkText()));
        ui::Font bold = getFont();
        bold.bold = true;
        title->setFont(bold);
        addChild(title);
        m_title = title;
    }
    // A top view without headings is sized too, or its title line would
    // stand in a window of no size.
    resize({getViewWidth(), getHeight()});
}

FolderView::~FolderView()
{
    *m_alive = false;
}

VerticalButton* FolderView::heading(int i) const
{
    return i >= 0 && i < m_headings ? dynamic_cast<VerticalButton*>(getChild(i)) : nullptr;
}

void FolderView::setCaption(const CString& text)
{
    if (!m_notTop && !m_noColumns)
        GroupView::setCaption(text);
}

bool FolderView::onNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED || !n.source || n.source->getParent() != this || n.id == kPlaceholderId)
        return HorizView::onNotify(n);
    // A heading shows its page again; the title line goes to the tree
    // navigation. Both posted: the page may be rebuilt.
    ui::Window* pane = m_pane;
    NodeModel* shown = model;
    const bool heading = model && static_cast<std::uint32_t>(n.id) != (model->getNodeKey() & 0xFFFF);
    const int id = n.id;
    if (heading) {
        if (auto* folder = dynamic_cast<FolderModel*>(model))
            folder->columnClicked(id);
        updateColumnMarks();
    }
    std::shared_ptr<bool> alive = m_alive;
    auto deliver = [alive, pane, shown, heading, id, this] {
        if (!*alive || !pane)
            return;
        ui::Notification out;
        out.id = heading ? 0 : id;
        out.code = heading ? 1228 : 0;
        out.source = this;
        out.param = heading ? reinterpret_cast<std::intptr_t>(shown) : 0;
        pane->onNotify(out);
    };
    if (!ui::GuiThread::post(deliver))
        deliver();
    return true;
}

void FolderView::updateColumnMarks()
{
    const auto* folder = dynamic_cast<const FolderModel*>(model);
    const std::uint32_t marked = folder ? folder->markedColumns() : 0;
    for (int k = 0; k < m_headings && k < 32; ++k)
        if (VerticalButton* h = heading(k); h && h->getMark() != -1)
            h->setMark((marked >> k & 1) != 0 ? 1 : 0, true);
}

// --- SeparatorView

SeparatorView::SeparatorView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    if (!createView(parent, 1, ui::Rect{0, 0, 0, 10}))
        return;
    auto* dashes = new ui::Static;
    dashes->create(parent, 65535, ui::Rect{getLabelLeft(), 0, getViewWidth(), 10}, ui::WS_CHILD,
                   std::string(600, '-'));
    dashes->setFont(getFont());
    addChild(dashes);
    growIndex = 0;
    growsLeft = false;
}

SeparatorView::~SeparatorView() = default;

// --- ArrowView

ArrowView::ArrowView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    if (!createView(parent, 1, ui::Rect{0, 0, 1, 20}))
        return;
    const std::vector<CString> fields = valueText::split(model ? model->specRange() : CString());
    const int n = fields.empty() ? 0 : stringToUInt16(fields[0]);
    for (int i = 0; i < n; ++i) {
        const int left = childOffset(i);
        auto* arrow = new BitMapButton;
        arrow->create(parent, kFirstArrowId + i, ui::Rect{left, 0, left + getSizeByIndex(i), getLineHeight()});
        arrow->setFont(getFont());
        arrow->setHidden(false);
        addChild(arrow);
    }
    auto* placeholder = new VerticalButton;
    placeholder->create(this, FolderView::kPlaceholderId, ui::Rect{leftMargin() - 1, 2, leftMargin(), 10}, "");
    addChild(placeholder);
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
}

ArrowView::~ArrowView() = default;

// --- DoubleView

DoubleView::DoubleView(NodeModel* boundModel, ui::Window* parent) : TextView(boundModel, parent, parent, 31)
{
    const std::vector<CString> fields = model ? valueText::split(model->getValueString()) : std::vector<CString>{};
    if (fields.size() >= 2)
        m_valueLimit = static_cast<int>(static_cast<std::uint32_t>(stringToUInt64(fields[1])));
    setTextLimit(m_valueLimit > 0 ? m_valueLimit : kDefaultLimit);
}

DoubleView::~DoubleView() = default;

CString DoubleView::getValueString() const
{
    if (!edit())
        return CString();
    CString out = ui::toCp1252(edit()->getText());
    if (m_valueLimit != kDefaultLimit)
        out += "|" + int32ToString(m_valueLimit);
    out.Trim();
    return dotsToSpaces(out);
}
