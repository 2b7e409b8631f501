/*
 * Loads, edits and writes XML in a pugixml tree, converting between Windows-1252 outside and UTF-8
 * inside. A load checks size and encoding, parses, then lets checkAndDecode() enforce the accepted
 * shape and resolve references; with Damage::KeepBefore it keeps the intact start of a damaged
 * document and still returns the damage code. XmlNode is a bare pointer pair into the tree, so
 * loading again, clearing or removing a node leaves older handles dangling. Nodes from
 * createNode() stay outside the visible tree until appendChild() or insertBefore() moves them, and
 * saving leaves out those still waiting.
 */
#include "base/XMLHelper.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"

// Both ways of loading overwrite lastError, while clear() empties doc and leaves the text
// standing.
struct XmlDocument::Impl {
    pugi::xml_document doc;
    CString lastError;
};

namespace {

// Nodes made by createNode wait under this top-level element until they are
// put into the tree. No parsed name can look like it, and every walk over
// the document's children passes it by.
constexpr const char* kPendingName = "\x01pending";

// The parent test matters: only a direct child of the document can be the holder, so an element of
// the same name deeper down is not passed over.
bool isPendingHolder(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element && node.parent().type() == pugi::node_document &&
           std::string_view(node.name()) == kPendingName;
}

pugi::xml_node skipPending(pugi::xml_node node)
{
    while (node && isPendingHolder(node))
        node = node.next_sibling();
    return node;
}

std::string toUtf8(const CString& text)
{
    return cp1252::toUtf8(text.str());
}

CString fromUtf8(const char* text)
{
    return CString(cp1252::fromUtf8(text ? text : ""));
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// The offset of the first octet that is not, n when all are.
std::size_t invalidUtf8At(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end is reported at its first octet, so text kept up to the
        // returned offset ends on a whole character.
        if (n - i < static_cast<std::size_t>(len))
            return i;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest code point that needs each length, indexed by len. C0 80 decodes to 0,
        // which is below 0x80, so it is refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += static_cast<std::size_t>(len);
    }
    return n;
}

// Expects a code point already checked, at most 0x10FFFF and no surrogate, as decodeReferences()
// ensures. U+20AC takes the three-octet branch and gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The parser leaves references alone; they are resolved here, so that only
// the predefined entities and character references are ever accepted.
int decodeReferences(std::string_view raw, std::string& out, bool inAttribute)
{
    // out is emptied first, so it must not be the storage that raw views. The text is read in one
    // pass and results are not read again: an escaped ampersand followed by "lt;" stays those four
    // characters and does not become '<'.
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A bare '<' is not allowed in an attribute value; in a text the parser has already taken
        // it as markup.
        if (c == '<' && inAttribute)
            return XMLHelper::XML_E_MALFORMED;
        if (c != '&') {
            out += c;
            continue;
        }
        const std::size_t end = raw.find(';', i + 1);
        // Every '&' must begin a reference: no ';' after it, or nothing between the two, is an
        // error. This also guarantees that name[0] below exists.
        if (end == std::string_view::npos || end == i + 1)
            return XMLHelper::XML_E_MALFORMED;
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name[0] == '#') {
            // Only a lower-case x marks hexadecimal; with an X the digit loop meets a letter it
            // does not accept.
            const bool hex = name.size() > 1 && name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            // Eight digits fit into 32 bits in either base (at most FFFFFFFF), so cp cannot
            // overflow before the range check.
            if (digits.empty() || digits.size() > 8)
                return XMLHelper::XML_E_MALFORMED;
            std::uint32_t cp = 0;
            for (const char d : digits) {
                int v;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                else
                    return XMLHelper::XML_E_MALFORMED;
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
            }
            // A zero character would end the value early, since pugixml hands values out as
            // null-terminated strings.
            if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return XMLHelper::XML_E_MALFORMED;
            appendUtf8(out, cp);
        } else {
            return XMLHelper::XML_E_ENTITY;
        }
        i = end;
    }
    return XMLHelper::XML_OK;
}

