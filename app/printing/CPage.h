#pragma once
// One printed page: text, lines, boxes, check boxes, regions, tables and
// pictures placed in the page's units or in inches, over a state that each
// operation changes only for itself (text keeps its size and flags). Texts
// are formatted by our own substitution, never printf; the state stack
// grows as needed.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/printing/CPrinter.h"
#include "app/printing/CPrintRegion.h"
#include "app/printing/PrintTableHeader.h"
#include "base/TextFormat.h"
#include "platform/CString.h"

namespace printing {

using PrintTextCallback = std::function<CString(void* userDatum)>;

class CPage {
public:
    enum Axis { Horizontal, Vertical };
    using Args = std::initializer_list<textFormat::Arg>;

    // x, y, cx, cy in device pixels of the painter.
    CPage(int x, int y, int cx, int cy, ui::Painter* painter, int mappingMode, int dpiX, int dpiY);
    virtual ~CPage();

    // --- state
    void setTextCallback(PrintTextCallback callback) { m_callback = std::move(callback); }
    double setLineSpacing(double factor);
    CString setFontName(const char* name);
    int setPointSize(int points);
    int setRightLimit(int units);
    double setRightLimit(double inches);
    int setBottomLimit(int units);
    double setBottomLimit(double inches);
    double getNextColumn(bool inInches, bool addCharGap) const;
    void saveState();
    void restoreState();
    const PrintState& state() const { return m_state; }
    int savedStates() const { return static_cast<int>(m_saved.size()); }

    // --- conversions
    int toUnits(double inches, Axis axis) const;
    double toInches(int units, Axis axis) const;
    double pageWidthInches() const { return m_widthInches; }
    double pageHeightInches() const { return m_heightInches; }
    int mappingMode() const { return m_device.mappingMode; }
    ui::Painter* painter() const { return m_device.painter; }

    // --- text at a position: the next row back (a column of -1 goes on
    // after the previous text)
    int printText(const CString& text, int column, std::uint32_t flags, int pointSize);
    int print(int row, int column, std::uint32_t flags, int size, const CString& format, Args args = {});
    double print(double row, double column, std::uint32_t flags, int size, const CString& format, Args args = {});
    int print(CPrintRegion* region, int row, int column, std::uint32_t flags, int size, const CString& format,
              Args args = {});
    double print(CPrintRegion* region, double row, double column, std::uint32_t flags, int size,
                 const CString& format, Args args = {});
    int printFromCallback(int row, int column, std::uint32_t flags, int size, void* userDatum);
    double printFromCallback(double row, double column, std::uint32_t flags, int size, void* userDatum);

    // --- text in a rectangle
    void printInRect(int top, int left, int bottom, int right, std::uint32_t flags, int size, const CString& text);
    void printInRect(double top, double left, double bottom, double right, std::uint32_t flags, int size,
                     const CString& text);
    void printInRect(CPrintRegion* region, int top, int left, int bottom, int right, std::uint32_t flags, int size,
                     const CString& text);
    void printRotated(int top, int left, int bottom, int right, std::uint32_t flags, int size, const CString& text,
                      int escapement);
    void printRotated(double top, double left, double bottom, double right, std::uint32_t flags, int size,
                      const CString& text, int escapement);

    // --- lines, boxes and check boxes (0xFFFF keeps the current style)
    void drawLine(int top, int left, int bottom, int right, int penWidth, std::uint32_t lineStyle = KeepCurrent);
    void drawLine(double top, double left, double bottom, double right, int penWidth,
                  std::uint32_t lineStyle = KeepCurrent);
    void drawLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                  std::uint32_t lineStyle = KeepCurrent);
    void drawBox(int top, int left, int bottom, int right, int penWidth, std::uint32_t fill = KeepCurrent,
                 std::uint32_t lineStyle = KeepCurrent);
    void drawBox(double top, double left, double bottom, double right, int penWidth,
                 std::uint32_t fill = KeepCurrent, std::uint32_t lineStyle = KeepCurrent);
    void drawBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                 std::uint32_t fill = KeepCurrent, std::uint32_t lineStyle = KeepCurrent);
    // Answers the box's rectangle in units.
    ui::Rect printCheckBox(const CString& caption, bool checked, int row, int column, int pointSize, int placement,
                           int penWidth, std::uint32_t fill, std::uint32_t textFlags);
    ui::Rect printCheckBox(const CString& caption, bool checked, double row, double column, int pointSize,
                           int placement, int penWidth, std::uint32_t fill, std::uint32_t textFlags);

    // --- tables, regions, pictures
    void printTable(PrintTableHeader& table);
    void printTableCell(PrintTableHeader& table, int row, int column, int size, std::uint32_t flags,
                        const CString& format, Args args = {});
    CPrintRegion* createRegion(int top, int left, int bottom, int right);
    CPrintRegion* createRegion(double top, double left, double bottom, double right);
    CPrintRegion* createSubRegion(CPrintRegion* parent, int top, int left, int bottom, int right);
    int printBitmap(int top, int left, int bottom, int right, const std::string& path);
    int printBitmap(double top, double left, double bottom, double right, const std::string& path);

    // Nothing is drawn outside the rectangle (inches) until clearClip.
    void clipTo(double top, double left, double bottom, double right);
    void clearClip();

    // The printer engine's output, for the regions and tables of the page.
    PrintState& drawState() { return m_state; }
    CPrinter& printer() { return m_printer; }
    void rememberRight(int right) { m_rememberedRight = right; }

private:
    int setLimit(int& edge, int pageExtent, int units);
    double setLimit(int& edge, int pageExtent, double inches, Axis axis);
    void setRect(int top, int left, int bottom, int right);
    int spacedRow(int row) const;
    void textInRect(std::uint32_t flags, int size, const CString& text);

    PrintDevice m_device;
    PrintState m_state;
    CPrinter m_printer;
    std::vector<PrintState> m_saved;
    std::vector<std::unique_ptr<CPrintRegion>> m_regions;
    PrintTextCallback m_callback;
    double m_widthInches = 0.0, m_heightInches = 0.0;
    double m_lineSpacing = 1.0;
    int m_rememberedRight = 0;
};

} // namespace printing
