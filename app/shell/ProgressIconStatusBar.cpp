/*
 * Cuts a bitmap strip into images and shows one of them in a status-bar pane, moving to the next
 * with each notification that does not come from the frame. An empty m_images marks the whole
 * object as idle, and the methods that change the picture test it first.
 */
#include "app/shell/ProgressIconStatusBar.h"

#include "base/AdvSubject.h"
#include "ui/Application.h"
#include "ui/Frame.h"

ui::Frame* findMainStatusBar()
{
    auto* frame = dynamic_cast<ui::Frame*>(ui::Application::mainWindow());
    return frame && frame->hasWindow() && frame->getPaneCount() > 0 ? frame : nullptr;
}

bool CStatusStatic::createInPane(ui::Frame* statusBar, int paneIndex)
{
    if (!statusBar || paneIndex < 0 || paneIndex >= statusBar->getPaneCount())
        return false;
    m_bar = statusBar;
    m_pane = paneIndex;
    m_bar->setPaneText(m_pane, "");
    return true;
}

void CStatusStatic::setIcon(const ui::Image& image)
{
    m_icon = image;
    if (m_bar)
        m_bar->setPaneImage(m_pane, image);
}

void CStatusStatic::repositionInPane()
{
    if (m_bar)
        m_bar->setPaneImage(m_pane, m_icon);
}

void CStatusStatic::destroy()
{
    // The window may have gone before the icon, so the pane is cleared only while it exists.
    if (m_bar && m_bar->hasWindow())
        m_bar->setPaneImage(m_pane, ui::Image());
    m_bar = nullptr;
}

ProgressIconStatusBar::ProgressIconStatusBar(int bitmapId, int paneIndex)
{
    ui::Frame* bar = findMainStatusBar();
    if (!bar)
        return;
    const ui::Image bitmap = ui::Image::fromResource(bitmapId).withMask({255, 255, 255});
    const ui::Size size = bitmap.size();
    // A strip 70 pixels wide gives four images, at 0, 16, 32 and 48; the last 6 pixels are
    // dropped.
    for (int x = 0; x + kImageWidth <= size.cx; x += kImageWidth)
        m_images.push_back(bitmap.copy(ui::Rect::fromSize(x, 0, kImageWidth, size.cy)));
    if (m_images.empty() || !m_icon.createInPane(bar, paneIndex)) {
        m_images.clear();
        return;
    }
    // With m_current at its initial 0, setImage(0) would see no change and show nothing.
    m_current = -1;
    setImage(0);
    if (auto* subject = dynamic_cast<AdvSubject*>(bar)) {
        m_frameSubject = subject;
        subject->attach(this);
    }
}

ProgressIconStatusBar::~ProgressIconStatusBar()
{
    m_icon.destroy();
}

void ProgressIconStatusBar::setImage(int index)
{
    if (m_images.empty())
        return;
    // An index out of range shows image 0 again, even when it is already on show.
    if (index < 0 || index >= getImageCount()) {
        index = 0;
    } else if (index == m_current) {
        return;
    }
    m_current = index;
    m_icon.setIcon(m_images[static_cast<size_t>(index)]);
}

void ProgressIconStatusBar::updateWithHint(AdvSubject* source, const Hint*)
{
    if (m_images.empty() || !findMainStatusBar())
        return;
    if (source == m_frameSubject) {
        m_icon.repositionInPane();
        return;
    }
    // Wraps round: with three images, 2 is followed by 0.
    setImage((m_current + 1) % getImageCount());
}
