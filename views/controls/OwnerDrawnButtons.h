#pragma once
// The program's small buttons: a picture out of a strip, a diagram symbol
// per state that a click advances, a caption at the bottom that turns red
// when marked, one fixed symbol, and a button with a validity frame.
#include <vector>

#include "ui/Controls.h"
#include "ui/Dialog.h"

// Shows one picture of a strip, chosen by index.
class MultiBitMapButton : public ui::Button {
public:
    // The strip is cut into pictures of the width; the transparent colour
    // is that of the strip's pictures (they carry their transparency).
    MultiBitMapButton(int bitmapId, int imageWidth, ui::Color transparent);
    ~MultiBitMapButton() override = default;

    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    // Kept only below the number of pictures; the button is redrawn anyway.
    void setImageIndex(int index);
    int getImageIndex() const { return m_imageIndex; }
    int getImageCount() const { return static_cast<int>(m_images.size()); }

    void onPaint(ui::Painter& painter) override;

private:
    std::vector<ui::Image> m_images;
    int m_imageIndex = 0;
};

// A symbol for each of up to three states; each click advances the state
// once, before the parent hears of the click.
class ThreeStateButton : public ui::Button {
public:
    ThreeStateButton();
    ~ThreeStateButton() override = default;

    // An owner-drawn child with the caption "1".
    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    void setState(int state, bool redraw);
    int getState() const { return m_state; }
    void setStateCount(int count) { m_stateCount = count; }
    // Types 0-6 choose the symbols; another type is stored and changes none.
    void setType(int type);
    int getType() const { return m_type; }
    void setBottomLead(int pixels) { m_bottomLead = pixels; }
    void setRightLead(int pixels) { m_rightLead = pixels; }
    // The picture number shown now (0-23).
    int shownImage() const;

    // The pictures all buttons share; the application drops them at exit.
    static void releaseSharedImages();
    static bool haveSharedImages();

    bool onReflect(const ui::Notification& n) override;
    void onPaint(ui::Painter& painter) override;

private:
    static void loadSharedBitmaps();

    int m_state = 0;
    int m_stateCount = 3;
    int m_type = 0;
    int m_bottomLead = 0;
    int m_rightLead = 0;
    ui::Rect m_buttonRect;
    int m_imageOf[6] = {0, 5, 0, 6, 7, 0};
};

// A caption aligned to the bottom, red while marked (mark 1); a mark of -1
// means the caption is not markable.
class VerticalButton : public ui::Button {
public:
    bool create(ui::Window* parent, int id, const ui::Rect& rect, std::string_view caption);
    void setMark(int mark, bool redraw);
    int getMark() const { return m_mark; }
    void onPaint(ui::Painter& painter) override;

private:
    int m_mark = -1;
};

// One fixed symbol unless hidden. The buttons share the symbol; it is
// dropped whenever one of them goes and made again at the next paint.
class BitMapButton : public ui::Button {
public:
    ~BitMapButton() override;
    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    void setHidden(bool hidden);
    bool isHidden() const { return m_hidden; }
    static bool haveSharedImage();
    void onPaint(ui::Painter& painter) override;

private:
    bool m_hidden = false;
};

// A normal button, or a check box, with a red frame while its input is
// invalid.
class StatusButton : public ui::Button {
public:
    bool create(ui::Window* parent, int id, const ui::Rect& rect, std::string_view caption, bool checkBox = false);
    // Takes over a button of a dialog template, push button or check box.
    bool subclass(ui::Dialog& dialog, int id);
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    virtual void setEnabled(bool enabled) { enable(enabled); }
    // How often the frame was drawn.
    int frameDraws() const { return m_frameDraws; }
    void onPaint(ui::Painter& painter) override;

private:
    bool m_valid = true;
    int m_frameDraws = 0;
};
