#include "views/controls/MoveButton.h"

#include "ui/Dialog.h"
#include "views/controls/ButtonPictures.h"

bool MoveButton::subclass(ui::Dialog& dialog, int id, bool up)
{
    m_up = up;
    if (!dialog.subclassItem(id, *this))
        return false;
    setActive(isEnabled());
    return true;
}

void MoveButton::setActive(bool on)
{
    m_active = on;
    if (!hasWindow())
        return;
    enable(on);
    const int picture = m_up ? (on ? kUpPictureId : kUpDisabledPictureId) : (on ? kDownPictureId : kDownDisabledPictureId);
    setImage(buttonPicture(picture));
}
