/*
 * Lays out resizable dialogs, keeps the modeless ones in a register and paints picture
 * backgrounds. onInitDialog records the opening client size; from then on onSize works out the
 * change since the last layout and hands it to each size entry, so every change must be applied
 * exactly once. The manager takes a dialog over only after its window exists, and a cancelled
 * dialog is merely hidden, so findDialog can show it again.
 */
#include "views/dialogs/DialogBase.h"

#include "ui/Painter.h"
#include "views/dialogs/WindowTitle.h"

// DialogBase

DialogBase::DialogBase(UINT templateId, ui::Window* parent) : ui::Dialog(static_cast<int>(templateId), parent)
{
    m_icon = ui::Image::fromResource(static_cast<int>(templateId));
    if (m_icon.isEmpty())
        m_icon = ui::Image::standard(ui::Image::Standard::Question);
}

DialogBase::~DialogBase()
{
    // The window goes here, while the size grip and size entries still exist; the base destructor
    // runs only after they are gone.
    destroyWindow();
}

bool DialogBase::create()
{
    // Calling this again with a window present keeps that window.
    if (!hasWindow())
        createModeless();
    return hasWindow();
}

void DialogBase::addSizeInfo(int controlId, int horizontalMode, int verticalMode)
{
    // Only ids are stored, so entries may be added before the controls exist. Duplicates are not
    // caught: a control listed twice moves twice.
    m_sizeInfos.add(new WSM_Info(controlId, horizontalMode, verticalMode));
}

// With dx 20, a control from 100 to 180 becomes 120 to 200 in mode 1 and 100 to 200 when it
// stretches. A negative dx shrinks it, with no lower limit.
ui::Rect sizedByInfo(const ui::Rect& r, const WSM_Info& entry, int dx, int dy)
{
    ui::Rect moved;
    moved.left = r.left + (entry.getHorizontalMode() == 1 ? dx : 0);
    moved.top = r.top + (entry.getVerticalMode() == 1 ? dy : 0);
    moved.right = r.right + (entry.getHorizontalMode() != 0 ? dx : 0);
    moved.bottom = r.bottom + (entry.getVerticalMode() != 0 ? dy : 0);
    return moved;
}

void DialogBase::applySizeInfo(const WSM_Info& entry, int dx, int dy)
{
    ui::Window* control = getItem(entry.getControlId());
    if (!control)
        return;
    control->move(sizedByInfo(control->getRect(), entry, dx, dy));
    control->invalidate();
}

bool DialogBase::onInitDialog()
{
    ui::Dialog::onInitDialog();
    const ui::Rect client = getClientRect();
    m_initialWidth = client.width();
    m_initialHeight = client.height();
    m_layoutRect = client;
    // The window test keeps a second initialisation from adding another grip entry, which would
    // move the grip twice.
    if (hasStyle(ui::WS_THICKFRAME) && !m_sizeGrip.hasWindow()) {
        constexpr int kGrip = 13;
        m_sizeGrip.create(this, kSizeGripId,
                          ui::Rect::fromSize(client.right - kGrip, client.bottom - kGrip, kGrip, kGrip));
        addSizeInfo(kSizeGripId, 1, 1);
    }
    WindowTitle::setTitle(this, CString(), CString());
    setIcon(m_icon);
    return true;
}

void DialogBase::onSize(int type, int cx, int cy)
{
    ui::Dialog::onSize(type, cx, cy);
    int dx;
    int dy;
    // Example: laid out at 300, widened to 340, dx is 40. Minimising then gives -40, back to the
    // initial 300, and restoring to 340 gives 40 again. Measuring against a size of zero would
    // collapse stretched controls.
    if (cx != 0 && cy != 0) {
        dx = cx - m_layoutRect.width();
        dy = cy - m_layoutRect.height();
        m_layoutRect = getClientRect();
    } else {
        // Minimised: lay out for the initial size, the reference of the next
        // restore too.
        dx = m_initialWidth - m_layoutRect.width();
        dy = m_initialHeight - m_layoutRect.height();
        m_layoutRect = ui::Rect::fromSize(0, 0, m_initialWidth, m_initialHeight);
    }
    if (dx == 0 && dy == 0)
        return;
    setRedraw(false);
    for (int i = 0; i < m_sizeInfos.getCount(); ++i)
        applySizeInfo(*m_sizeInfos.getAt(i), dx, dy);
    // Nothing was painted while redraw was off, so the whole dialog has to be invalidated
    // afterwards.
    setRedraw(true);
    invalidate();
}

