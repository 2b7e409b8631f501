#include "app/printing/CPage.h"

#include <algorithm>

#include "app/printing/CPrintTable.h"
#include "ui/Text.h"

namespace printing {
namespace {

CString formatted(const CString& format, CPage::Args args)
{
    // A text without arguments is printed as it stands: a "%" in it is text.
    if (args.size() == 0)
        return format;
    CString out;
    if (!textFormat::format(out, format, args))
        return format;
    return out;
}

} // namespace

CPage::CPage(int x, int y, int cx, int cy, ui::Painter* painter, int mappingMode, int dpiX, int dpiY)
{
    m_device.painter = painter;
    m_device.mappingMode = mappingMode == 8 ? 8 : 1;
    m_device.viewport = ui::Rect::fromSize(x, y, cx, cy);
    m_device.dpiX = dpiX > 0 ? dpiX : 96;
    m_device.dpiY = dpiY > 0 ? dpiY : 96;
    m_state.device = &m_device;
    if (m_device.mappingMode == 8) {
        m_state.left = 0;
        m_state.top = 0;
        m_state.right = 1000;
        m_state.bottom = 1000;
        m_state.pageWidthUnits = 1000;
        m_state.pageHeightUnits = 1000;
    } else {
        m_state.left = x;
        m_state.top = y;
        m_state.right = cx;
        m_state.bottom = cy;
        m_state.pageWidthUnits = cx;
        m_state.pageHeightUnits = cy;
    }
    m_widthInches = static_cast<double>(cx) / m_device.dpiX;
    m_heightInches = static_cast<double>(cy) / m_device.dpiY;
}

CPage::~CPage() = default;

double CPage::setLineSpacing(double factor)
{
    const double old = m_lineSpacing;
    if (factor > 0.0)
        m_lineSpacing = factor;
    return old;
}

CString CPage::setFontName(const char* name)
{
    const CString old = ui::toCp1252(m_state.fontName);
    if (name)
        m_state.fontName = ui::toUtf8(name);
    return old;
}

int CPage::setPointSize(int points)
{
    const int old = m_state.pointSize;
    m_state.pointSize = points;
    return old;
}

int CPage::setLimit(int& edge, int pageExtent, int units)
{
    const int old = edge;
    if (units > 0)
        edge = units;
    else if (units == -1)
        edge = pageExtent;
    return old;
}

double CPage::setLimit(int& edge, int pageExtent, double inches, Axis axis)
{
    const double old = toInches(edge, axis);
    setLimit(edge, pageExtent, inches == -1.0 ? -1 : (inches > 0.0 ? std::max(1, toUnits(inches, axis)) : 0));
    return old;
}

int CPage::setRightLimit(int units) { return setLimit(m_state.right, m_state.pageWidthUnits, units); }
double CPage::setRightLimit(double inches)
{
    return setLimit(m_state.right, m_state.pageWidthUnits, inches, Horizontal);
}
int CPage::setBottomLimit(int units) { return setLimit(m_state.bottom, m_state.pageHeightUnits, units); }
double CPage::setBottomLimit(double inches)
{
    return setLimit(m_state.bottom, m_state.pageHeightUnits, inches, Vertical);
}

void CPage::setRect(int top, int left, int bottom, int right)
{
    m_state.top = top;
    m_state.left = left;
    m_state.bottom = bottom;
    m_state.right = right;
}

double CPage::getNextColumn(bool inInches, bool addCharGap) const
{
    int v = m_rememberedRight;
    if (addCharGap) {
        const ui::Rect gap = m_device.toUnits(
            {m_device.viewport.left, 0, m_device.viewport.left + m_state.widestChar, 0});
        v += m_device.mappingMode == 8 ? gap.right : m_state.widestChar;
    }
    return inInches ? toInches(v, Horizontal) : v;
}

void CPage::saveState() { m_saved.push_back(m_state); }

void CPage::restoreState()
{
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

int CPage::toUnits(double inches, Axis axis) const
{
    if (inches <= 0.0)
        return 0;
    if (m_device.mappingMode != 8)
        return static_cast<int>((axis == Vertical ? m_device.dpiY : m_device.dpiX) * inches);
    const double pageInches = axis == Vertical ? m_heightInches : m_widthInches;
    const int units = axis == Vertical ? m_state.pageHeightUnits : m_state.pageWidthUnits;
    return pageInches <= 0.0 ? 0 : static_cast<int>(inches / (pageInches / units));
}

double CPage::toInches(int units, Axis axis) const
{
    if (units <= 0)
        return 0.0;
    if (m_device.mappingMode != 8)
        return static_cast<double>(units) / (axis == Vertical ? m_device.dpiY : m_device.dpiX);
    const double pageInches = axis == Vertical ? m_heightInches : m_widthInches;
    const int pageUnits = axis == Vertical ? m_state.pageHeightUnits : m_state.pageWidthUnits;
    return pageInches / pageUnits * units;
}

int CPage::printText(const CString& text, int column, std::uint32_t flags, int pointSize)
{
    if (column > m_state.right || m_state.top > m_state.bottom)
        return m_state.top;
    m_state.text = ui::toUtf8(text);
    if (pointSize > 0)
        m_state.pointSize = pointSize;
    if (flags != KeepCurrent)
        m_state.textFlags = flags;
    m_state.left = column == -1 ? m_rememberedRight : column;
    m_printer.printText(m_state, m_lineSpacing);
    m_rememberedRight = m_state.lastRight;
    return m_state.lastRect.bottom;
}

int CPage::spacedRow(int row) const
{
    if (m_lineSpacing <= 1.0)
        return row;
    return row + static_cast<int>((m_lineSpacing - 1.0) * toUnits(m_state.pointSize / 72.0, Vertical));
}

int CPage::print(int row, int column, std::uint32_t flags, int size, const CString& format, Args args)
{
    m_state.top = row;
    return spacedRow(printText(formatted(format, args), column, flags, size));
}

double CPage::print(double row, double column, std::uint32_t flags, int size, const CString& format, Args args)
{
    const int col = column < 0.0 ? -1 : toUnits(column, Horizontal);
    return toInches(print(toUnits(row, Vertical), col, flags, size, format, args), Vertical);
}

int CPage::print(CPrintRegion* region, int row, int column, std::uint32_t flags, int size, const CString& format,
                 Args args)
{
    if (!region)
        return row;
    saveState();
    m_state.top = row + region->nextRow;
    m_state.right = region->right;
    m_state.bottom = region->bottom;
    const int col = column == -1 ? -1 : column + region->innerLeft;
    const int next = spacedRow(printText(formatted(format, args), col, flags, size));
    restoreState();
    return next - region->nextRow;
}

double CPage::print(CPrintRegion* region, double row, double column, std::uint32_t flags, int size,
                    const CString& format, Args args)
{
    const int col = column < 0.0 ? -1 : toUnits(column, Horizontal);
    return toInches(print(region, toUnits(row, Vertical), col, flags, size, format, args), Vertical);
}

int CPage::printFromCallback(int row, int column, std::uint32_t flags, int size, void* userDatum)
{
    if (!m_callback)
        return 0;
    m_state.top = row;
    return spacedRow(printText(m_callback(userDatum), column, flags, size));
}

double CPage::printFromCallback(double row, double column, std::uint32_t flags, int size, void* userDatum)
{
    if (!m_callback)
        return 0.0;
    const int col = column < 0.0 ? -1 : toUnits(column, Horizontal);
    return toInches(printFromCallback(toUnits(row, Vertical), col, flags, size, userDatum), Vertical);
}

void CPage::textInRect(std::uint32_t flags, int size, const CString& text)
{
    m_state.text = ui::toUtf8(text);
    if (size > 0)
        m_state.pointSize = size;
    if (flags != KeepCurrent)
        m_state.textFlags = flags;
    m_printer.printText(m_state, m_lineSpacing);
}

void CPage::printInRect(int top, int left, int bottom, int right, std::uint32_t flags, int size, const CString& text)
{
    if (left > m_state.right || top > m_state.bottom)
        return;
    saveState();
    setRect(top, left, bottom, right);
    textInRect(flags, size, text);
    const int lastRight = m_state.lastRight;
    restoreState();
    m_rememberedRight = lastRight;
}

void CPage::printInRect(double top, double left, double bottom, double right, std::uint32_t flags, int size,
                        const CString& text)
{
    if (left > toInches(m_state.right, Horizontal) || top > toInches(m_state.bottom, Vertical))
        return;
    printInRect(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical),
                toUnits(right, Horizontal), flags, size, text);
}

void CPage::printInRect(CPrintRegion* region, int top, int left, int bottom, int right, std::uint32_t flags,
                        int size, const CString& text)
{
    if (!region)
        return;
    saveState();
    m_state.top = std::min(top + region->nextRow, region->bottom);
    m_state.bottom = std::min(bottom + region->nextRow, region->bottom);
    m_state.left = std::min(left + region->innerLeft, region->right);
    m_state.right = std::min(right + region->innerLeft, region->right);
    textInRect(flags, size, text);
    restoreState();
}

void CPage::printRotated(int top, int left, int bottom, int right, std::uint32_t flags, int size,
                         const CString& text, int escapement)
{
    saveState();
    setRect(top, left, bottom, right);
    m_printer.escapement = escapement;
    textInRect(flags, size, text);
    m_printer.escapement = 0;
    restoreState();
}

void CPage::printRotated(double top, double left, double bottom, double right, std::uint32_t flags, int size,
                         const CString& text, int escapement)
{
    printRotated(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical),
                 toUnits(right, Horizontal), flags, size, text, escapement);
}