// Resolves the references of every value and checks the shape: one root
// element, nothing but elements and texts, no deeper than the limit. On
// failure at is the node where it stopped (null when there is none).
int checkAndDecode(pugi::xml_document& doc, pugi::xml_node& at)
{
    int elements = 0;
    // The top level is judged first: a document type gets its own code, and anything but a single
    // element is malformed. The walk further down can then start at the root.
    for (pugi::xml_node top = doc.first_child(); top; top = top.next_sibling()) {
        at = top;
        if (top.type() == pugi::node_doctype)
            return XMLHelper::XML_E_DTD;
        if (top.type() != pugi::node_element || ++elements > 1)
            return XMLHelper::XML_E_MALFORMED;
    }
    at = pugi::xml_node();
    if (elements != 1)
        return XMLHelper::XML_E_MALFORMED;

    std::string decoded;
    // Views of the names in the tree. They stay valid while values are replaced, and are cleared
    // for each element because only repeats within one element are refused.
    std::unordered_set<std::string_view> names;
    pugi::xml_node node = doc.first_child();
    int depth = 1;
    while (node) {
        at = node;
        switch (node.type()) {
        case pugi::node_element:
            // The root has depth 1, so elements nested exactly kMaxDepth deep still pass. Texts
            // are not measured; their parent element was.
            if (depth > XMLHelper::kMaxDepth)
                return XMLHelper::XML_E_TOO_DEEP;
            names.clear();
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                // The parser lets a repeated attribute pass.
                if (!names.insert(a.name()).second)
                    return XMLHelper::XML_E_MALFORMED;
                if (const int r = decodeReferences(a.value(), decoded, true); r != XMLHelper::XML_OK)
                    return r;
                a.set_value(decoded.c_str(), decoded.size());
            }
            break;
        case pugi::node_pcdata:
            if (const int r = decodeReferences(node.value(), decoded, false); r != XMLHelper::XML_OK)
                return r;
            node.set_value(decoded.c_str(), decoded.size());
            break;
        // References have no meaning in a CDATA section, so its value stays as read.
        case pugi::node_cdata:
            break;
        case pugi::node_doctype:
            return XMLHelper::XML_E_DTD;
        default:
            return XMLHelper::XML_E_MALFORMED;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. Reaching the document means the walk is over,
        // and the null node ends both loops.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node.type() == pugi::node_document)
                node = pugi::xml_node();
        }
        if (node)
            node = node.next_sibling();
    }
    at = pugi::xml_node();
    return XMLHelper::XML_OK;
}

// Line (from 1) of the octet at the offset; 0 for no offset.
int lineAt(const void* bytes, std::size_t length, std::ptrdiff_t offset)
{
    if (offset < 0)
        return 0;
    const auto* text = static_cast<const char*>(bytes);
    const std::size_t end = static_cast<std::size_t>(offset) < length ? static_cast<std::size_t>(offset) : length;
    int line = 1;
    for (std::size_t i = 0; i < end; ++i)
        line += text[i] == '\n';
    return line;
}

// "source, line 3: reason", leaving out what is not known.
CString whereAndWhy(const CString& source, int line, const char* reason)
{
    std::string text = source.str();
    if (line > 0) {
        if (!text.empty())
            text += ", ";
        text += "line " + std::to_string(line);
    }
    if (!text.empty())
        text += ": ";
    return CString(text + reason);
}

const char* resultText(int code)
{
    switch (code) {
    case XMLHelper::XML_E_MALFORMED:
        return "not well-formed";
    case XMLHelper::XML_E_TOO_LARGE:
        return "document too large";
    case XMLHelper::XML_E_TOO_DEEP:
        return "elements nested too deeply";
    case XMLHelper::XML_E_DTD:
        return "document type declarations are not accepted";
    case XMLHelper::XML_E_ENTITY:
        return "reference to an undeclared entity";
    default:
        return "invalid argument";
    }
}

// ---- damaged documents

bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Octets from 0x80 on are parts of multi-octet UTF-8 characters and count as letters here.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

// The elements still open at the end of the text: the offsets of their
// names, outermost first, as the parser's nodes give them.
struct OpenElements {
    std::vector<std::ptrdiff_t> names;
    // The innermost one's start tag is not complete.
    bool inStartTag = false;
    // Where a comment, CDATA section, instruction or declaration starts that
    // the end cuts; -1 when none does.
    std::ptrdiff_t cutMarkup = -1;
};

