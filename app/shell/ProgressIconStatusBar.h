#pragma once
// A small icon in one pane of the main window's status bar: two-state
// (the modem's line) or animated (each notification shows the next image).
#include <vector>

#include "base/AdvObserver.h"
#include "ui/Painter.h"

namespace ui {
class Frame;
}

// The main window when it has a status bar, else null.
ui::Frame* findMainStatusBar();

// The picture over a status-bar pane; its id is the pane's.
class CStatusStatic {
public:
    // Empties the pane's text and takes the pane; false without the pane.
    bool createInPane(ui::Frame* statusBar, int paneIndex);
    void setIcon(const ui::Image& image);
    // The pane moves with its bar; the picture is shown again.
    void repositionInPane();
    void destroy();
    bool exists() const { return m_bar != nullptr; }

private:
    ui::Frame* m_bar = nullptr;
    int m_pane = -1;
    ui::Image m_icon;
};

class ProgressIconStatusBar : public AdvObserver {
public:
    static constexpr int kImageWidth = 16;

    // The images are cut 16 pixels wide from the bitmap, white is clear.
    ProgressIconStatusBar(int bitmapId, int paneIndex);
    ~ProgressIconStatusBar() override;

    void setImage(int index);
    int getImage() const { return m_current; }
    int getImageCount() const { return static_cast<int>(m_images.size()); }
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

private:
    std::vector<ui::Image> m_images; // empty: no status bar
    CStatusStatic m_icon;
    int m_current = 0;
    AdvSubject* m_frameSubject = nullptr;
};
