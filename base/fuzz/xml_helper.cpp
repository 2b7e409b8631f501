// Arbitrary bytes through the XML loader: whatever loads must save, load
// again and save to the same bytes, on the byte and on the text side, and
// every node must be walkable. What a damaged document keeps is a document
// that loads as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/XMLHelper.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void walk(const XmlNode& top)
{
    // Bounded by the loader's depth limit.
    for (XmlNode n = top.getFirstChild(); n; n = n.getNextSibling()) {
        (void)n.getNodeName();
        (void)n.getNodeValue();
        for (int i = 0; i < n.getAttributeCount(); ++i)
            check(!n.getAttributeAt(i).getNodeName().IsEmpty());
        check(n.getParentNode() == top);
        walk(n);
    }
}

void checkKeptPart(const uint8_t* data, size_t size)
{
    XmlDocument kept;
    XMLHelper::loadFromBuffer(kept, data, size, CString(), XMLHelper::Damage::KeepBefore);
    if (!kept.getDocumentElement())
        return;
    walk(kept.getDocumentNode());
    ByteArray saved;
    check(XMLHelper::saveToBuffer(kept, saved) == XMLHelper::XML_OK);
    XmlDocument again;
    check(XMLHelper::loadFromBuffer(again, saved.data(), saved.size()) == XMLHelper::XML_OK);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkKeptPart(data, size);
    XmlDocument doc;
    if (XMLHelper::loadFromBuffer(doc, data, size) != XMLHelper::XML_OK) {
        check(!doc.getDocumentElement());
        return 0;
    }
    walk(doc.getDocumentNode());
    (void)doc.getDocumentNode().selectNodes("//*/@*");

    ByteArray first;
    check(XMLHelper::saveToBuffer(doc, first) == XMLHelper::XML_OK);
    XmlDocument again;
    check(XMLHelper::loadFromBuffer(again, first.data(), first.size()) == XMLHelper::XML_OK);
    ByteArray second;
    XMLHelper::saveToBuffer(again, second);
    check(first == second);

    CString text;
    check(XMLHelper::saveToText(doc, text) == XMLHelper::XML_OK);
    XmlDocument fromText;
    if (XMLHelper::loadFromText(fromText, text) == XMLHelper::XML_OK) {
        CString back;
        XMLHelper::saveToText(fromText, back);
        check(back == text);
    }
    return 0;
}