// Scans the text again to learn which elements were still open at the error. The open names form a
// stack: for a root r with a closed child a and an open child b that holds an open c, it ends as
// the offsets of r, b and c.
OpenElements openElementsBefore(const char* s, std::size_t end)
{
    OpenElements open;
    std::size_t i = 0;
    const auto startsWith = [&](std::string_view what) {
        return end - i >= what.size() && std::string_view(s + i, what.size()) == what;
    };
    // Behind the terminator; false when it does not come before the end.
    const auto skipPast = [&](std::size_t from, std::string_view terminator) {
        const std::size_t at = std::string_view(s + from, end - from).find(terminator);
        if (at == std::string_view::npos)
            return false;
        i = from + at + terminator.size();
        return true;
    };
    while (i < end) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        bool complete = true;
        const std::size_t markup = i;
        // The order of the tests matters: comments and CDATA sections also begin with "<!", and a
        // '>' inside them must not end them.
        if (startsWith("<!--"))
            complete = skipPast(i + 4, "-->");
        else if (startsWith("<![CDATA["))
            complete = skipPast(i + 9, "]]>");
        else if (startsWith("<?"))
            complete = skipPast(i + 2, "?>");
        else if (startsWith("<!"))
            complete = skipPast(i + 2, ">");
        else if (startsWith("</")) {
            complete = skipPast(i + 2, ">");
            // The names are not compared, because the parser has itself matched the tags that lie
            // before the error.
            if (complete && !open.names.empty())
                open.names.pop_back();
        } else if (i + 1 < end && isNameStart(s[i + 1])) {
            std::size_t j = i + 1;
            char quote = 0;
            // A '>' inside a quoted value does not end the tag, hence the quote tracking.
            for (; j < end; ++j) {
                const char c = s[j];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // Pushed before the tag is known to be complete, so a start tag cut by the end still
            // counts as open; one that closes itself is popped again.
            open.names.push_back(static_cast<std::ptrdiff_t>(i + 1));
            if (j >= end) {
                open.inStartTag = true;
                break;
            }
            if (s[j - 1] == '/')
                open.names.pop_back();
            i = j + 1;
        } else {
            ++i;
        }
        if (!complete) {
            // A cut end tag is not recorded: its element simply stays on the stack as open.
            if (s[markup + 1] == '!' || s[markup + 1] == '?')
                open.cutMarkup = static_cast<std::ptrdiff_t>(markup);
            break;
        }
    }
    return open;
}

// After a failed parse: the root's child that stood open at the error goes,
// or the root itself when its start tag was not complete, or the cut
// comment or CDATA section the parser left in the root with what it had
// read of it. The parser stops at the error, so nothing follows them.
void dropOpenElements(pugi::xml_document& doc, const void* bytes, std::size_t length, std::ptrdiff_t offset)
{
    // An error at the end is reported on the last character, which the
    // parser has read.
    const std::size_t end =
        offset < 0 || static_cast<std::size_t>(offset) + 1 >= length ? length : static_cast<std::size_t>(offset);
    const OpenElements open = openElementsBefore(static_cast<const char*>(bytes), end);
    pugi::xml_node last = doc.last_child();
    // The scan and the tree must agree on the root: its name offset in the tree has to be the
    // first open one. Otherwise nothing is dropped.
    if (open.names.empty() || last.type() != pugi::node_element || last.offset_debug() != open.names[0])
        return;
    // Only the root is open, so the error lies directly in it. If its start tag was complete, its
    // finished children stay.
    if (open.names.size() == 1) {
        if (open.inStartTag)
            doc.remove_child(last);
        else if (pugi::xml_node cut = last.last_child();
                 open.cutMarkup >= 0 && cut && cut.type() != pugi::node_element && cut.offset_debug() >= open.cutMarkup)
            last.remove_child(cut);
        return;
    }
    // Dropping the root's open child takes the deeper open elements with it. If the last child
    // starts elsewhere, it is not the open one and stays.
    pugi::xml_node child = last.last_child();
    if (child.type() == pugi::node_element && child.offset_debug() == open.names[1])
        last.remove_child(child);
}

// Removes the root's child that holds the node, and every child after it;
// the whole document when the node is the root or outside it.
void cutFrom(pugi::xml_document& doc, pugi::xml_node node)
{
    // Climbs until the grandparent is the document, which makes child a direct child of the root.
    // From an element c inside b inside the root this stops at b.
    pugi::xml_node child = node;
    while (child.parent().parent() && child.parent().parent().type() != pugi::node_document)
        child = child.parent();
    if (!child || !child.parent() || child.parent().type() == pugi::node_document) {
        doc.reset();
        return;
    }
    pugi::xml_node root = child.parent();
    // Later siblings go too: checkAndDecode() stopped at the node, so their references are
    // unresolved and their shape is unchecked.
    while (child) {
        pugi::xml_node next = child.next_sibling();
        root.remove_child(child);
        child = next;
    }
}

