/*
 * Lets the user pick one of three tree layouts, with a preview picture, and whether the tree is
 * printed fully expanded. onInitDialog loads the choices from the shared CPageInfo into the
 * controls, a click on a layout only changes the picture, and onApply reads the controls and
 * stores the result in the CPageInfo.
 */
#include "app/printing/CTreeLayout.h"

#include <utility>
#include <vector>

#include "app/printing/PageTemplate.h"
#include "ui/Controls.h"
#include "ui/Text.h"

namespace printing {
namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kRadio = kChild | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
// The position in this array is the layout type stored in the settings, so reordering it would
// change the meaning of stored values.
constexpr int kRadios[] = {CTreeLayout::ID_WITH_GRAPHIC, CTreeLayout::ID_WITHOUT_GRAPHIC, CTreeLayout::ID_REPORT};

void registerTemplate()
{
    // WS_GROUP on the first radio button starts the group in which checking one clears the others.
    // The report button is disabled: a stored type of 2 can check it, but a click cannot.
    std::vector<ui::DialogItem> items = {
        {ui::ItemKind::Button, CTreeLayout::ID_WITH_GRAPHIC, "Tree with Grafic", 14, 14, 110, 10, kRadio | ui::WS_GROUP},
        {ui::ItemKind::Button, CTreeLayout::ID_WITHOUT_GRAPHIC, "Tree without Grafic", 14, 30, 110, 10, kRadio},
        {ui::ItemKind::Button, CTreeLayout::ID_REPORT, "Tree-Report", 14, 46, 110, 10, kRadio | ui::WS_DISABLED},
        {ui::ItemKind::Static, CTreeLayout::ID_PICTURE, "", 134, 14, 100, 80, kChild | ui::SS_SUNKEN},
        {ui::ItemKind::Button, CTreeLayout::ID_FULLY_EXPANDED, "Print fully expanded tree", 14, 110, 200, 10,
         kChild | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
    };
    registerPageTemplate(CTreeLayout::kTemplateId, "Print Layout", std::move(items));
}

} // namespace

CTreeLayout::CTreeLayout(CPageInfo* info) : ui::PropertyPage(kTemplateId), m_info(info)
{
    // The base class gets only the template's number, so the template itself is registered here,
    // before the page's window is created.
    registerTemplate();
}

int CTreeLayout::pictureOf(int type)
{
    return type == 1 ? 15665 : type == 2 ? 15667 : 15663;
}

void CTreeLayout::showPicture(int type)
{
    m_picture = pictureOf(type);
    const ui::Image image = ui::Image::fromResource(m_picture);
    // When the resource does not load, the control keeps the picture it had, though m_picture
    // already holds the new number.
    if (auto* picture = dynamic_cast<ui::Static*>(getItem(ID_PICTURE)); picture && !image.isEmpty())
        picture->setImage(image);
}

bool CTreeLayout::onInitDialog()
{
    layoutType = m_info->treeLayoutType;
    fullyExpanded = m_info->treeFullyExpanded;
    // A stored type outside 0 to 2 checks no button; onApply then finds none checked and writes
    // the same type back.
    for (int i = 0; i < 3; ++i)
        checkButton(kRadios[i], i == layoutType ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    checkButton(ID_FULLY_EXPANDED, fullyExpanded ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    showPicture(layoutType);
    setModified(true);
    return true;
}

bool CTreeLayout::onNotify(const ui::Notification& n)
{
    for (int i = 0; i < 3; ++i)
        if (n.id == kRadios[i] && n.code == ui::BN_CLICKED) {
            showPicture(i);
            return true;
        }
    return ui::PropertyPage::onNotify(n);
}

bool CTreeLayout::onApply()
{
    // A page without a window has no controls to read, so the settings stay as they are.
    if (!hasWindow())
        return true;
    for (int i = 0; i < 3; ++i)
        if (isButtonChecked(kRadios[i]) == ui::BST_CHECKED)
            layoutType = i;
    fullyExpanded = isButtonChecked(ID_FULLY_EXPANDED) == ui::BST_CHECKED ? 1 : 0;
    m_info->treeLayoutType = layoutType;
    m_info->treeFullyExpanded = fullyExpanded;
    return true;
}

} // namespace printing
