#include "views/controls/SelectionWnd.h"

#include <algorithm>

#include "base/StringList.h"

#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

ui::Image selectionImage(int which)
{
    ui::Image image = ui::Image::blank(16, 16, ui::Color::fromRgb(ui::RGB(255, 255, 255)));
    if (which == CSelectionWnd::kImageGroup)
        return image;
    auto p = ui::paintOn(image);
    const ui::Rect disc{1, 1, 15, 15};
    if (which == CSelectionWnd::kImageUnassigned) {
        const ui::Color grey = ui::Color::fromRgb(ui::RGB(128, 128, 128));
        p->setPen(grey, 2);
        p->setNoBrush();
        p->drawEllipse(disc);
        p->drawLine({4, 4}, {12, 12});
        p->drawLine({12, 4}, {4, 12});
        return image;
    }
    const bool one = which == CSelectionWnd::kImageOne;
    const ui::Color fill = ui::Color::fromRgb(one ? ui::RGB(220, 0, 0) : ui::RGB(0, 0, 220));
    p->setPen(fill);
    p->setBrush(fill);
    p->drawEllipse(disc);
    p->setTextColor(ui::Color::fromRgb(ui::RGB(255, 255, 255)));
    p->drawText(disc, one ? "1" : "0", ui::TextAlign::Center | ui::TextAlign::VCenter | ui::TextAlign::SingleLine);
    return image;
}

} // namespace

CSelectionWnd::CSelectionWnd() = default;
CSelectionWnd::~CSelectionWnd() = default;

std::vector<ui::Image> CSelectionWnd::images()
{
    std::vector<ui::Image> list;
    for (int i = 0; i < 4; ++i)
        list.push_back(selectionImage(i));
    return list;
}

bool CSelectionWnd::create(ui::Window* parent, ui::Point at)
{
    if (!ui::Panel::create(parent, kWindowId, ui::Rect::fromSize(at.x, at.y, 420, 220),
                           ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP))
        return false;
    const ui::Font font = parent ? parent->getFont() : ui::Font{};
    if (!m_tree.create(this, kTreeId, {0, 0, 170, 220}))
        return false;
    auto makeButton = [&](ui::Button& b, int id, const ui::Rect& r, const char* text) {
        if (!b.create(this, id, r, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_PUSHBUTTON, text))
            return false;
        b.setFont(font);
        return true;
    };
    if (!makeButton(m_assignOne, kAssignOneId, {185, 30, 235, 60}, "1 -> "))
        return false;
    if (!m_oneButtonOnly && !makeButton(m_assignZero, kAssignZeroId, {185, 70, 235, 100}, "0 ->"))
        return false;
    if (!makeButton(m_remove, kRemoveId, {185, 140, 235, 170}, "<<"))
        return false;
    if (!m_list.create(this, kListId, {250, 0, 420, 220}))
        return false;
    const std::vector<ui::Image> pictures = images();
    m_tree.setImageList(pictures);
    m_list.setImageList(pictures);
    return true;
}

ui::Button* CSelectionWnd::button(int id)
{
    ui::Window* w = getItem(id);
    return dynamic_cast<ui::Button*>(w);
}

void CSelectionWnd::fillTree(const NodeModel& model)
{
    fillFromText(model.specTail());
}

void CSelectionWnd::fillFromText(const CString& selectionText)
{
    m_tree.deleteAllItems();
    m_list.deleteAllItems();
    StringList fields(selectionText, "|", false);
    if (fields.getCount() < 2)
        return;
    ui::TreeItem root = m_tree.insertItem(nullptr, ui::toUtf8(fields.getAt(1)), kImageGroup);
    for (int i = 2; i < fields.getCount(); ++i) {
        StringList parts(fields.getAt(i), "!", false);
        if (parts.getCount() == 0)
            continue;
        ui::TreeItem group = m_tree.insertItem(root, ui::toUtf8(parts.getAt(0)), kImageGroup);
        for (int k = 1; k < parts.getCount(); ++k)
            m_tree.insertItem(group, ui::toUtf8(parts.getAt(k)), kImageUnassigned);
    }
    m_tree.expand(root);
}

void CSelectionWnd::collectLeaves(ui::TreeItem item, std::vector<ui::TreeItem>& leaves) const
{
    ui::TreeItem child = m_tree.getChild(item);
    if (!child) {
        leaves.push_back(item);
        return;
    }
    for (; child; child = m_tree.getNextSibling(child))
        collectLeaves(child, leaves);
}