void escapeInto(std::string& out, const char* text, bool inAttribute)
{
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            // XML forbids the terminator of a CDATA section in ordinary text; escaping each '>'
            // rules it out.
            out += "&gt;";
            break;
        case '"':
            // In texts too: then every '"' written delimits a value.
            out += "&quot;";
            break;
        case '\'':
            // saveToText() turns the delimiting quotes into apostrophes, so an apostrophe inside a
            // value must be a reference. In texts it can stay.
            out += inAttribute ? "&apos;" : "'";
            break;
        default:
            // Line ends and (in values) tabs would not read back as they are.
            if (static_cast<unsigned char>(c) < 0x20 && (inAttribute || c != '\t') && (inAttribute || c != '\n')) {
                char ref[8];
                std::snprintf(ref, sizeof ref, "&#%u;", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += ref;
            } else {
                out += c;
            }
        }
    }
}

void writeCData(std::string& out, std::string_view text)
{
    out += "<![CDATA[";
    for (std::size_t pos = 0;;) {
        // A section cannot contain its own terminator, so it is split after the two brackets: for
        // a]]>b the first section holds a]] and the second >b. After a reload getText() joins the
        // two again.
        const std::size_t end = text.find("]]>", pos);
        if (end == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, end + 2 - pos));
        out += "]]><![CDATA[";
        pos = end + 2;
    }
    out += "]]>";
}

void writeOpen(std::string& out, const pugi::xml_node& node)
{
    switch (node.type()) {
    case pugi::node_element:
        out += '<';
        out += node.name();
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            escapeInto(out, a.value(), true);
            out += '"';
        }
        // writeClose() makes the same test and must agree with this one: an element written in the
        // short form gets no end tag. An empty text child counts as content and gives a separate
        // start and end tag.
        out += skipPending(node.first_child()) ? ">" : "/>";
        break;
    case pugi::node_pcdata:
        escapeInto(out, node.value(), false);
        break;
    case pugi::node_cdata:
        writeCData(out, node.value());
        break;
    default:
        break;
    }
}

void writeClose(std::string& out, const pugi::xml_node& node)
{
    if (node.type() == pugi::node_element && skipPending(node.first_child())) {
        out += "</";
        out += node.name();
        out += '>';
    }
}

// Depth-first without recursion: a built document has no depth limit.
void writeDocument(std::string& out, const pugi::xml_document& doc)
{
    pugi::xml_node node = skipPending(doc.first_child());
    while (node) {
        writeOpen(out, node);
        if (pugi::xml_node child = skipPending(node.first_child())) {
            node = child;
            continue;
        }
        writeClose(out, node);
        // Going up writes the end tag of each parent left behind; the document itself has none and
        // ends the walk.
        while (node && !skipPending(node.next_sibling())) {
            node = node.parent();
            if (node.type() == pugi::node_document)
                node = pugi::xml_node();
            else
                writeClose(out, node);
        }
        if (node)
            node = skipPending(node.next_sibling());
    }
}

pugi::xml_node asNode(pugi::xml_node_struct* p)
{
    return pugi::xml_node(p);
}

bool isElementOrDocument(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element || node.type() == pugi::node_document;
}

void dropEmptyPendingHolder(pugi::xml_node node)
{
    // Once its last waiting node has been moved out, the holder goes, and the next createNode()
    // makes a new one.
    pugi::xml_node root = node.root();
    pugi::xml_node holder = root.child(kPendingName);
    if (holder && !holder.first_child())
        root.remove_child(holder);
}

} // namespace

// ---- XmlNode

int XmlNode::getNodeType() const
{
    if (!m_node)
        return 0;
    // An attribute handle carries its owner element in m_node too, so this test must come before
    // the switch on the node's type.
    if (m_attribute)
        return kAttribute;
    switch (asNode(m_node).type()) {
    case pugi::node_element:
        return kElement;
    case pugi::node_pcdata:
        return kText;
    case pugi::node_cdata:
        return kCData;
    case pugi::node_document:
        return kDocument;
    default:
        return 0;
    }
}