void CPage::drawLine(int top, int left, int bottom, int right, int penWidth, std::uint32_t lineStyle)
{
    saveState();
    if (lineStyle != KeepCurrent)
        m_state.lineStyle = lineStyle;
    setRect(top, left, bottom, right);
    m_printer.drawLine(m_state, penWidth);
    restoreState();
}

void CPage::drawLine(double top, double left, double bottom, double right, int penWidth, std::uint32_t lineStyle)
{
    drawLine(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical),
             toUnits(right, Horizontal), penWidth, lineStyle);
}

void CPage::drawLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                     std::uint32_t lineStyle)
{
    if (!region)
        return;
    drawLine(std::min(top + region->nextRow, region->bottom), std::min(left + region->innerLeft, region->right),
             std::min(bottom + region->nextRow, region->bottom), std::min(right + region->innerLeft, region->right),
             penWidth, lineStyle);
}

void CPage::drawBox(int top, int left, int bottom, int right, int penWidth, std::uint32_t fill,
                    std::uint32_t lineStyle)
{
    saveState();
    if (fill != KeepCurrent)
        m_state.fillFlags = fill;
    if (lineStyle != KeepCurrent)
        m_state.lineStyle = lineStyle;
    setRect(top, left, bottom, right);
    m_printer.drawBox(m_state, penWidth);
    restoreState();
}

