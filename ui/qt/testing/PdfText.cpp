// Where the pages of a PDF file that the canvas wrote put their text: the
// objects of the file, each page's content stream inflated, and the
// stream's drawing operators run for their matrices only.
#include <QtCore/QByteArray>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ui/testing/UiTest.h"

namespace ui::test {
namespace {

// a b c d e f: a point (x, y) goes to (a x + c y + e, b x + d y + f).
using Matrix = std::array<double, 6>;
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

// The result applies m first and then n. Scaling by 2 and then moving by 10 takes x = 3 to 16;
// with the arguments swapped it would be 26.
Matrix times(const Matrix& m, const Matrix& n)
{
    return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

// The body of each object ("n 0 obj" to "endobj") by its number.
std::map<int, std::string> objectsOf(const std::string& file)
{
    std::map<int, std::string> objects;
    size_t at = file.find(" 0 obj");
    while (at != std::string::npos) {
        // The search hits the text behind the number, so the digits are collected backwards: from
        // "12 0 obj" start comes to stand on the "1".
        size_t start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(file[start - 1])))
            --start;
        // A hit with no digits before it, or with a number that does not begin its line, is not
        // taken as an object header.
        if (start == at || (start > 0 && file[start - 1] != '\n' && file[start - 1] != '\r')) {
            at = file.find(" 0 obj", at + 1);
            continue;
        }
        // The search goes on after the object: a stream's bytes are no object.
        const size_t end = file.find("endobj", at);
        if (end == std::string::npos)
            break;
        // " 0 obj" is six characters long, and the body starts behind it. When a number occurs
        // twice, the later object replaces the earlier.
        objects[std::atoi(file.c_str() + start)] = file.substr(at + 6, end - at - 6);
        at = file.find(" 0 obj", end);
    }
    return objects;
}

// The numbers of the "n 0 R" references after key in the object, in order.
std::vector<int> referencesAfter(const std::string& object, const std::string& key)
{
    std::vector<int> refs;
    const size_t at = object.find(key);
    if (at == std::string::npos)
        return refs;
    // Reads a single reference as well as an array: "/Kids [3 0 R 5 0 R]" gives 3 and 5, and
    // "/Contents 7 0 R /Next" gives 7. The list stops at the bracket, the next name or the end of
    // the dictionary.
    const size_t end = object.find_first_of("]/>", object.find_first_not_of(" \r\n[", at + key.size()));
    std::string list = object.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
    for (size_t r = list.find(" 0 R"); r != std::string::npos; r = list.find(" 0 R", r + 1)) {
        size_t s = r;
        while (s > 0 && std::isdigit(static_cast<unsigned char>(list[s - 1])))
            --s;
        refs.push_back(std::atoi(list.c_str() + s));
    }
    return refs;
}

std::string streamOf(const std::string& object)
{
    const size_t begin = object.find("stream");
    // Searched from the back, because the stream's own bytes may happen to contain the word.
    const size_t end = object.rfind("endstream");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    // The line end after the keyword, CR LF or LF, is not part of the data; left in, it would
    // spoil the inflating.
    size_t data = begin + 6;
    if (data < object.size() && object[data] == '\r')
        ++data;
    if (data < object.size() && object[data] == '\n')
        ++data;
    std::string bytes = object.substr(data, end - data);
    // The filter's name counts only in the dictionary before the stream. A match inside the data
    // says nothing about packing.
    if (object.find("/FlateDecode") == std::string::npos || object.find("/FlateDecode") > begin)
        return bytes;
    // The inflater takes the expected size first; it grows past a low one.
    QByteArray packed("\x00\x10\x00\x00", 4);
    packed.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Data that cannot be inflated gives an empty array, and the page then gets no glyphs from
    // this stream.
    const QByteArray plain = qUncompress(packed);
    return plain.toStdString();
}

// Runs the content of one page: run() gathers operands until an operator comes, and apply() uses
// them to move the matrices or to record a text position. The state lasts between calls of run(),
// so the several streams of a page act as one. The page is held by reference and must outlive the
// reader.
class ContentReader {
public:
    explicit ContentReader(PdfPage& page) : m_page(page) {}

