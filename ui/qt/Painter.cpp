/*
 * Draws shapes, text and pictures through a QPainter, and makes, loads, registers and saves the
 * pictures themselves. wrapPainter puts the drawing interface on a painter that its caller has
 * begun, such as a page canvas's, while paintOn begins one on an Image. A QPainter has a single
 * pen for outlines and text, so the text colour is kept apart and swapped in for each text call.
 * Copies of an Image share one picture until paintOn separates them. The register of images by
 * number is shared by the whole process and is read and written under one mutex.
 */
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/qdrawutil.h>

#include <map>
#include <mutex>

#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qcolor;
using detail::qrect;
using detail::qs;

namespace {

std::mutex& imagesMutex()
{
    // Made on first use and never destroyed, so code that runs while the process exits can still
    // lock it.
    static std::mutex* m = new std::mutex;
    return *m;
}

// The caller must hold imagesMutex() for as long as it uses the map or an iterator into it.
std::map<int, Image>& registeredImages()
{
    static auto* images = new std::map<int, Image>;
    return *images;
}

class QtPainter : public Painter {
public:
    QtPainter(QPainter& p, const QRect& bounds) : m_p(p), m_bounds(bounds)
    {
        // Text takes the colour of the painter's pen until setTextColor is called, so the painter
        // must be active by now.
        m_text = m_p.pen().color();
    }