void CPage::drawBox(double top, double left, double bottom, double right, int penWidth, std::uint32_t fill,
                    std::uint32_t lineStyle)
{
    drawBox(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical), toUnits(right, Horizontal),
            penWidth, fill, lineStyle);
}

void CPage::drawBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                    std::uint32_t fill, std::uint32_t lineStyle)
{
    if (!region)
        return;
    drawBox(std::min(top + region->nextRow, region->bottom), std::min(left + region->innerLeft, region->right),
            std::min(bottom + region->nextRow, region->bottom), std::min(right + region->innerLeft, region->right),
            penWidth, fill, lineStyle);
}

ui::Rect CPage::printCheckBox(const CString& caption, bool checked, int row, int column, int pointSize,
                              int placement, int penWidth, std::uint32_t fill, std::uint32_t textFlags)
{
    saveState();
    const int w = toUnits(pointSize / 72.0, Horizontal);
    const int h = toUnits(pointSize / 72.0, Vertical);
    int boxLeft = column;
    m_state.top = row;
    if (placement == 1) {
        printText(caption, column, textFlags, pointSize);
        boxLeft = static_cast<int>(getNextColumn(false, true));
    } else if (!caption.IsEmpty()) {
        printText(caption, column + 2 * w, textFlags, pointSize);
    }
    const ui::Rect box{boxLeft, row, boxLeft + w, row + h};
    drawBox(box.top, box.left, box.bottom, box.right, penWidth, 0, 0);
    if (checked) {
        if (fill != 0) {
            drawBox(box.top, box.left, box.bottom, box.right, penWidth, fill, 0);
        } else {
            drawLine(box.top, box.left, box.bottom, box.right, penWidth, 0);
            drawLine(box.bottom, box.left, box.top, box.right, penWidth, 0);
        }
    }
    restoreState();
    return box;
}

