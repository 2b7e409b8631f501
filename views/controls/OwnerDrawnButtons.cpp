#include "views/controls/OwnerDrawnButtons.h"

#include <array>
#include <memory>

#include "views/controls/ButtonPictures.h"

namespace {

constexpr ui::Style kOwnerDrawn = ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_OWNERDRAW;

// The resource ids of the three-state pictures 0-23.
constexpr std::array<int, 24> kThreeStateIds = {
    25084, 25086, 25087, 25082, 25080, 25073, 25062, 25061, 25060, 25059, 25064, 25065,
    25067, 25069, 25071, 25077, 25078, 25083, 25089, 25091, 25108, 25111, 25116, 25114,
};

// Normal states 0-2, then disabled states 0-2, per type.
constexpr int kTypeImages[7][6] = {
    {0, 5, 0, 6, 7, 0},     {0, 1, 2, 6, 8, 9},     {3, 4, 0, 10, 11, 0},   {16, 17, 0, 18, 19, 0},
    {12, 13, 0, 14, 15, 0}, {20, 0, 0, 21, 0, 0},   {22, 0, 0, 23, 0, 0},
};

std::unique_ptr<std::vector<ui::Image>>& threeStateImages()
{
    static std::unique_ptr<std::vector<ui::Image>> images;
    return images;
}

std::unique_ptr<ui::Image>& cupImage()
{
    static std::unique_ptr<ui::Image> image;
    return image;
}

// A picture of the strip: the part at index x width.
ui::Image cut(const ui::Image& strip, int index, int width)
{
    ui::Image piece = ui::Image::blank(width, strip.size().cy, {0, 0, 0, 0});
    {
        auto p = ui::paintOn(piece);
        p->drawImage(ui::Point{-index * width, 0}, strip);
    }
    return piece;
}

} // namespace

// MultiBitMapButton

MultiBitMapButton::MultiBitMapButton(int bitmapId, int imageWidth, ui::Color)
{
    const ui::Image strip = buttonPicture(bitmapId);
    if (strip.isEmpty() || imageWidth <= 0)
        return;
    const int count = strip.size().cx / imageWidth;
    for (int i = 0; i < count; ++i)
        m_images.push_back(cut(strip, i, imageWidth));
}

bool MultiBitMapButton::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    return ui::Button::create(parent, id, rect, kOwnerDrawn);
}

void MultiBitMapButton::setImageIndex(int index)
{
    if (index >= 0 && index < getImageCount())
        m_imageIndex = index;
    updateNow();
}

void MultiBitMapButton::onPaint(ui::Painter& p)
{
    if (m_imageIndex < getImageCount())
        p.drawImage(ui::Point{0, 0}, m_images[static_cast<size_t>(m_imageIndex)]);
}

// ThreeStateButton

ThreeStateButton::ThreeStateButton() = default;

bool ThreeStateButton::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    return ui::Button::create(parent, id, rect, kOwnerDrawn, "1");
}

void ThreeStateButton::setState(int state, bool redraw)
{
    m_state = state;
    if (redraw)
        updateNow();
}

void ThreeStateButton::setType(int type)
{
    m_type = type;
    if (type < 0 || type > 6)
        return;
    for (int i = 0; i < 6; ++i)
        m_imageOf[i] = kTypeImages[type][i];
}

int ThreeStateButton::shownImage() const
{
    if (m_state < 0 || m_state > 2)
        return -1;
    return m_imageOf[(isEnabled() ? 0 : 3) + m_state];
}

void ThreeStateButton::loadSharedBitmaps()
{
    if (threeStateImages())
        return;
    auto images = std::make_unique<std::vector<ui::Image>>();
    for (int id : kThreeStateIds)
        images->push_back(buttonPicture(id));
    threeStateImages() = std::move(images);
}

void ThreeStateButton::releaseSharedImages()
{
    threeStateImages().reset();
}

bool ThreeStateButton::haveSharedImages()
{
    return threeStateImages() != nullptr;
}

