/*
 * Turns log lines into Windows-1252 plain text or an RTF document. Both exports let logParts cut
 * the lines to the selected range, then write the pieces in order. For RTF each piece becomes a
 * run in an RtfWriter, which gathers body and colours side by side. The colour table stands before
 * the body but is complete only after the last run, so finish() assembles the document at the end.
 */
#include <algorithm>
#include <cstdio>

#include "platform/Cp1252.h"
#include "ui/RichLog.h"

namespace ui {

namespace {

// Decodes one UTF-8 sequence at i (advanced past it); U+FFFD for a bad one.
char32_t nextCodePoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80)
        return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up just its
    // first byte.
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size())
        return 0xFFFD;
    // The mask drops the length bits: for E2 82 AC extra is 2, the lead byte gives 2, and the loop
    // builds 0x82, then 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char b = byte(i);
        // The offending byte is not consumed, so it is decoded afresh as the next character.
        if ((b & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

void appendEscaped(std::string& out, std::string_view utf8)
{
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp >= 0x20 && cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x20) {
            // control characters have no place in a log line
        } else {
            // A real question mark took the ASCII branch above, so a '?' here means the code page
            // lacks the character.
            const std::string narrow = cp1252::fromUtf8(utf8.substr(start, i - start));
            char buf[32];
            if (narrow.size() == 1 && narrow[0] != '?') {
                std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(narrow[0]));
            } else {
                // RTF takes N as a signed 16-bit number, so U+FFFD is written as -3. Code points
                // above 0xFFFF become a question mark.
                const long signedUnit = cp > 0xFFFF ? '?' : (cp > 0x7FFF ? static_cast<long>(cp) - 0x10000 : static_cast<long>(cp));
                std::snprintf(buf, sizeof buf, "\\u%ld?", signedUnit);
            }
            out += buf;
        }
    }
}

} // namespace

RtfWriter::RtfWriter(std::string_view fontFace, int pointSize)
    : m_font(fontFace), m_halfPoints(pointSize * 2)
{
}

int RtfWriter::colorIndex(Color color)
{
    // Numbers start at 1 because finish() writes an empty entry 0. Alpha is ignored, so colours
    // that differ just in it share an entry.
    for (size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].r == color.r && m_colors[i].g == color.g && m_colors[i].b == color.b)
            return static_cast<int>(i) + 1;
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
}

void RtfWriter::addRun(std::string_view utf8, Color color, bool bold)
{
    // The braces end colour and bold with the run; the space closes the control word and is not
    // text.
    m_body += "{\\cf" + std::to_string(colorIndex(color)) + (bold ? "\\b " : " ");
    appendEscaped(m_body, utf8);
    m_body += "}";
}

void RtfWriter::addRun(std::string_view utf8, Color color, Color background, bool bold)
{
    if (background.a == 0) {
        addRun(utf8, color, bold);
        return;
    }
    const std::string back = std::to_string(colorIndex(background));
    m_body += "{\\cf" + std::to_string(colorIndex(color)) + "\\chcbpat" + back + "\\cb" + back + (bold ? "\\b " : " ");
    appendEscaped(m_body, utf8);
    m_body += "}";
}

void RtfWriter::endParagraph()
{
    m_body += "\\par\r\n";
}

std::string RtfWriter::finish()
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern ";
    appendEscaped(out, m_font);
    out += ";}}\r\n{\\colortbl ;";
    for (const Color& c : m_colors)
        out += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" + std::to_string(c.b) + ";";
    out += "}\r\n\\f0\\fs" + std::to_string(m_halfPoints) + "\r\n";
    out += m_body;
    out += "}\r\n";
    return out;
}

namespace {

// Points into the caller's lines, which must outlive the part unchanged.
struct LogPart {
    const LogLine* line;
    std::string_view text;
    bool lineEnd;
};

// The part of each line that the range covers (every line without one).
std::vector<LogPart> logParts(const std::vector<LogLine>& lines, const LogRange* range)
{
    std::vector<LogPart> parts;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i);
        const std::string& text = lines[i].text;
        if (!range) {
            parts.push_back({&lines[i], std::string_view(text), true});
            continue;
        }
        if (n < range->firstLine || n > range->lastLine)
            continue;
        const size_t from =
            n == range->firstLine ? std::min<size_t>(static_cast<size_t>(std::max(range->firstCol, 0)), text.size()) : 0;
        size_t to = n == range->lastLine ? std::min<size_t>(static_cast<size_t>(std::max(range->lastCol, 0)), text.size())
                                         : text.size();
        // A range reversed within one line yields an empty part; without this, to - from would
        // wrap around.
        if (to < from)
            to = from;
        // From (0,2) to (1,3) over "abcdef" and "ghijkl" gives "cdef" with a line end and "ghi"
        // without.
        parts.push_back({&lines[i], std::string_view(text).substr(from, to - from), n != range->lastLine});
    }
    return parts;
}

} // namespace

std::string logPlainText(const std::vector<LogLine>& lines, const LogRange* range)
{
    std::string out;
    for (const LogPart& part : logParts(lines, range)) {
        out += cp1252::fromUtf8(part.text);
        if (part.lineEnd)
            out += "\r\n";
    }
    return out;
}

std::string logRtf(const std::vector<LogLine>& lines, const LogRange* range)
{
    RtfWriter writer;
    for (const LogPart& part : logParts(lines, range)) {
        writer.addRun(part.text, part.line->color, part.line->background, part.line->bold);
        if (part.lineEnd)
            writer.endParagraph();
    }
    return writer.finish();
}

} // namespace ui