    void run(const std::string& content)
    {
        size_t i = 0;
        while (i < content.size()) {
            const char c = content[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '%') {
                i = content.find('\n', i);
            } else if (c == '(') {
                i = skipString(content, i);
                // Strings and names hold a place as 0, so that the numbers keep their positions:
                // "/F1 12 Tf" leaves 0 and 12, and the size is the last.
                m_operands.push_back(0);
            } else if (c == '<' && i + 1 < content.size() && content[i + 1] != '<') {
                i = content.find('>', i) + 1;
                m_operands.push_back(0);
            } else if (c == '<' || c == '>' || c == '[' || c == ']') {
                ++i;
            } else if (c == '/') {
                i = tokenEnd(content, i + 1);
                m_operands.push_back(0);
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
                const size_t end = tokenEnd(content, i);
                m_operands.push_back(std::strtod(content.substr(i, end - i).c_str(), nullptr));
                i = end;
            } else {
                const size_t end = tokenEnd(content, i);
                apply(content.substr(i, end - i));
                // Operands belong to the operator that follows them; left in place, they would be
                // counted for the next one.
                m_operands.clear();
                i = end;
            }
            // A string or comment with no end gives npos, and the rest of the stream is given up.
            if (i == std::string::npos)
                break;
        }
    }

private:
    static bool delimiter(char c) { return std::isspace(static_cast<unsigned char>(c)) || std::string("()<>[]{}/%").find(c) != std::string::npos; }
    static size_t tokenEnd(const std::string& s, size_t i)
    {
        while (i < s.size() && !delimiter(s[i]))
            ++i;
        return i;
    }
    static size_t skipString(const std::string& s, size_t i)
    {
        // Parentheses may nest, and a backslash takes the next character out of the count. For
        // "(a(b)\)c)" the depth goes 1, 2, 1 and reaches 0 at the last character.
        int depth = 0;
        for (; i < s.size(); ++i) {
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '(')
                ++depth;
            else if (s[i] == ')' && --depth == 0)
                return i + 1;
        }
        return std::string::npos;
    }
    Matrix operandMatrix() const
    {
        Matrix m = kIdentity;
        // The last six operands count; with fewer, the identity stands in and the operator changes
        // no scale or position.
        if (m_operands.size() >= 6)
            for (size_t k = 0; k < 6; ++k)
                m[k] = m_operands[m_operands.size() - 6 + k];
        return m;
    }
    void apply(const std::string& op)
    {
        if (op == "q") {
            m_saved.push_back(m_ctm);
        } else if (op == "Q") {
            // A Q without its q leaves the matrix as it is.
            if (!m_saved.empty()) {
                m_ctm = m_saved.back();
                m_saved.pop_back();
            }
        } else if (op == "cm") {
            // The new matrix goes first, since it works in the coordinates that the current one
            // already maps to the page.
            m_ctm = times(operandMatrix(), m_ctm);
        } else if (op == "BT") {
            m_tm = m_tlm = kIdentity;
        } else if (op == "Tf" && !m_operands.empty()) {
            m_size = m_operands.back();
        } else if (op == "Tm") {
            m_tm = m_tlm = operandMatrix();
        } else if ((op == "Td" || op == "TD") && m_operands.size() >= 2) {
            // The offset is in the units of the line matrix: after a Tm that scales by 2, "5 0 Td"
            // moves the text by 10.
            m_tlm = times({1, 0, 0, 1, m_operands[m_operands.size() - 2], m_operands.back()}, m_tlm);
            m_tm = m_tlm;
        } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
            // Each show operator gives one entry, at the start of its text, however long the
            // string. The text matrix is not advanced by the widths shown.
            const Matrix at = times(m_tm, m_ctm);
            PdfGlyph glyph;
            glyph.x = at[4];
            // PDF measures y up from the bottom and the result counts down from the top: on a page
            // 842 high, y = 800 becomes 42.
            glyph.y = m_page.height - at[5];
            // The length of the transformed vertical unit is the scale, also under rotation. Font
            // size 1 with a matrix scaling by 12 gives 12.
            glyph.size = m_size * std::hypot(at[2], at[3]);
            m_page.glyphs.push_back(glyph);
        }
    }

    PdfPage& m_page;
    std::vector<double> m_operands;
    std::vector<Matrix> m_saved;
    Matrix m_ctm = kIdentity;
    Matrix m_tm = kIdentity;
    Matrix m_tlm = kIdentity;
    double m_size = 0;
};

} // namespace

std::vector<PdfPage> pdfTextPositions(const std::string& utf8Path)
{
    std::ifstream in(utf8Path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty, has no objects and gives no pages.
    const std::map<int, std::string> objects = objectsOf(file);
    std::vector<PdfPage> pages;
    for (const auto& [number, object] : objects) {
        if (object.find("/Type /Pages") == std::string::npos)
            continue;
        // The pages come in the order of the Kids list, which need not be that of their object
        // numbers. Numbers without an object are passed over.
        for (const int kid : referencesAfter(object, "/Kids")) {
            const auto found = objects.find(kid);
            if (found == objects.end())
                continue;
            const std::string& pageObject = found->second;
            PdfPage page;
            const size_t box = pageObject.find("/MediaBox [");
            double x0 = 0, y0 = 0;
            // The offset 11 is the length of the search text. The box is given as two corners, and
            // for one that starts at 0 0 the second corner is the width and height. It has to be
            // read before the reader runs, which needs the height to turn y over.
            if (box != std::string::npos)
                std::sscanf(pageObject.c_str() + box + 11, "%lf %lf %lf %lf", &x0, &y0, &page.width, &page.height);
            ContentReader reader(page);
            for (const int content : referencesAfter(pageObject, "/Contents"))
                if (const auto c = objects.find(content); c != objects.end())
                    reader.run(streamOf(c->second));
            pages.push_back(std::move(page));
        }
        // Only the first page list in order of object number is used.
        break;
    }
    return pages;
}

} // namespace ui::test