    Rect bounds() const override { return detail::rect(m_bounds); }
    void setPen(Color c, int width) override
    {
        // A new pen is solid, so a style from setPenStyle is lost here and has to be set again
        // after each setPen. Width 0 is Qt's cosmetic pen, one device pixel wide whatever the
        // painter's scale.
        m_pen = QPen(qcolor(c), width);
        m_p.setPen(m_pen);
    }
    void setNoPen() override
    {
        m_pen = QPen(Qt::NoPen);
        m_p.setPen(m_pen);
    }
    void setBrush(Color c) override { m_p.setBrush(qcolor(c)); }
    void setNoBrush() override { m_p.setBrush(Qt::NoBrush); }
    void setFont(const Font& f) override { m_p.setFont(detail::qfont(f)); }
    void setTextColor(Color c) override { m_text = qcolor(c); }
    void fillRect(const Rect& r, Color c) override { m_p.fillRect(qrect(r), qcolor(c)); }
    // With a pen 1 wide, a rectangle 10 by 4 at the origin is drawn from 0.5 to 9.5 and from 0.5
    // to 3.5, so the outline covers exactly 0 to 10 and 0 to 4.
    void drawRect(const Rect& r) override
    {
        // The outline lies inside the rectangle, as the program drew it.
        m_p.drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.width() - 1.0, r.height() - 1.0));
    }
    void drawEllipse(const Rect& r) override { m_p.drawEllipse(qrect(r)); }
    void drawLine(Point a, Point b) override { m_p.drawLine(a.x, a.y, b.x, b.y); }
    void drawPolygon(const Point* points, int count) override
    {
        QPolygon poly;
        for (int i = 0; i < count; ++i)
            poly << QPoint(points[i].x, points[i].y);
        m_p.drawPolygon(poly);
    }
    // Turns the interface's alignment bits into Qt's. Right (0x2) wins over centre (0x1), and
    // bottom (0x8) over middle (0x4); with none of them the text goes to the top left. For
    // example, 0x25 is 0x20, 0x4 and 0x1: a single line, centred both ways.
    static int qtFlags(unsigned align)
    {
        int flags = 0;
        flags |= (align & 0x2) ? Qt::AlignRight : (align & 0x1) ? Qt::AlignHCenter : Qt::AlignLeft;
        flags |= (align & 0x8) ? Qt::AlignBottom : (align & 0x4) ? Qt::AlignVCenter : Qt::AlignTop;
        if (align & 0x10)
            flags |= Qt::TextWordWrap;
        if (align & 0x20)
            flags |= Qt::TextSingleLine;
        if (align & 0x40)
            flags |= Qt::TextDontClip;
        if (align & 0x80)
            flags |= Qt::TextExpandTabs;
        return flags;
    }
    void drawText(const Rect& r, std::string_view utf8, unsigned align) override
    {
        const int flags = qtFlags(align);
        // The pen is put back afterwards, so the next outline is not drawn in the text colour.
        // Text also shows after setNoPen, as it brings its own pen.
        const QPen keep = m_p.pen();
        m_p.setPen(m_text);
        m_p.drawText(qrect(r), flags, qs(utf8));
        m_p.setPen(keep);
    }
    void drawText(Point at, std::string_view utf8) override
    {
        const QPen keep = m_p.pen();
        m_p.setPen(m_text);
        // Qt places text by its baseline, while the point given here is the text's top left
        // corner. At y 20 with an ascent of 12, the baseline is 32.
        m_p.drawText(QPoint(at.x, at.y + m_p.fontMetrics().ascent()), qs(utf8));
        m_p.setPen(keep);
    }
    Size textExtent(std::string_view utf8) override { return detail::textSize(m_p.fontMetrics(), utf8); }
    // Measures with the same flags as drawText, so wrapping and alignment agree with what is
    // drawn. The result can be larger than the rectangle given.
    Rect textBounds(const Rect& r, std::string_view utf8, unsigned align) override
    {
        return detail::rect(m_p.boundingRect(qrect(r), qtFlags(align), qs(utf8)));
    }
    void drawRotatedText(Point at, std::string_view utf8, int tenths) override
    {
        const QPen keep = m_p.pen();
        // Keeps the move and the turn to this one text; restore brings the earlier transformation
        // back.
        m_p.save();
        m_p.translate(at.x, at.y);
        // The angle is in tenths of a degree, counterclockwise, whereas Qt turns clockwise: 900
        // becomes -90, and the text runs upwards from the point.
        m_p.rotate(-tenths / 10.0);
        m_p.setPen(m_text);
        m_p.drawText(QPoint(0, m_p.fontMetrics().ascent()), qs(utf8));
        m_p.restore();
        m_p.setPen(keep);
    }
    void setPenStyle(PenStyle style) override
    {
        // Indexed by the value of PenStyle, so the order here must follow its enumerators.
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
        // Giving the pen a style would bring back the outline that setNoPen took away.
        if (m_pen.style() == Qt::NoPen)
            return;
        m_pen.setStyle(styles[static_cast<int>(style)]);
        m_p.setPen(m_pen);
    }
    // Replaces the clip set before; the two are not intersected.
    void setClip(const Rect& r) override { m_p.setClipRect(qrect(r)); }
    void clearClip() override { m_p.setClipping(false); }
    void drawImage(Point at, const Image& image) override
    {
        m_p.drawImage(QPoint(at.x, at.y), detail::qimage(image));
    }
    void drawImage(const Rect& target, const Image& image) override
    {
        m_p.drawImage(qrect(target), detail::qimage(image));
    }
    void drawEdge(const Rect& r, bool sunken) override
    {
        const QPalette pal = QApplication::palette();
        qDrawShadePanel(&m_p, qrect(r), pal, sunken, 1);
    }
    void drawFocusRect(const Rect& r) override
    {
        QStyleOptionFocusRect opt;
        opt.rect = qrect(r);
        opt.palette = QApplication::palette();
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &m_p);
    }

private:
    // Not owned: the painter must outlive this object, and its owner begins and ends it.
    QPainter& m_p;
    QRect m_bounds;
    // The outline pen as last set here, kept so that setPenStyle can change the style without
    // losing colour and width.
    QPen m_pen;
    QColor m_text;
};

