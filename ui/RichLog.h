#pragma once
// "RichEdit20A": the log of the trace window and similar. Lines are appended
// with a colour; the text is read-only for the user. Saving writes plain
// text or RTF (our own writer).
#include <string>
#include <string_view>
#include <vector>

#include "ui/Window.h"

namespace ui {

struct LogLine {
    std::string text; // UTF-8, without line end
    Color color;      // text colour
    bool bold = false;
    Color background{255, 255, 255, 0}; // alpha 0: the log's own
};

// A selection of the log: from (firstLine, firstCol) up to, not including,
// (lastLine, lastCol); columns are byte offsets into the UTF-8 line texts.
struct LogRange {
    int firstLine = 0;
    int firstCol = 0;
    int lastLine = 0;
    int lastCol = 0;
};

// The lines, or the part of them in the range, as plain text in the core's
// code page (CR LF line ends) or as RTF.
std::string logPlainText(const std::vector<LogLine>& lines, const LogRange* range = nullptr);
std::string logRtf(const std::vector<LogLine>& lines, const LogRange* range = nullptr);

class RichLog : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    void appendLine(std::string_view utf8, Color color = {}, bool bold = false);
    // Many lines in one edit of the widget, laid out and scrolled once: a
    // busy source cannot keep the window from painting. A line with a
    // background of its own is shaded whole.
    void appendLines(const std::vector<LogLine>& lines);
    void clear();
    // Keeps at most that many lines, dropping the oldest (0 = no limit).
    void setLineLimit(int lines);
    int getLineCount() const;
    const std::vector<LogLine>& lines() const { return m_lines; }
    // Follows the end while new lines arrive.
    void setAutoScroll(bool on);
    void setWordWrap(bool on);

    // The user's selection; false when nothing is selected.
    bool getSelection(LogRange& range) const;
    // The selected text (UTF-8, lines joined by CR LF); empty when none.
    std::string getSelectedText() const;
    // Selects the range, as a drag of the user would.
    void setSelection(const LogRange& range);

    // The whole log, or the part in the range, as plain text (CR LF line
    // ends) or as RTF, in the core's code page, for saving.
    std::string toPlainText(const LogRange* range = nullptr) const { return logPlainText(m_lines, range); }
    std::string toRtf(const LogRange* range = nullptr) const { return logRtf(m_lines, range); }

private:
    void keepWithinLimit();
    std::vector<LogLine> m_lines;
    int m_limit = 0;
};

// Our own RTF writer: one colour table, a font table, paragraphs of runs.
// Texts are UTF-8 in; characters of Windows-1252 are written as \'xx,
// others as \uN with '?' as fall-back.
class RtfWriter {
public:
    explicit RtfWriter(std::string_view fontFace = "Courier New", int pointSize = 9);
    void addRun(std::string_view utf8, Color color, bool bold = false);
    // A run on a background colour (\\cb and \\chcbpat of the colour table).
    void addRun(std::string_view utf8, Color color, Color background, bool bold);
    void endParagraph();
    std::string finish();

private:
    int colorIndex(Color color);
    std::string m_font;
    int m_halfPoints;
    std::vector<Color> m_colors;
    std::string m_body;
};

} // namespace ui