void DialogBase::onGetMinMaxInfo(ui::MinMaxInfo& info)
{
    info.minTrack = {m_initialWidth, m_initialHeight};
}

void DialogBase::onCancel()
{
    show(false);
}

// NonModalDialogManager

SingletonSlot<NonModalDialogManager> NonModalDialogManager::s_slot;

NonModalDialogManager* NonModalDialogManager::getInstance()
{
    return s_slot.getOrCreate([] { return new NonModalDialogManager; });
}

void NonModalDialogManager::deleteInstance()
{
    s_slot.destroy();
}

NonModalDialogManager::~NonModalDialogManager()
{
    // The dialogs are dropped here, while m_frameSubject still exists; it is declared after
    // m_dialogs and so would be destroyed before it.
    m_dialogs.removeAll();
}

DialogBase* NonModalDialogManager::addDialog(std::unique_ptr<DialogBase> dialog, bool show)
{
    if (!dialog || !dialog->create())
        return nullptr; // the dialog goes with the pointer that held it
    if (show)
        dialog->show(true);
    // Ownership is released only after create() succeeded. A second dialog with the same id is
    // accepted, but findDialog answers the first.
    DialogBase* registered = dialog.release();
    m_dialogs.add(registered);
    return registered;
}

DialogBase* NonModalDialogManager::findDialog(UINT templateId, bool show)
{
    for (int i = 0; i < m_dialogs.getCount(); ++i) {
        DialogBase* d = m_dialogs.getAt(i);
        // Both sides are cut to WORD, so on 16 bits 65541 would match the dialog with id 5.
        if (d->getDialogId() == static_cast<WORD>(templateId)) {
            if (show)
                d->show(true);
            return d;
        }
    }
    return nullptr;
}

bool NonModalDialogManager::containsDialog(UINT templateId, bool show)
{
    return findDialog(templateId, show) != nullptr;
}

void NonModalDialogManager::setActiveFrame(ui::Window* frame)
{
    // Set before the notification, so observers asking for the active frame get the new one.
    // Setting the same frame again notifies too.
    m_activeFrame = frame;
    notifyFrameObservers();
}

// CBDialog

CBDialog::CBDialog(UINT templateId, ui::Window* parent) : ui::Dialog(static_cast<int>(templateId), parent) {}

bool CBDialog::setBitmap(UINT bitmapResourceId)
{
    // The old picture is replaced even when loading fails; only the plain face colour is painted
    // then.
    m_background = ui::Image::fromResource(static_cast<int>(bitmapResourceId));
    invalidate();
    return m_background.isEmpty();
}

void CBDialog::setDrawMode(int mode)
{
    if (mode >= Tile && mode <= Stretch) {
        m_drawMode = mode;
        invalidate();
    }
}

bool CBDialog::onInitDialog()
{
    setPaintMode(ui::PaintMode::Replace);
    return ui::Dialog::onInitDialog();
}

void CBDialog::onPaint(ui::Painter& painter)
{
    const ui::Rect client = painter.bounds();
    painter.fillRect(client, ui::systemColor(ui::SystemColor::ButtonFace));
    if (m_background.isEmpty())
        return;
    const ui::Size size = m_background.size();
    // A size of zero would keep the tiling loops below from ever advancing.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    switch (m_drawMode) {
    case Tile:
        for (int y = 0; y < client.height(); y += size.cy)
            for (int x = 0; x < client.width(); x += size.cx)
                painter.drawImage(ui::Point{x, y}, m_background);
        break;
    case Centre: {
        // An 80 wide picture in a 200 wide area starts at 60; a larger one starts at 0 and loses
        // its right part.
        const int x = size.cx < client.width() ? (client.width() - size.cx) / 2 : 0;
        const int y = size.cy < client.height() ? (client.height() - size.cy) / 2 : 0;
        painter.drawImage(ui::Point{x, y}, m_background);
        break;
    }
    // Only Stretch gets here, since setDrawMode refuses other values; the picture fills the area
    // without keeping its proportions.
    default:
        painter.drawImage(client, m_background);
        break;
    }
}