CString XmlNode::getNodeName() const
{
    if (m_attribute)
        return fromUtf8(pugi::xml_attribute(m_attribute).name());
    switch (getNodeType()) {
    case kElement:
        return fromUtf8(asNode(m_node).name());
    case kText:
        return "#text";
    case kCData:
        return "#cdata-section";
    case kDocument:
        return "#document";
    default:
        return CString();
    }
}

CString XmlNode::getNodeValue() const
{
    if (m_attribute)
        return fromUtf8(pugi::xml_attribute(m_attribute).value());
    // Elements and the document have no value of their own; getText() collects what lies below
    // them.
    const int type = getNodeType();
    if (type == kText || type == kCData)
        return fromUtf8(asNode(m_node).value());
    return CString();
}

bool XmlNode::setNodeValue(const CString& value) const
{
    const std::string utf8 = toUtf8(value);
    if (m_attribute)
        return pugi::xml_attribute(m_attribute).set_value(utf8.c_str(), utf8.size());
    const int type = getNodeType();
    if (type == kText || type == kCData)
        return asNode(m_node).set_value(utf8.c_str(), utf8.size());
    return false;
}

CString XmlNode::getText() const
{
    const int type = getNodeType();
    if (type == kAttribute || type == kText || type == kCData)
        return getNodeValue();
    if (type == 0)
        return CString();
    std::string text;
    const pugi::xml_node top = asNode(m_node);
    // Walks the subtree in document order and joins the texts: x, an element holding y, then z
    // gives xyz. The climb stops at top, so nothing beside it is read.
    for (pugi::xml_node n = top.first_child(); n && n != top;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += n.value();
        // Nodes that wait under the holder are no part of the text when top is the document.
        if (n.first_child() && !isPendingHolder(n)) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling())
            n = n.parent();
        if (n != top)
            n = n.next_sibling();
    }
    return CString(cp1252::fromUtf8(text));
}

bool XmlNode::setText(const CString& text, bool openAndClose) const
{
    const int type = getNodeType();
    if (type == kAttribute || type == kText || type == kCData)
        return setNodeValue(text);
    if (type != kElement)
        return false;
    pugi::xml_node element = asNode(m_node);
    // Child elements go as well as texts, and handles to them are no longer valid.
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
    // An empty text node makes the writer emit a separate start and end tag instead of the short
    // form; openAndClose asks for that.
    if (text.IsEmpty())
        return !openAndClose || element.append_child(pugi::node_pcdata);
    const std::string utf8 = toUtf8(text);
    return element.append_child(pugi::node_pcdata).set_value(utf8.c_str(), utf8.size());
}

XmlNode XmlNode::getFirstChild() const
{
    if (!m_node || m_attribute)
        return XmlNode();
    return XmlNode(skipPending(asNode(m_node).first_child()).internal_object());
}

XmlNode XmlNode::getNextSibling() const
{
    if (!m_node || m_attribute)
        return XmlNode();
    return XmlNode(skipPending(asNode(m_node).next_sibling()).internal_object());
}

XmlNode XmlNode::getParentNode() const
{
    if (!m_node || m_attribute)
        return XmlNode();
    pugi::xml_node parent = asNode(m_node).parent();
    // A node still waiting for its place reports no parent, as if it stood alone.
    return isPendingHolder(parent) ? XmlNode() : XmlNode(parent.internal_object());
}

std::vector<XmlNode> XmlNode::getChildNodes() const
{
    std::vector<XmlNode> children;
    for (XmlNode child = getFirstChild(); child; child = child.getNextSibling())
        children.push_back(child);
    return children;
}

int XmlNode::getAttributeCount() const
{
    if (getNodeType() != kElement)
        return 0;
    int n = 0;
    for (pugi::xml_attribute a = asNode(m_node).first_attribute(); a; a = a.next_attribute())
        ++n;
    return n;
}

XmlNode XmlNode::getAttributeAt(int index) const
{
    if (getNodeType() != kElement || index < 0)
        return XmlNode();
    pugi::xml_attribute a = asNode(m_node).first_attribute();
    for (int i = 0; a && i < index; ++i)
        a = a.next_attribute();
    // The second pointer is what marks a handle as an attribute, while the first keeps its owner.
    // An index past the last attribute gives a null node.
    return a ? XmlNode(m_node, a.internal_object()) : XmlNode();
}

XmlNode XmlNode::getAttributeNode(const CString& name) const
{
    if (getNodeType() != kElement)
        return XmlNode();
    pugi::xml_attribute a = asNode(m_node).attribute(toUtf8(name).c_str());
    return a ? XmlNode(m_node, a.internal_object()) : XmlNode();
}