ui::TreeItem CSelectionWnd::listEntry(const std::string& text) const
{
    for (ui::TreeItem e = m_list.getRoot(); e; e = m_list.getNextSibling(e))
        if (m_list.getItemText(e) == text)
            return e;
    return nullptr;
}

void CSelectionWnd::assignLeaf(ui::TreeItem leaf, int value)
{
    const std::string text = m_tree.getItemText(leaf);
    const int image = value ? kImageOne : kImageZero;
    // The list stays sorted ascending by text; an entry of the same text
    // is replaced.
    struct Row {
        std::string text;
        int image;
        std::intptr_t leaf;
    };
    ui::TreeItem selected = m_list.getSelected();
    const std::string keep = selected ? m_list.getItemText(selected) : std::string();
    std::vector<Row> rows;
    for (ui::TreeItem e = m_list.getRoot(); e; e = m_list.getNextSibling(e))
        if (m_list.getItemText(e) != text)
            rows.push_back({m_list.getItemText(e), m_list.getItemImage(e), m_list.getItemData(e)});
    rows.push_back({text, image, reinterpret_cast<std::intptr_t>(leaf)});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& x, const Row& y) { return CString(x.text).CompareNoCase(y.text.c_str()) < 0; });
    m_list.deleteAllItems();
    for (const Row& r : rows) {
        ui::TreeItem entry = m_list.insertItem(nullptr, r.text, r.image);
        m_list.setItemData(entry, r.leaf);
        if (!keep.empty() && r.text == keep && keep != text)
            m_list.select(entry);
    }
    m_tree.setItemImage(leaf, image);
}

void CSelectionWnd::assign(int value)
{
    ui::TreeItem selected = m_tree.getSelected();
    if (!selected) {
        MessageBoxA::showMessageBoxById(kNothingSelectedId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation,
                                        kNothingSelectedId);
        return;
    }
    std::vector<ui::TreeItem> leaves;
    collectLeaves(selected, leaves);
    for (ui::TreeItem leaf : leaves)
        assignLeaf(leaf, value);
}

void CSelectionWnd::remove()
{
    ui::TreeItem selected = m_list.getSelected();
    if (!selected) {
        MessageBoxA::showMessageBoxById(kNothingSelectedId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation,
                                        kNothingSelectedId);
        ui::TreeItem last = m_list.getRoot();
        while (last && m_list.getNextSibling(last))
            last = m_list.getNextSibling(last);
        if (last)
            m_list.select(last);
        return;
    }
    auto leaf = reinterpret_cast<ui::TreeItem>(m_list.getItemData(selected));
    m_list.deleteItem(selected);
    if (leaf)
        m_tree.setItemImage(leaf, kImageUnassigned);
}

CString CSelectionWnd::getValueText() const
{
    CString text;
    bool first = true;
    for (ui::TreeItem e = m_list.getRoot(); e; e = m_list.getNextSibling(e)) {
        if (!first)
            text += '|';
        first = false;
        CString entry;
        entry.Format("%s#%d", ui::toCp1252(m_list.getItemText(e)).GetString(), m_list.getItemImage(e) - 1);
        text += entry;
    }
    return text.GetLength() > 259 ? text.Left(259) : text;
}

ui::TreeItem CSelectionWnd::findByText(ui::TreeItem from, const std::string& text) const
{
    for (ui::TreeItem item = from; item; item = m_tree.getNextSibling(item)) {
        if (m_tree.getItemText(item) == text)
            return item;
        if (ui::TreeItem found = findByText(m_tree.getChild(item), text))
            return found;
    }
    return nullptr;
}

bool CSelectionWnd::assignByText(const CString& itemText, int value)
{
    ui::TreeItem item = findByText(m_tree.getRoot(), ui::toUtf8(itemText));
    if (!item)
        return false;
    assignLeaf(item, value);
    return true;
}

bool CSelectionWnd::onNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return ui::Panel::onNotify(n);
    switch (n.id) {
    case kAssignOneId:
        assign(1);
        return true;
    case kAssignZeroId:
        assign(0);
        return true;
    case kRemoveId:
        remove();
        return true;
    default:
        return ui::Panel::onNotify(n);
    }
}