ui::Rect CPage::printCheckBox(const CString& caption, bool checked, double row, double column, int pointSize,
                              int placement, int penWidth, std::uint32_t fill, std::uint32_t textFlags)
{
    return printCheckBox(caption, checked, toUnits(row, Vertical), toUnits(column, Horizontal), pointSize, placement,
                         penWidth, fill, textFlags);
}

void CPage::printTable(PrintTableHeader& d)
{
    if (d.useInches) {
        d.top = toUnits(d.top, Vertical);
        d.bottom = toUnits(d.bottom, Vertical);
        d.left = toUnits(d.left, Horizontal);
        d.right = toUnits(d.right, Horizontal);
        for (PrintTableColumn& c : d.column)
            c.width = toUnits(c.width, Horizontal);
    }
    if (d.right > m_state.right)
        return;
    d.table = std::make_unique<CPrintTable>(*this, d);
    saveState();
    d.table->printFrame();
    if (d.useInches)
        d.bottom = toInches(static_cast<int>(d.bottom), Vertical);
    restoreState();
}

void CPage::printTableCell(PrintTableHeader& d, int row, int column, int size, std::uint32_t flags,
                           const CString& format, Args args)
{
    if (!d.table)
        return;
    const std::string text = ui::toUtf8(formatted(format, args));
    saveState();
    if (d.freeForm)
        d.table->printFreeCell(text, row, column, size, flags);
    else
        d.table->printCell(text, row, column, size, flags);
    const int lastRight = m_state.lastRight;
    restoreState();
    m_rememberedRight = lastRight;
}

CPrintRegion* CPage::createRegion(int top, int left, int bottom, int right)
{
    auto region = std::make_unique<CPrintRegion>();
    if (!region->init(this, top, left, right, bottom))
        return nullptr;
    m_regions.push_back(std::move(region));
    return m_regions.back().get();
}

CPrintRegion* CPage::createRegion(double top, double left, double bottom, double right)
{
    return createRegion(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical),
                        toUnits(right, Horizontal));
}

CPrintRegion* CPage::createSubRegion(CPrintRegion* parent, int top, int left, int bottom, int right)
{
    if (!parent)
        return nullptr;
    return createRegion(top + parent->nextRow, left + parent->innerLeft, std::min(parent->bottom, bottom + parent->top),
                        std::min(parent->right, right + parent->innerLeft));
}

void CPage::clipTo(double top, double left, double bottom, double right)
{
    m_device.painter->setClip(m_device.toDevice(
        {toUnits(left, Horizontal), toUnits(top, Vertical), toUnits(right, Horizontal), toUnits(bottom, Vertical)}));
}

void CPage::clearClip() { m_device.painter->clearClip(); }

int CPage::printBitmap(int top, int left, int bottom, int right, const std::string& path)
{
    saveState();
    setRect(top, left, bottom, right);
    m_state.text = path;
    const int result = m_printer.printBitmap(m_state);
    restoreState();
    return result;
}

int CPage::printBitmap(double top, double left, double bottom, double right, const std::string& path)
{
    return printBitmap(toUnits(top, Vertical), toUnits(left, Horizontal), toUnits(bottom, Vertical),
                       toUnits(right, Horizontal), path);
}

} // namespace printing