bool XmlNode::hasAttribute(const CString& name) const
{
    return !getAttributeNode(name).isNull();
}

CString XmlNode::getAttribute(const CString& name) const
{
    // A missing attribute reads as an empty text, the same as an empty value; hasAttribute() tells
    // them apart.
    return getAttributeNode(name).getNodeValue();
}

bool XmlNode::appendChild(const XmlNode& child) const
{
    return insertBefore(child, XmlNode());
}

bool XmlNode::insertBefore(const XmlNode& child, const XmlNode& reference) const
{
    // A null reference is allowed and means append, but a reference to an attribute is refused.
    if (!m_node || m_attribute || !child.m_node || child.m_attribute || reference.m_attribute)
        return false;
    pugi::xml_node parent = asNode(m_node);
    pugi::xml_node moved = asNode(child.m_node);
    if (!isElementOrDocument(parent) || moved.type() == pugi::node_document || isPendingHolder(moved))
        return false;
    if (parent.type() == pugi::node_document && moved.type() != pugi::node_element)
        return false;
    if (parent.type() == pugi::node_document && skipPending(parent.first_child()) &&
        moved.parent() != parent)
        return false; // a second root element
    pugi::xml_node placed;
    if (reference.isNull()) {
        // pugixml moves the node without copying it, so handles to it stay valid. It returns a
        // null node for a move into the node's own subtree or from another document.
        placed = parent.append_move(moved);
    } else {
        pugi::xml_node before = asNode(reference.m_node);
        if (before.parent() != parent)
            return false;
        placed = parent.insert_move_before(moved, before);
    }
    if (!placed)
        return false;
    dropEmptyPendingHolder(parent);
    return true;
}

bool XmlNode::removeChild(const XmlNode& child) const
{
    if (!m_node || m_attribute || !child.m_node || child.m_attribute)
        return false;
    pugi::xml_node node = asNode(child.m_node);
    if (node.parent() != asNode(m_node) || isPendingHolder(node))
        return false;
    // This destroys the node and its subtree; to keep a node, move it with insertBefore() instead.
    return asNode(m_node).remove_child(node);
}

std::vector<XmlNode> XmlNode::selectNodes(const CString& path) const
{
    std::vector<XmlNode> result;
    if (!m_node || m_attribute)
        return result;
    try {
        const pugi::xpath_node_set set = asNode(m_node).select_nodes(toUtf8(path).c_str());
        for (const pugi::xpath_node& hit : set) {
            if (hit.attribute())
                result.push_back(XmlNode(hit.parent().internal_object(), hit.attribute().internal_object()));
            else if (hit.node() && !isPendingHolder(hit.node()))
                result.push_back(XmlNode(hit.node().internal_object()));
        }
    } catch (const pugi::xpath_exception&) {
        // A path that is no valid XPath expression gives an empty result, which looks the same as
        // no match.
        result.clear();
    }
    return result;
}

XmlNode XmlNode::selectSingleNode(const CString& path) const
{
    const std::vector<XmlNode> all = selectNodes(path);
    return all.empty() ? XmlNode() : all.front();
}

// ---- XmlDocument

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {}

XmlDocument::~XmlDocument() = default;

XmlNode XmlDocument::getDocumentNode() const
{
    return XmlNode(m_impl->doc.internal_object());
}

XmlNode XmlDocument::getDocumentElement() const
{
    for (pugi::xml_node n = skipPending(m_impl->doc.first_child()); n; n = skipPending(n.next_sibling()))
        if (n.type() == pugi::node_element)
            return XmlNode(n.internal_object());
    return XmlNode();
}

void XmlDocument::clear()
{
    // Frees the nodes, so every XmlNode taken from the document before is invalid afterwards.
    m_impl->doc.reset();
}

const CString& XmlDocument::getLastError() const
{
    // The reference is good while the document lives, but its text changes with the next load.
    return m_impl->lastError;
}

// ---- XMLHelper