bool ThreeStateButton::onReflect(const ui::Notification& n)
{
    // One step per click (not per paint while pressed); the parent reads
    // the new state when it hears of the click.
    if (n.code == ui::BN_CLICKED && m_stateCount > 0) {
        m_state = (m_state + 1) % m_stateCount;
        invalidate();
    }
    return false;
}

void ThreeStateButton::onPaint(ui::Painter& p)
{
    loadSharedBitmaps();
    if (m_buttonRect.isEmpty()) {
        m_buttonRect = p.bounds();
        m_buttonRect.bottom -= m_bottomLead;
        m_buttonRect.right -= m_rightLead;
    }
    p.fillRect(m_buttonRect, ui::systemColor(ui::SystemColor::ButtonFace));
    const int image = shownImage();
    if (image >= 0 && image < static_cast<int>(threeStateImages()->size()))
        p.drawImage(ui::Point{0, 0}, (*threeStateImages())[static_cast<size_t>(image)]);
    p.setPen({0, 0, 0});
    const ui::Rect& r = m_buttonRect;
    if (m_bottomLead > 0) {
        const int x = (r.left + r.right) / 2;
        p.drawLine(ui::Point{x, r.bottom}, ui::Point{x, r.bottom + m_bottomLead - 1});
    }
    if (m_rightLead > 0) {
        const int y = (r.top + r.bottom) / 2;
        p.drawLine(ui::Point{r.right, y}, ui::Point{r.right + m_rightLead - 1, y});
    }
    if (hasFocus())
        p.fillRect({r.left + 2, r.bottom - 2, r.right - 2, r.bottom}, ui::Color::fromRgb(ui::RGB(150, 0, 50)));
}

// VerticalButton

bool VerticalButton::create(ui::Window* parent, int id, const ui::Rect& rect, std::string_view caption)
{
    return ui::Button::create(parent, id, rect, kOwnerDrawn, caption);
}

void VerticalButton::setMark(int mark, bool redraw)
{
    m_mark = mark;
    if (redraw)
        updateNow();
}

void VerticalButton::onPaint(ui::Painter& p)
{
    const ui::Rect r = p.bounds();
    p.fillRect(r, ui::systemColor(ui::SystemColor::ButtonFace));
    p.setFont(getFont());
    p.setTextColor(m_mark == 1 ? ui::Color::fromRgb(ui::RGB(250, 0, 0))
                               : ui::systemColor(ui::SystemColor::WindowText));
    p.drawText(r, getText(), ui::TextAlign::SingleLine | ui::TextAlign::Bottom);
}

// BitMapButton

BitMapButton::~BitMapButton()
{
    cupImage().reset();
}

bool BitMapButton::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    return ui::Button::create(parent, id, rect, kOwnerDrawn);
}

void BitMapButton::setHidden(bool hidden)
{
    m_hidden = hidden;
    invalidate();
}

bool BitMapButton::haveSharedImage()
{
    return cupImage() != nullptr;
}

void BitMapButton::onPaint(ui::Painter& p)
{
    if (!cupImage())
        cupImage() = std::make_unique<ui::Image>(buttonPicture(25075));
    if (!m_hidden)
        p.drawImage(ui::Point{0, 0}, *cupImage());
}

// StatusButton

bool StatusButton::create(ui::Window* parent, int id, const ui::Rect& rect, std::string_view caption, bool checkBox)
{
    const ui::Style style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | (checkBox ? ui::BS_AUTOCHECKBOX : 0);
    if (!ui::Button::create(parent, id, rect, style, caption))
        return false;
    setPaintMode(ui::PaintMode::After);
    return true;
}

bool StatusButton::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    setPaintMode(ui::PaintMode::After);
    return true;
}

void StatusButton::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    updateNow();
}

void StatusButton::onPaint(ui::Painter& p)
{
    // The button's own picture is the valid state; an invalid one gets the
    // red frame along its edge.
    if (m_valid)
        return;
    ++m_frameDraws;
    const ui::Rect r = p.bounds();
    const ui::Color red = ui::Color::fromRgb(ui::RGB(255, 0, 0));
    p.setNoBrush();
    p.setPen(red);
    p.drawRect(r);
    p.drawRect(r.inflate(-1));
}
