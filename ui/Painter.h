#pragma once
// Drawing for owner-drawn controls and for printed pages. The layer hands a
// Painter to Window::onPaint and to PageCanvas; coordinates are the target's
// own (pixels of a control, logical units of a page).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

struct Font {
    // "MS Sans Serif" and "Arial" are drawn in Liberation Sans, "Courier New"
    // in Liberation Mono.
    std::string face = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Above 0: the character height in the target's units, in place of
    // pointSize (printed pages size their fonts by the device's resolution).
    int pixelSize = 0;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// A picture: loaded from a PNG file, made from a resource id, or
// drawn by the program. Copies share the picture; an empty one draws nothing.
class Image {
public:
    Image();
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);

    static Image fromFile(const std::string& utf8Path);
    // A picture registered for a resource id (see registerImage); empty when
    // there is none.
    static Image fromResource(int id);
    enum class Standard { Question, Information, Warning, Error, Application };
    static Image standard(Standard which);
    // A blank picture of that size to draw into with a Painter.
    static Image blank(int width, int height, Color fill);
    // Rows top first, width x height colours; empty when the sizes differ.
    static Image fromPixels(int width, int height, const std::vector<Color>& rows);

    bool isEmpty() const;
    Size size() const;
    // The part inside the rectangle (clipped to the picture).
    Image copy(const Rect& part) const;
    // Pixels of this colour become transparent.
    Image withMask(Color transparent) const;
    // The colour of one pixel (transparent black outside the picture).
    Color pixel(int x, int y) const;
    bool save(const std::string& utf8Path) const;

    struct Data;
    std::shared_ptr<Data> data() const { return m_data; }
    explicit Image(std::shared_ptr<Data> data);

private:
    std::shared_ptr<Data> m_data;
};

// The program's pictures by resource id (icons, bitmaps, tool-bar images).
void registerImage(int id, const Image& image);
// Registers every "<id>.png" of the folder; answers how many.
int registerImageFolder(const std::string& utf8Folder);

enum class TextAlign : unsigned {
    Left = 0x0,
    Center = 0x1,
    Right = 0x2,
    Top = 0x0,
    VCenter = 0x4,
    Bottom = 0x8,
    SingleLine = 0x20,
    WordBreak = 0x10,
    // Text may run past the rectangle (otherwise it is cut at its edges).
    NoClip = 0x40,
    ExpandTabs = 0x80,
};
constexpr unsigned operator|(TextAlign a, TextAlign b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }
constexpr unsigned operator|(unsigned a, TextAlign b) { return a | static_cast<unsigned>(b); }

class Painter {
public:
    virtual ~Painter() = default;

    virtual Rect bounds() const = 0;
    virtual void setPen(Color color, int width = 1) = 0;
    virtual void setNoPen() = 0;
    virtual void setBrush(Color color) = 0;
    virtual void setNoBrush() = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setTextColor(Color color) = 0;

    virtual void fillRect(const Rect& rect, Color color) = 0;
    // Outline with the pen, inside with the brush.
    virtual void drawRect(const Rect& rect) = 0;
    virtual void drawEllipse(const Rect& rect) = 0;
    virtual void drawLine(Point from, Point to) = 0;
    virtual void drawPolygon(const Point* points, int count) = 0;
    virtual void drawText(const Rect& rect, std::string_view utf8, unsigned align) = 0;
    virtual void drawText(Point at, std::string_view utf8) = 0;
    virtual Size textExtent(std::string_view utf8) = 0;
    // The rectangle that drawText(rect, text, align) takes, nothing drawn.
    virtual Rect textBounds(const Rect& rect, std::string_view utf8, unsigned align) = 0;
    // The text's top-left at the point, turned counter-clockwise by tenths
    // of a degree about it.
    virtual void drawRotatedText(Point at, std::string_view utf8, int tenthsOfDegree) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    // Drawing stays inside the rectangle until clearClip.
    virtual void setClip(const Rect& rect) = 0;
    virtual void clearClip() = 0;
    virtual void drawImage(Point at, const Image& image) = 0;
    virtual void drawImage(const Rect& target, const Image& image) = 0;
    // A sunken or raised 3-D edge in the button colours.
    virtual void drawEdge(const Rect& rect, bool sunken) = 0;
    // The focus rectangle of the style.
    virtual void drawFocusRect(const Rect& rect) = 0;
};

// A Painter over an Image, for drawing pictures in code.
std::unique_ptr<Painter> paintOn(Image& image);

} // namespace ui