XmlNode XMLHelper::createNode(XmlDocument& document, int nodeType, const CString& name)
{
    if (nodeType != XmlNode::kElement && nodeType != XmlNode::kText)
        return XmlNode();
    if (nodeType == XmlNode::kElement && name.IsEmpty())
        return XmlNode();
    pugi::xml_document& doc = document.m_impl->doc;
    // One holder serves all the waiting nodes of a document and is made when first needed.
    pugi::xml_node holder = doc.child(kPendingName);
    if (!holder)
        holder = doc.append_child(kPendingName);
    if (nodeType == XmlNode::kText)
        return XmlNode(holder.append_child(pugi::node_pcdata).internal_object());
    pugi::xml_node element = holder.append_child(toUtf8(name).c_str());
    return XmlNode(element.internal_object());
}

int XMLHelper::setAttribute(const XmlNode& element, const CString& name, const CString& value)
{
    if (element.getNodeType() != XmlNode::kElement || name.IsEmpty())
        return XML_E_INVALIDARG;
    pugi::xml_node node = asNode(element.m_node);
    const std::string utf8Name = toUtf8(name);
    // An existing attribute keeps its place and gets the new value; appending without looking
    // would create a repeat that checkAndDecode() refuses on a reload.
    pugi::xml_attribute a = node.attribute(utf8Name.c_str());
    if (!a)
        a = node.append_attribute(utf8Name.c_str());
    const std::string utf8 = toUtf8(value);
    return a && a.set_value(utf8.c_str(), utf8.size()) ? XML_OK : XML_E_INVALIDARG;
}

int XMLHelper::setIntAttribute(const XmlNode& element, const CString& name, std::int32_t value)
{
    return setAttribute(element, name, CString(std::to_string(value)));
}

int XMLHelper::loadFromBuffer(XmlDocument& document, const void* bytes, std::size_t length, const CString& source,
                              Damage damage)
{
    XmlDocument::Impl& impl = *document.m_impl;
    impl.doc.reset();
    impl.lastError.Empty();
    // A failed load leaves an empty document, with the reason in lastError.
    auto fail = [&](int code, std::ptrdiff_t offset, const char* detail) {
        impl.doc.reset();
        impl.lastError = whereAndWhy(source, lineAt(bytes, length, offset), detail);
        return code;
    };
    const bool keep = damage == Damage::KeepBefore;
    // The first damage that the kept part was cut at.
    int damageCode = XML_OK;
    std::ptrdiff_t damageAt = -1;
    const char* damageWhy = nullptr;
    auto noteDamage = [&](int code, std::ptrdiff_t offset, const char* detail) {
        // The first note wins. A document that is too large and also has a bad octet reports its
        // size, because that check runs first.
        if (damageCode == XML_OK) {
            damageCode = code;
            damageAt = offset;
            damageWhy = detail;
        }
    };
    // A null buffer of length 0 passes; it parses as an empty document, which checkAndDecode()
    // then calls malformed.
    if (!bytes && length > 0)
        return fail(XML_E_INVALIDARG, -1, resultText(XML_E_INVALIDARG));
    std::size_t usable = length;
    if (length > kMaxDocumentBytes) {
        if (!keep)
            return fail(XML_E_TOO_LARGE, -1, resultText(XML_E_TOO_LARGE));
        // The cut may split a character; the UTF-8 check that follows then shortens usable to the
        // last whole one.
        usable = kMaxDocumentBytes;
        noteDamage(XML_E_TOO_LARGE, -1, resultText(XML_E_TOO_LARGE));
    }
    if (const std::size_t bad = invalidUtf8At(static_cast<const unsigned char*>(bytes), usable); bad < usable) {
        if (!keep)
            return fail(XML_E_MALFORMED, static_cast<std::ptrdiff_t>(bad), "not UTF-8");
        usable = bad;
        noteDamage(XML_E_MALFORMED, static_cast<std::ptrdiff_t>(bad), "not UTF-8");
    }

    // References are resolved by checkAndDecode; the document type is kept
    // only to be refused, and text outside the root (which the fragment mode
    // keeps) likewise.
    const unsigned options = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol | pugi::parse_doctype |
                             pugi::parse_fragment;
    // load_buffer() works on a copy, so bytes is still intact when lineAt() counts lines in it.
    // The encoding is fixed, so pugixml does no guessing. Comments, instructions and white space
    // between tags produce no nodes, since their options are not given.
    const pugi::xml_parse_result parsed = impl.doc.load_buffer(bytes, usable, options, pugi::encoding_utf8);
    if (!parsed) {
        if (!keep)
            return fail(XML_E_MALFORMED, parsed.offset, parsed.description());
        noteDamage(XML_E_MALFORMED, parsed.offset, parsed.description());
        dropOpenElements(impl.doc, bytes, usable, parsed.offset);
    }
    if (keep) {
        // The first element is the root; what stands before it is damage,
        // and so is whatever follows it.
        for (pugi::xml_node top = impl.doc.first_child(); top; top = top.next_sibling())
            if (top.type() == pugi::node_doctype)
                return fail(XML_E_DTD, top.offset_debug(), resultText(XML_E_DTD));
        pugi::xml_node root = impl.doc.first_child();
        if (root && root.type() != pugi::node_element) {
            // Nothing is kept in this case. checkAndDecode() refuses the emptied document as well,
            // but the code and line noted here remain.
            noteDamage(XML_E_MALFORMED, root.offset_debug(), resultText(XML_E_MALFORMED));
            impl.doc.reset();
        } else if (root && root.next_sibling()) {
            noteDamage(XML_E_MALFORMED, root.next_sibling().offset_debug(), resultText(XML_E_MALFORMED));
            while (root.next_sibling())
                impl.doc.remove_child(root.next_sibling());
        }
    }
    pugi::xml_node at;
    if (const int r = checkAndDecode(impl.doc, at); r != XML_OK) {
        const std::ptrdiff_t offset = at ? at.offset_debug() : -1;
        // A document type or an undeclared entity rejects the whole document, even when the part
        // before the damage was to be kept.
        if (!keep || r == XML_E_DTD || r == XML_E_ENTITY)
            return fail(r, offset, resultText(r));
        noteDamage(r, offset, resultText(r));
        cutFrom(impl.doc, at);
    }
    if (damageCode != XML_OK) {
        // The kept part stays in the document although the code is not XML_OK, so a caller using
        // KeepBefore must look at the tree as well as at the result.
        impl.lastError = whereAndWhy(source, lineAt(bytes, length, damageAt), damageWhy);
        return damageCode;
    }
    return XML_OK;
}