// Owns the QPainter on a picture and passes each call to a QtPainter on it. Painting ends when
// this object is destroyed, and the picture must live until then.
class ImagePainter : public Painter {
public:
    explicit ImagePainter(QImage& image) : m_painter(&image), m_inner(m_painter, image.rect())
    {
        // Shapes keep hard edges with no blended pixels; the smoothing of text is a separate hint.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    Rect bounds() const override { return m_inner.bounds(); }
    void setPen(Color c, int w) override { m_inner.setPen(c, w); }
    void setNoPen() override { m_inner.setNoPen(); }
    void setBrush(Color c) override { m_inner.setBrush(c); }
    void setNoBrush() override { m_inner.setNoBrush(); }
    void setFont(const Font& f) override { m_inner.setFont(f); }
    void setTextColor(Color c) override { m_inner.setTextColor(c); }
    void fillRect(const Rect& r, Color c) override { m_inner.fillRect(r, c); }
    void drawRect(const Rect& r) override { m_inner.drawRect(r); }
    void drawEllipse(const Rect& r) override { m_inner.drawEllipse(r); }
    void drawLine(Point a, Point b) override { m_inner.drawLine(a, b); }
    void drawPolygon(const Point* p, int n) override { m_inner.drawPolygon(p, n); }
    void drawText(const Rect& r, std::string_view t, unsigned a) override { m_inner.drawText(r, t, a); }
    void drawText(Point at, std::string_view t) override { m_inner.drawText(at, t); }
    Size textExtent(std::string_view t) override { return m_inner.textExtent(t); }
    Rect textBounds(const Rect& r, std::string_view t, unsigned a) override { return m_inner.textBounds(r, t, a); }
    void drawRotatedText(Point at, std::string_view t, int tenths) override { m_inner.drawRotatedText(at, t, tenths); }
    void setPenStyle(PenStyle style) override { m_inner.setPenStyle(style); }
    void setClip(const Rect& r) override { m_inner.setClip(r); }
    void clearClip() override { m_inner.clearClip(); }
    void drawImage(Point at, const Image& i) override { m_inner.drawImage(at, i); }
    void drawImage(const Rect& r, const Image& i) override { m_inner.drawImage(r, i); }
    void drawEdge(const Rect& r, bool s) override { m_inner.drawEdge(r, s); }
    void drawFocusRect(const Rect& r) override { m_inner.drawFocusRect(r); }

private:
    // Must stay declared before m_inner, whose constructor reads this painter's pen.
    QPainter m_painter;
    QtPainter m_inner;
};

} // namespace

