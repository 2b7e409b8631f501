#pragma once
// Points, sizes, rectangles and colours in pixels, as the program's windows
// measure them (a rectangle's right and bottom lie outside it).
#include <cstdint>

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect fromSize(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Point topLeft() const { return {left, top}; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect inflate(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// RGB as the program stores it: red in the low byte (RGB(255,0,0) = 0xFF).
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static Color fromRgb(std::uint32_t colorref)
    {
        return {static_cast<std::uint8_t>(colorref & 0xFF), static_cast<std::uint8_t>((colorref >> 8) & 0xFF),
                static_cast<std::uint8_t>((colorref >> 16) & 0xFF), 255};
    }
    std::uint32_t toRgb() const { return r | (g << 8) | (static_cast<std::uint32_t>(b) << 16); }
    friend bool operator==(const Color&, const Color&) = default;
};

constexpr std::uint32_t RGB(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8)
        | (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

// The system colours the program paints with.
enum class SystemColor { ButtonFace, Window, WindowText, Highlight, HighlightText, GrayText, ButtonShadow };
Color systemColor(SystemColor which);

} // namespace ui
