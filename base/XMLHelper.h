#pragma once
// A small XML document object model for the tariff (TOU) texts and the other
// XML the program reads and writes, with the static helpers that create
// nodes, set attributes and load and save documents.
//
// Texts cross this interface as narrow Windows-1252 strings; the document's
// bytes are UTF-8. Loading is strict and bounded: no DTD, no entity other
// than the five predefined ones and character references, at most
// kMaxDocumentBytes and kMaxDepth levels of elements, one root element, valid
// UTF-8. The writer gives one line without declaration or white space
// between the nodes, so that a text in that form reads and writes back
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

class XmlDocument;

// A handle to a node of an XmlDocument (element, text, attribute or the
// document itself); null when it refers to nothing. It stays valid while its
// document lives and the node is not removed. Handles are cheap to copy and
// compare equal when they refer to the same node.
class XmlNode {
public:
    // DOM node type numbers, as XMLHelper::createNode takes them.
    static constexpr int kElement = 1;
    static constexpr int kAttribute = 2;
    static constexpr int kText = 3;
    static constexpr int kCData = 4;
    static constexpr int kDocument = 9;

    XmlNode() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }
    // One of the types above; 0 for a null node.
    int getNodeType() const;
    // Tag or attribute name; "#text", "#cdata-section" or "#document" for
    // the other kinds.
    CString getNodeName() const;
    // Attribute value or the text of a text node; empty for the others.
    CString getNodeValue() const;
    // Attribute or text nodes only.
    bool setNodeValue(const CString& value) const;
    // The texts of the subtree joined in document order (an attribute: its
    // value).
    CString getText() const;
    // Element: its children are replaced by one text (none when empty;
    // with openAndClose an empty one, so that the element is written with
    // an open and a close tag). Attribute and text nodes: their value.
    bool setText(const CString& text, bool openAndClose = false) const;

    XmlNode getFirstChild() const;
    XmlNode getNextSibling() const;
    XmlNode getParentNode() const;
    std::vector<XmlNode> getChildNodes() const;

    // Attributes of an element, in document order.
    int getAttributeCount() const;
    XmlNode getAttributeAt(int index) const;
    XmlNode getAttributeNode(const CString& name) const;
    bool hasAttribute(const CString& name) const;
    // Empty when the attribute is missing.
    CString getAttribute(const CString& name) const;

    // Moves child (new from createNode, or a node of the same document that
    // is no ancestor of this one) to the end of this node's children.
    bool appendChild(const XmlNode& child) const;
    // As appendChild, but before reference; a null reference appends.
    bool insertBefore(const XmlNode& child, const XmlNode& reference) const;
    bool removeChild(const XmlNode& child) const;

    // XPath selection from this node; an invalid path selects nothing.
    // Attribute results come back as attribute nodes.
    std::vector<XmlNode> selectNodes(const CString& path) const;
    XmlNode selectSingleNode(const CString& path) const;

    friend bool operator==(const XmlNode& a, const XmlNode& b)
    {
        return a.m_node == b.m_node && a.m_attribute == b.m_attribute;
    }

private:
    friend class XMLHelper;
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node, pugi::xml_attribute_struct* attribute = nullptr)
        : m_node(node), m_attribute(attribute)
    {
    }

    pugi::xml_node_struct* m_node = nullptr;
    // Set: the node is this attribute of the element m_node.
    pugi::xml_attribute_struct* m_attribute = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    XmlNode getDocumentNode() const;
    // The root element, or null.
    XmlNode getDocumentElement() const;
    // Empties the document.
    void clear();
    // Why the last load failed (empty after a successful one).
    const CString& getLastError() const;

private:
    friend class XMLHelper;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class XMLHelper {
public:
    XMLHelper() = delete;

    // Result codes of the operations below; 0 is success.
    enum Result : int {
        XML_OK = 0,
        XML_E_INVALIDARG = 1, // null node, wrong node kind, unknown node type
        XML_E_MALFORMED = 2,  // not well-formed, or not UTF-8
        XML_E_TOO_LARGE = 3,
        XML_E_TOO_DEEP = 4,
        XML_E_DTD = 5,    // a document type declaration
        XML_E_ENTITY = 6, // a reference to an entity that is not predefined
        XML_E_FILE = 7,   // a file that cannot be written or read
    };
    static constexpr std::size_t kMaxDocumentBytes = 1u << 20;
    static constexpr int kMaxDepth = 64;

    // What a load makes of a damaged document (cut, not well formed, too
    // deep, too large or not UTF-8). Refuse empties it. KeepBefore keeps the
    // root element with the elements that were closed before the damage:
    // the element that holds the damage (or stood open there) goes, with
    // everything after it, and the load returns the damage's code with the
    // kept part in the document. A document type declaration or an entity
    // that is not predefined empties the document in either mode.
    enum class Damage { Refuse, KeepBefore };

    // A new node of the document, not yet in its tree: kElement with the
    // name, or kText (the name is ignored). Other types give a null node.
    static XmlNode createNode(XmlDocument& document, int nodeType, const CString& name);
    // Sets the attribute of an element; an existing one keeps its place.
    static int setAttribute(const XmlNode& element, const CString& name, const CString& value);
    // As setAttribute, the value in base 10.
    static int setIntAttribute(const XmlNode& element, const CString& name, std::int32_t value);

    // Replaces the document's content by the UTF-8 bytes; on failure the
    // document is empty and getLastError tells why and, where it can, in
    // which line: "line 3: Start-end tags mismatch", after the name of the
    // source when one is given ("/data/Languages.xml, line 3: ...").
    static int loadFromBuffer(XmlDocument& document, const void* bytes, std::size_t length,
                              const CString& source = CString(), Damage damage = Damage::Refuse);
    // loadFromBuffer over the bytes of the file, named by its path; a file
    // larger than kMaxDocumentBytes is not read beyond that. A file that
    // cannot be read gives XML_E_FILE.
    static int loadFromFile(XmlDocument& document, const CString& path);
    // The document as UTF-8 bytes in one line, attribute values in double
    // quotes, closed by CR LF.
    static int saveToBuffer(const XmlDocument& document, ByteArray& bytes);
    // saveToBuffer's bytes as the content of the file.
    static int saveToFile(const XmlDocument& document, const CString& path);

    // The tariff text form on the narrow side: loadFromText takes a
    // Windows-1252 text; saveToText gives the saved line without its CR LF
    // and with single-quoted attribute values, in Windows-1252.
    static int loadFromText(XmlDocument& document, const CString& text, Damage damage = Damage::Refuse);
    static int saveToText(const XmlDocument& document, CString& text);
};