int XMLHelper::loadFromFile(XmlDocument& document, const CString& path)
{
    std::string bytes;
    const std::string fsPath = platform::toFileSystemPath(path);
    const int error = platform::readWholeFile(fsPath, bytes, kMaxDocumentBytes);
    if (error != 0) {
        // loadFromBuffer() is not reached on this path, so the old content has to be dropped here.
        document.m_impl->doc.reset();
        document.m_impl->lastError = error == EFBIG ? whereAndWhy(path, 0, resultText(XML_E_TOO_LARGE))
            : error == ENOENT                       ? whereAndWhy(path, 0, "not found")
                                                    : platform::fromFileSystemPath(platform::describeReadFailure(fsPath, error));
        return error == EFBIG ? XML_E_TOO_LARGE : XML_E_FILE;
    }
    return loadFromBuffer(document, bytes.data(), bytes.size(), path);
}

int XMLHelper::saveToBuffer(const XmlDocument& document, ByteArray& bytes)
{
    std::string out;
    writeDocument(out, document.m_impl->doc);
    // No XML declaration is written; without one a reader takes UTF-8, which is what the tree
    // holds. An empty document gives just the line end.
    out += "\r\n";
    bytes.assign(out.begin(), out.end());
    return XML_OK;
}

int XMLHelper::saveToFile(const XmlDocument& document, const CString& path)
{
    ByteArray bytes;
    if (const int r = saveToBuffer(document, bytes); r != XML_OK)
        return r;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return platform::writeFileAtomically(path.str(), data, platform::kOwnerOnlyFileMode) == 0 ? XML_OK : XML_E_FILE;
}

int XMLHelper::loadFromText(XmlDocument& document, const CString& text, Damage damage)
{
    // loadFromBuffer() accepts UTF-8 only. With no source name, an error text starts with the line
    // or, when none is known, with the reason.
    const std::string utf8 = toUtf8(text);
    return loadFromBuffer(document, utf8.data(), utf8.size(), CString(), damage);
}

int XMLHelper::saveToText(const XmlDocument& document, CString& text)
{
    ByteArray bytes;
    if (const int r = saveToBuffer(document, bytes); r != XML_OK)
        return r;
    // Drops the line end that saveToBuffer() appends even to an empty document, so the two octets
    // are there to remove.
    std::string line(bytes.begin(), bytes.end() - 2);
    // Values carry their quotes as references, so every '"' is a delimiter.
    for (char& c : line)
        if (c == '"')
            c = '\'';
    text = CString(cp1252::fromUtf8(line));
    return XML_OK;
}
