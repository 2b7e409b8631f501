#include "views/controls/ChainButton.h"

#include "ui/Dialog.h"
#include "views/controls/ButtonPictures.h"

bool ChainButton::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    showPicture();
    return true;
}

void ChainButton::setTicked(bool ticked)
{
    setCheck(ticked ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    showPicture();
}

bool ChainButton::onReflect(const ui::Notification& n)
{
    // The auto check box has toggled by the time the click is reported.
    if (n.code == ui::BN_CLICKED)
        showPicture();
    return false;
}

void ChainButton::showPicture()
{
    if (hasWindow())
        setImage(buttonPicture(isTicked() ? kJoinedPictureId : kBrokenPictureId));
}