Image::Image() = default;
Image::~Image() = default;
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;
Image::Image(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

Image Image::fromFile(const std::string& utf8Path)
{
    QImage q;
    if (!q.load(qs(utf8Path)))
        return {};
    return detail::image(q.convertToFormat(QImage::Format_ARGB32));
}

Image Image::fromResource(int id)
{
    std::lock_guard<std::mutex> lock(imagesMutex());
    auto it = registeredImages().find(id);
    // The copy is made while the lock is still held. It shares its picture with the register, so
    // paintOn gives it one of its own before drawing.
    return it == registeredImages().end() ? Image() : it->second;
}

Image Image::standard(Standard which)
{
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxQuestion;
    switch (which) {
    case Standard::Information:
        sp = QStyle::SP_MessageBoxInformation;
        break;
    case Standard::Warning:
        sp = QStyle::SP_MessageBoxWarning;
        break;
    case Standard::Error:
        sp = QStyle::SP_MessageBoxCritical;
        break;
    case Standard::Application:
        sp = QStyle::SP_DesktopIcon;
        break;
    case Standard::Question:
        break;
    }
    // The style and its pixmaps need a running application; without one the result is an empty
    // image.
    if (!QApplication::instance())
        return {};
    return detail::image(QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage());
}

Image Image::blank(int width, int height, Color fill)
{
    // Sides below 1 are raised to 1, because a QImage with a zero side is null: 0 by 5 becomes 1
    // by 5.
    QImage q(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    q.fill(qcolor(fill));
    return detail::image(q);
}

// Takes the colours row by row from the top: at width 3, the pixel x 2, y 1 is entry 5. A count
// that does not match the size gives an empty image; it is worked out in size_t so that large
// sides do not overflow an int.
Image Image::fromPixels(int width, int height, const std::vector<Color>& rows)
{
    if (width <= 0 || height <= 0 || rows.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return Image();
    QImage q(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Color& c = rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            line[x] = qRgba(c.r, c.g, c.b, c.a);
        }
    }
    return detail::image(q);
}

bool Image::isEmpty() const
{
    return !m_data || m_data->image.isNull();
}

Size Image::size() const
{
    return isEmpty() ? Size{} : Size{m_data->image.width(), m_data->image.height()};
}

Image Image::copy(const Rect& part) const
{
    if (isEmpty())
        return Image();
    // A part that runs past an edge is cut there, as QImage::copy would fill the rest with
    // transparent pixels. From a picture 10 wide, columns 8 to 13 give 2.
    const QImage cut = m_data->image.copy(detail::qrect(part) & m_data->image.rect());
    return cut.isNull() ? Image() : detail::image(cut);
}

Image Image::withMask(Color transparent) const
{
    if (isEmpty())
        return Image();
    // This format has the 32-bit pixels that the loop reads and the alpha that it clears. The
    // first scanLine call detaches the pixels, so this image keeps its own.
    QImage masked = m_data->image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(transparent.r, transparent.g, transparent.b);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        // Compares red, green and blue exactly and ignores alpha; a colour one step off stays.
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
                line[x] = 0;
    }
    return detail::image(masked);
}

Color Image::pixel(int x, int y) const
{
    // Outside the picture the answer is transparent black, which a real pixel can be too.
    if (isEmpty() || !m_data->image.valid(x, y))
        return {0, 0, 0, 0};
    return detail::color(m_data->image.pixelColor(x, y));
}

bool Image::save(const std::string& utf8Path) const
{
    // Written as PNG whatever the path's extension.
    return !isEmpty() && m_data->image.save(qs(utf8Path), "PNG");
}

void registerImage(int id, const Image& image)
{
    std::lock_guard<std::mutex> lock(imagesMutex());
    // Replaces an image already under this number; copies handed out earlier keep the old picture.
    registeredImages()[id] = image;
}

int registerImageFolder(const std::string& utf8Folder)
{
    QDir dir(qs(utf8Folder));
    int count = 0;
    for (const QFileInfo& f : dir.entryInfoList({"*.png"}, QDir::Files)) {
        bool ok = false;
        // The name without its last extension must be a whole number: 101.png is image 101, while
        // open.png and 101.big.png are passed over.
        const int id = f.completeBaseName().toInt(&ok);
        if (!ok)
            continue;
        Image image = Image::fromFile(detail::u8(f.absoluteFilePath()));
        if (!image.isEmpty()) {
            // Takes the mutex itself, so it must not be held here: std::mutex cannot be locked
            // twice by one thread.
            registerImage(id, image);
            ++count;
        }
    }
    return count;
}

// An image without data first becomes one transparent pixel. The count is 2 for an unshared image,
// itself and the local pointer; one more copy makes it 3, and the image gets its own pixels. The
// painter refers to those pixels without owning them, so the image must outlive it and not be
// assigned to meanwhile.
std::unique_ptr<Painter> paintOn(Image& image)
{
    if (!image.data())
        image = Image::blank(1, 1, {0, 0, 0, 0});
    // Drawing into a shared picture would change every copy.
    if (auto shared = image.data(); shared.use_count() > 2)
        image = detail::image(detail::qimage(image).copy());
    return std::make_unique<ImagePainter>(image.data()->image);
}

namespace detail {

// The bounds are just reported to the drawing code and set no clip. Drop the wrapper before the
// painter goes.
std::unique_ptr<Painter> wrapPainter(QPainter& painter, const QRect& bounds)
{
    return std::make_unique<QtPainter>(painter, bounds);
}

Size textSize(const QFontMetrics& metrics, std::string_view utf8)
{
    // The width is the advance, not the inked part, and the height is the font's, so empty text is
    // 0 wide but a full line high.
    return {metrics.horizontalAdvance(qs(utf8)), metrics.height()};
}

} // namespace detail

} // namespace ui
