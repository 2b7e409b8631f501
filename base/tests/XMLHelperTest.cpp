/*
 * Exercises XMLHelper, XmlDocument and XmlNode through loading, building, querying, editing and
 * saving, and checks the code and message of a load that fails. Many tests compare the saved text
 * with a literal, so a change in layout, quoting or escaping shows as a string difference. bytesOf
 * and load wrap the buffer calls; loadKeeping, keptItems and expectAWholeDocument serve the tests
 * of the mode that keeps what came before the damage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/XMLHelper.h"
#include "platform/tests/PipeGuard.h"

namespace {

// A calendar text in the tariff form: one line, single quotes, no
// declaration, empty tables as empty-element tags.
const char* const kTouText =
    "<TOU><ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 30.06' WEEK_TABLE='01'/>"
    "<SEASON START_DATE='01.07 - 31.12' WEEK_TABLE='02'/></ACTIVE_SEASON_TABLE><PASSIVE_SEASON_TABLE/>"
    "<ACTIVE_WEEK_TABLE><WEEK NAME='01' MO='1' TU='1' WD='1' TH='1' FR='1' SA='2' SU='2'/></ACTIVE_WEEK_TABLE>"
    "<PASSIVE_WEEK_TABLE/><ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='06:00' SCRIPT='1'/>"
    "<TIME_SPAN FROM='22:00' SCRIPT='2'/></DAY></ACTIVE_DAY_TABLE><PASSIVE_DAY_TABLE/>"
    "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='07E2010106FFFFFFFF8000FF' DAY_TABLE='2'/></SPECIAL_DAY_TABLE>"
    "<CALENDAR_NAME_ACTIVE>Winter &amp; summer</CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE/>"
    "<ACTIVATION_TIME>FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT>0</EMERGENCY_SCRIPT></TOU>";

// Uses EXPECT because ASSERT returns without a value, which a function returning a string cannot
// do. After a failed save the caller's comparison still runs.
std::string bytesOf(const XmlDocument& doc)
{
    ByteArray bytes;
    EXPECT_EQ(XMLHelper::saveToBuffer(doc, bytes), XMLHelper::XML_OK);
    return std::string(bytes.begin(), bytes.end());
}

int load(XmlDocument& doc, const std::string& bytes)
{
    return XMLHelper::loadFromBuffer(doc, bytes.data(), bytes.size());
}

TEST(XMLHelper, TariffTextReadsAndWritesBackByteForByte)
{
    XmlDocument doc;
    ASSERT_EQ(XMLHelper::loadFromText(doc, kTouText), XMLHelper::XML_OK) << doc.getLastError().GetString();
    CString text;
    ASSERT_EQ(XMLHelper::saveToText(doc, text), XMLHelper::XML_OK);
    // Holds only while kTouText stays in the form saveToText writes: single quotes, no line
    // breaks, empty elements as a single tag.
    EXPECT_EQ(text.str(), kTouText);

    // The buffer form: double quotes, closed by CR LF, and it loads again.
    const std::string bytes = bytesOf(doc);
    EXPECT_EQ(bytes.substr(0, 60), "<TOU><ACTIVE_SEASON_TABLE><SEASON START_DATE=\"01.01 - 30.06\"");
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "</TOU>\r\n");
    XmlDocument again;
    ASSERT_EQ(load(again, bytes), XMLHelper::XML_OK);
    EXPECT_EQ(bytesOf(again), bytes);
}

TEST(XMLHelper, OtherLayoutsComeOutInTheOneLineForm)
{
    XmlDocument doc;
    // The declaration, the line ends and indentation between elements, the mixed quotes and the
    // separate end tag of an empty element must all be gone after one load and save.
    ASSERT_EQ(load(doc, "<?xml version=\"1.0\"?>\r\n<TOU>\r\n  <A X=\"1\" Y='2'></A>\r\n  <B/>\r\n</TOU>\r\n"),
              XMLHelper::XML_OK);
    CString text;
    XMLHelper::saveToText(doc, text);
    EXPECT_EQ(text.str(), "<TOU><A X='1' Y='2'/><B/></TOU>");
}

TEST(XMLHelper, BuiltDocumentHasElementsAttributesAndTextsInOrder)
{
    XmlDocument doc;
    XmlNode root = XMLHelper::createNode(doc, XmlNode::kElement, "TOU");
    ASSERT_TRUE(root);
    // A created node is not part of the document before it is appended.
    EXPECT_FALSE(doc.getDocumentElement());
    EXPECT_EQ(bytesOf(doc), "\r\n");
    ASSERT_TRUE(doc.getDocumentNode().appendChild(root));
    EXPECT_EQ(doc.getDocumentElement(), root);

    XmlNode table = XMLHelper::createNode(doc, XmlNode::kElement, "ACTIVE_DAY_TABLE");
    ASSERT_TRUE(root.appendChild(table));
    XmlNode day = XMLHelper::createNode(doc, XmlNode::kElement, "DAY");
    EXPECT_EQ(XMLHelper::setIntAttribute(day, "ID", -3), XMLHelper::XML_OK);
    // An empty reference node makes insertBefore append at the end.
    ASSERT_TRUE(table.insertBefore(day, XmlNode()));
    XmlNode span = XMLHelper::createNode(doc, XmlNode::kElement, "TIME_SPAN");
    XMLHelper::setAttribute(span, "FROM", "06:00");
    XMLHelper::setAttribute(span, "SCRIPT", "1");
    XMLHelper::setAttribute(span, "FROM", "07:00"); // keeps its place
    ASSERT_TRUE(day.appendChild(span));
    XmlNode name = XMLHelper::createNode(doc, XmlNode::kElement, "CALENDAR_NAME_ACTIVE");
    ASSERT_TRUE(name.setText("Tarif \xE9t\xE9")); // Windows-1252 e acute
    ASSERT_TRUE(root.insertBefore(name, table));

    // Text is Windows-1252 in memory and UTF-8 when saved: the one octet E9 becomes the two octets
    // C3 A9. getText below gives E9 again, so a caller of it does not see the UTF-8 form.
    EXPECT_EQ(bytesOf(doc), "<TOU><CALENDAR_NAME_ACTIVE>Tarif \xC3\xA9t\xC3\xA9</CALENDAR_NAME_ACTIVE>"
                            "<ACTIVE_DAY_TABLE><DAY ID=\"-3\"><TIME_SPAN FROM=\"07:00\" SCRIPT=\"1\"/></DAY>"
                            "</ACTIVE_DAY_TABLE></TOU>\r\n");
    EXPECT_EQ(name.getText(), "Tarif \xE9t\xE9");
    // An empty text element keeps its open and close tag when asked to.
    ASSERT_TRUE(name.setText("", true));
    EXPECT_EQ(bytesOf(doc).substr(0, 50), "<TOU><CALENDAR_NAME_ACTIVE></CALENDAR_NAME_ACTIVE>");
    ASSERT_TRUE(name.setText(""));
    EXPECT_EQ(bytesOf(doc).substr(0, 28), "<TOU><CALENDAR_NAME_ACTIVE/>");

    // A second root and foreign arguments are refused.
    EXPECT_FALSE(doc.getDocumentNode().appendChild(XMLHelper::createNode(doc, XmlNode::kElement, "X")));
    // Misuse is answered by a return value: an error code for an empty target, an empty node for a
    // kind createNode does not take.
    EXPECT_NE(XMLHelper::setAttribute(XmlNode(), "A", "1"), XMLHelper::XML_OK);
    EXPECT_FALSE(XMLHelper::createNode(doc, 7, "pi"));
    XmlDocument other;
    EXPECT_FALSE(root.appendChild(XMLHelper::createNode(other, XmlNode::kElement, "Y")));
    EXPECT_FALSE(span.appendChild(root)); // an ancestor
}

TEST(XMLHelper, SpecialCharactersSurviveSaveAndLoad)
{
    XmlDocument doc;
    XmlNode root = XMLHelper::createNode(doc, XmlNode::kElement, "R");
    doc.getDocumentNode().appendChild(root);
    // Holds the five characters with a predefined entity plus tab, LF and CR. An XML parser turns
    // a literal tab or line end in an attribute value into a space, so these must be written as
    // numeric references to come back unchanged.
    const CString value = "a&b<c>d\"e'f\tg\nh\ri";
    XMLHelper::setAttribute(root, "V", value);
    root.setText("x<y&z>\"'\r\n");

    CString text;
    XMLHelper::saveToText(doc, text);
    // Text needs less escaping than an attribute value: the apostrophe and LF stay as they are. CR
    // must still be a reference, because a parser reads a literal CR LF as a single LF.
    EXPECT_EQ(text.str(), "<R V='a&amp;b&lt;c&gt;d&quot;e&apos;f&#9;g&#10;h&#13;i'>x&lt;y&amp;z&gt;&quot;'&#13;\n</R>");
    XmlDocument back;
    ASSERT_EQ(XMLHelper::loadFromText(back, text), XMLHelper::XML_OK);
    EXPECT_EQ(back.getDocumentElement().getAttribute("V"), value);
    EXPECT_EQ(back.getDocumentElement().getText(), "x<y&z>\"'\r\n");
    CString again;
    XMLHelper::saveToText(back, again);
    EXPECT_EQ(again, text);
}

TEST(XMLHelper, ReadsNodesByPositionNameAndPath)
{
    XmlDocument doc;
    ASSERT_EQ(XMLHelper::loadFromText(doc, kTouText), XMLHelper::XML_OK);
    XmlNode root = doc.getDocumentNode().getFirstChild();
    EXPECT_EQ(root.getNodeName(), "TOU");
    EXPECT_EQ(root.getNodeType(), XmlNode::kElement);
    EXPECT_EQ(root.getChildNodes().size(), 11u);
    // The leading slash starts at the document, so the path names TOU again although the call is
    // made on TOU.
    EXPECT_EQ(root.selectNodes("/TOU/*").size(), 11u);
    EXPECT_TRUE(doc.getDocumentNode().selectNodes("TOU/[").empty()); // not a path

    XmlNode week = root.selectSingleNode("ACTIVE_WEEK_TABLE/WEEK");
    ASSERT_EQ(week.getAttributeCount(), 8);
    // Positions count from 0 in text order, so SA is 6; position 8 is one past the last and gives
    // an empty node.
    EXPECT_EQ(week.getAttributeAt(0).getNodeName(), "NAME");
    EXPECT_EQ(week.getAttributeAt(6).getNodeValue(), "2");
    EXPECT_FALSE(week.getAttributeAt(8));
    EXPECT_EQ(week.getAttribute("WD"), "1");
    EXPECT_FALSE(week.hasAttribute("XX"));

    XmlNode name = root.selectSingleNode("CALENDAR_NAME_ACTIVE");
    EXPECT_EQ(name.getText(), "Winter & summer");
    EXPECT_EQ(name.getFirstChild().getNodeType(), XmlNode::kText);
    EXPECT_EQ(name.getFirstChild().getNodeValue(), "Winter & summer");

    // Attribute results can be changed in place.
    const std::vector<XmlNode> scripts = doc.getDocumentNode().selectNodes("TOU/ACTIVE_DAY_TABLE/DAY/TIME_SPAN/@SCRIPT");
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[1].getNodeType(), XmlNode::kAttribute);
    // The list holds handles into the document, not copies, so the change shows in the element
    // although the vector is const. Path positions count from 1: scripts[1] belongs to
    // TIME_SPAN[2].
    EXPECT_TRUE(scripts[1].setNodeValue("3"));
    EXPECT_EQ(root.selectSingleNode("ACTIVE_DAY_TABLE/DAY/TIME_SPAN[2]").getAttribute("SCRIPT"), "3");

    EXPECT_TRUE(root.removeChild(name));
    EXPECT_EQ(root.getChildNodes().size(), 10u);
}

struct RejectCase {
    const char* what;
    std::string bytes;
    int code;
};

TEST(XMLHelper, RefusesMalformedAndUnsafeInput)
{
    // deep nests kMaxDepth + 1 elements, the smallest depth that is refused; atLimit nests exactly
    // kMaxDepth and must load. An off-by-one in the limit check fails one of the two.
    std::string deep;
    for (int i = 0; i <= XMLHelper::kMaxDepth; ++i)
        deep += "<a>";
    for (int i = 0; i <= XMLHelper::kMaxDepth; ++i)
        deep += "</a>";
    std::string atLimit;
    for (int i = 0; i < XMLHelper::kMaxDepth; ++i)
        atLimit += "<a>";
    for (int i = 0; i < XMLHelper::kMaxDepth; ++i)
        atLimit += "</a>";
    // A document type and an undeclared entity have codes of their own; the other syntax errors,
    // an empty input among them, count as malformed. The too large input is kMaxDocumentBytes of
    // text plus 7 octets of tags, so it is the tags that take it past the limit.
    const RejectCase cases[] = {
        {"empty", "", XMLHelper::XML_E_MALFORMED},
        {"unclosed", "<TOU><A></TOU>", XMLHelper::XML_E_MALFORMED},
        {"two roots", "<A/><B/>", XMLHelper::XML_E_MALFORMED},
        {"text after the root", "<A/>junk", XMLHelper::XML_E_MALFORMED},
        {"bare ampersand", "<A>a & b</A>", XMLHelper::XML_E_MALFORMED},
        {"repeated attribute", "<A V='1' V='2'/>", XMLHelper::XML_E_MALFORMED},
        {"less-than in a value", "<A V='<'/>", XMLHelper::XML_E_MALFORMED},
        {"character zero", "<A>&#0;</A>", XMLHelper::XML_E_MALFORMED},
        {"surrogate reference", "<A>&#xD800;</A>", XMLHelper::XML_E_MALFORMED},
        {"not UTF-8", "<A>\xE9</A>", XMLHelper::XML_E_MALFORMED},
        {"document type", "<!DOCTYPE A [<!ENTITY e 'x'>]><A>&e;</A>", XMLHelper::XML_E_DTD},
        {"external entity", "<!DOCTYPE A SYSTEM 'file:///etc/passwd'><A/>", XMLHelper::XML_E_DTD},
        {"undeclared entity", "<A>&e;</A>", XMLHelper::XML_E_ENTITY},
        {"entity in a value", "<A V='&nbsp;'/>", XMLHelper::XML_E_ENTITY},
        {"too deep", deep, XMLHelper::XML_E_TOO_DEEP},
        {"too large", "<A>" + std::string(XMLHelper::kMaxDocumentBytes, 'x') + "</A>", XMLHelper::XML_E_TOO_LARGE},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument doc;
        // Filled first so that the failed load can be seen to empty it; on a fresh document the
        // last check of this loop would prove nothing.
        ASSERT_EQ(XMLHelper::loadFromText(doc, "<OLD/>"), XMLHelper::XML_OK);
        EXPECT_EQ(load(doc, c.bytes), c.code);
        EXPECT_FALSE(doc.getLastError().IsEmpty());
        EXPECT_FALSE(doc.getDocumentElement()); // nothing of the old or the new content
    }
    XmlDocument ok;
    EXPECT_EQ(load(ok, atLimit), XMLHelper::XML_OK);
    // Hexadecimal 41 is 65, the letter A, and decimal 66 is B. XML predefines lt, so unlike nbsp
    // above it needs no declaration.
    EXPECT_EQ(load(ok, "<A V='&#x41;&#66;&lt;'/>"), XMLHelper::XML_OK);
    EXPECT_EQ(ok.getDocumentElement().getAttribute("V"), "AB<");
    EXPECT_TRUE(ok.getLastError().IsEmpty());
}

TEST(XMLHelper, SavesToAFile)
{
    XmlDocument doc;
    ASSERT_EQ(XMLHelper::loadFromText(doc, "<TOU><A B='1'/></TOU>"), XMLHelper::XML_OK);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("xmlhelper_" + std::to_string(::getpid()) + ".xml");
    ASSERT_EQ(XMLHelper::saveToFile(doc, path.string()), XMLHelper::XML_OK);
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "<TOU><A B=\"1\"/></TOU>\r\n");
    std::filesystem::remove(path);
    EXPECT_EQ(XMLHelper::saveToFile(doc, "/nonexistent-folder/x.xml"), XMLHelper::XML_E_FILE);
}

TEST(XMLHelper, AnErrorNamesTheSourceAndTheLine)
{
    struct Case {
        const char* what;
        std::string bytes;
        int code;
        const char* error;
    };
    const Case cases[] = {
        {"tags mismatch", "<List>\r\n  <A>\r\n  </B>\r\n</List>\r\n", XMLHelper::XML_E_MALFORMED,
         "list.xml, line 3: Start-end tags mismatch"},
        {"unclosed", "<List>\n<A V='1'/>\n", XMLHelper::XML_E_MALFORMED, "list.xml, line 2: Start-end tags mismatch"},
        {"not UTF-8", "<List>\n<A V='Fran\xE7" "ais'/>\n</List>", XMLHelper::XML_E_MALFORMED,
         "list.xml, line 2: not UTF-8"},
        {"document type", "\n<!DOCTYPE List>\n<List/>", XMLHelper::XML_E_DTD,
         "list.xml, line 2: document type declarations are not accepted"},
        {"entity", "<List>\n\n<A V='&nbsp;'/>\n</List>", XMLHelper::XML_E_ENTITY,
         "list.xml, line 3: reference to an undeclared entity"},
        {"second root", "<List/>\n<List/>", XMLHelper::XML_E_MALFORMED, "list.xml, line 2: not well-formed"},
        {"too large", std::string(XMLHelper::kMaxDocumentBytes + 1, ' '), XMLHelper::XML_E_TOO_LARGE,
         "list.xml: document too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument doc;
        EXPECT_EQ(XMLHelper::loadFromBuffer(doc, c.bytes.data(), c.bytes.size(), "list.xml"), c.code);
        EXPECT_EQ(doc.getLastError(), CString(c.error));
        EXPECT_FALSE(doc.getDocumentElement());
    }
    // Without a source name: the line alone.
    XmlDocument doc;
    EXPECT_EQ(load(doc, "<A>\n<B>\n</A>"), XMLHelper::XML_E_MALFORMED);
    EXPECT_EQ(doc.getLastError(), "line 3: Start-end tags mismatch");
}

TEST(XMLHelper, LoadsAFileAndNamesItInAnError)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("xmlhelper_load_" + std::to_string(::getpid()) + ".xml");
    // The temporary stream dies at the end of the statement, which closes the file before the load
    // opens it. Opening truncates, so each call replaces the earlier content.
    const auto write = [&path](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    XmlDocument doc;
    write("<List>\r\n  <A V='1'/>\r\n</List>\r\n");
    ASSERT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_OK);
    EXPECT_EQ(doc.getDocumentElement().getFirstChild().getAttribute("V"), "1");
    EXPECT_TRUE(doc.getLastError().IsEmpty());

    write("<List>\r\n  <A V='1'>\r\n</List>\r\n");
    EXPECT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_E_MALFORMED);
    EXPECT_EQ(doc.getLastError(), CString(path.string() + ", line 3: Start-end tags mismatch"));
    EXPECT_FALSE(doc.getDocumentElement());

    // Not read beyond the limit.
    write("<A>" + std::string(XMLHelper::kMaxDocumentBytes, 'x') + "</A>");
    EXPECT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_E_TOO_LARGE);
    EXPECT_EQ(doc.getLastError(), CString(path.string() + ": document too large"));
    std::filesystem::remove(path);

    EXPECT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_E_FILE);
    EXPECT_EQ(doc.getLastError(), CString(path.string() + ": not found"));

    // A named pipe or a folder picked in its place: refused at once, in
    // words that say what it is.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    {
        // Must exist before the load starts, and its block ends before the pipe is removed. False
        // from stop() means that the load did not wait.
        PipeGuard guard(path.string());
        EXPECT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_E_FILE);
        EXPECT_FALSE(guard.stop()) << "the load waited for a writer";
    }
    EXPECT_EQ(doc.getLastError(), CString(path.string() + " cannot be read: it is a named pipe, not a file."));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(XMLHelper::loadFromFile(doc, path.string()), XMLHelper::XML_E_FILE);
    EXPECT_EQ(doc.getLastError(), CString(path.string() + " is a folder."));
    std::filesystem::remove(path);
}

// The "a" attributes of the root's children, joined by ","; "-" without a
// root.
std::string keptItems(const XmlDocument& doc)
{
    const XmlNode root = doc.getDocumentElement();
    if (!root)
        return "-";
    std::string out;
    // A root without children gives an empty string, not the dash. Once an item is in the list, a
    // further child adds at least a comma, so a leftover node without the attribute shows as well.
    for (XmlNode n = root.getFirstChild(); n; n = n.getNextSibling())
        out += (out.empty() ? "" : ",") + std::string(n.getAttribute("a").GetString());
    return out;
}

int loadKeeping(XmlDocument& doc, const std::string& bytes)
{
    return XMLHelper::loadFromBuffer(doc, bytes.data(), bytes.size(), CString(), XMLHelper::Damage::KeepBefore);
}

// What is kept is a document of its own.
void expectAWholeDocument(const XmlDocument& doc)
{
    // Without a root there is nothing to load again: a text without any element is itself refused
    // as malformed.
    if (!doc.getDocumentElement())
        return;
    ByteArray saved;
    ASSERT_EQ(XMLHelper::saveToBuffer(doc, saved), XMLHelper::XML_OK);
    XmlDocument again;
    EXPECT_EQ(XMLHelper::loadFromBuffer(again, saved.data(), saved.size()), XMLHelper::XML_OK)
        << std::string(saved.begin(), saved.end());
}

TEST(XMLHelper, ACutDocumentKeepsTheElementsClosedBeforeTheCut)
{
    // The second item hides end tags in a CDATA section and a comment, and a closing bracket in an
    // attribute value. A cut right behind one of them must not count the item as closed.
    const std::string items[] = {"<I a='1'>x &amp; y</I>", "<I a='2'><J b='>'/><![CDATA[</I>]]><!-- </I> --></I>",
                                 "<I a='3'/>"};
    const std::string whole = "<L>" + items[0] + items[1] + items[2] + "</L>";
    // The root's open tag takes 3 octets and the items 22, 52 and 10, so the items end at 25, 77
    // and 87. A cut at 24 leaves an empty root, 25 keeps 1, and 77 keeps 1,2. From 87 on the three
    // items are kept, yet the load stays malformed until the root's end tag is complete at 91.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(whole.substr(0, n));
        std::string expected = n < 3 ? "-" : "";
        std::size_t end = 3;
        for (int i = 0; i < 3; ++i) {
            end += items[i].size();
            if (end <= n)
                expected += (i == 0 ? "" : ",") + std::to_string(i + 1);
        }
        XmlDocument doc;
        EXPECT_EQ(loadKeeping(doc, whole.substr(0, n)), n == whole.size() ? XMLHelper::XML_OK : XMLHelper::XML_E_MALFORMED);
        EXPECT_EQ(keptItems(doc), expected);
        expectAWholeDocument(doc);
    }
}

TEST(XMLHelper, DamageInsideTheDocumentKeepsWhatCameBeforeIt)
{
    // The d elements sit below L and I, so the innermost is at depth kMaxDepth + 2. Nothing else
    // is wrong with this item.
    std::string deep = "<I a='2'>";
    for (int i = 0; i < XMLHelper::kMaxDepth; ++i)
        deep += "<d>";
    for (int i = 0; i < XMLHelper::kMaxDepth; ++i)
        deep += "</d>";
    deep += "</I>";
    // Item 3 is intact but follows the damage. It must be missing in the damaged cases that use
    // it, since loading stops at the fault and does not skip over it.
    const std::string tail = "<I a='3'/></L>";
    // Document type and entity errors keep nothing, even when item 1 or the whole root was closed
    // before them. The depth and size limits act like a syntax error and keep item 1. Text or a
    // second root behind a finished root leaves that root in place. In the last two cases the
    // unfinished CDATA section or comment is dropped without leaving a node.
    const struct {
        const char* what;
        std::string bytes;
        int code;
        const char* kept;
    } cases[] = {
        {"whole", "<L><I a='1'/><I a='2'/>" + tail, XMLHelper::XML_OK, "1,2,3"},
        {"tags mismatch", "<L><I a='1'/><I a='2'><J></K></I>" + tail, XMLHelper::XML_E_MALFORMED, "1"},
        {"bare ampersand", "<L><I a='1'/><I a='2'>a & b</I>" + tail, XMLHelper::XML_E_MALFORMED, "1"},
        {"bad attribute", "<L><I a='1'/><I a=2/>" + tail, XMLHelper::XML_E_MALFORMED, "1"},
        {"not UTF-8", "<L><I a='1'/><I a='\xE9'/>" + tail, XMLHelper::XML_E_MALFORMED, "1"},
        {"too deep", "<L><I a='1'/>" + deep + tail, XMLHelper::XML_E_TOO_DEEP, "1"},
        {"too large", "<L><I a='1'/><I a='2'>" + std::string(XMLHelper::kMaxDocumentBytes, 'x') + "</I>" + tail,
         XMLHelper::XML_E_TOO_LARGE, "1"},
        {"text after the root", "<L><I a='1'/></L>junk", XMLHelper::XML_E_MALFORMED, "1"},
        {"second root", "<L><I a='1'/></L><L><I a='2'/></L>", XMLHelper::XML_E_MALFORMED, "1"},
        {"damaged root", "<L b=><I a='1'/></L>", XMLHelper::XML_E_MALFORMED, "-"},
        {"text before the root", "junk<L><I a='1'/></L>", XMLHelper::XML_E_MALFORMED, "-"},
        {"document type", "<!DOCTYPE L><L><I a='1'/></L>", XMLHelper::XML_E_DTD, "-"},
        {"document type after the root", "<L><I a='1'/></L><!DOCTYPE L>", XMLHelper::XML_E_DTD, "-"},
        {"entity", "<L><I a='1'/><I a='&e;'/></L>", XMLHelper::XML_E_ENTITY, "-"},
        {"cut CDATA in the root", "<L><I a='1'/><![CDATA[\r\n\r\n\xF3\x96\x90\x91\r\n", XMLHelper::XML_E_MALFORMED, "1"},
        {"cut comment in the root", "<L><I a='1'/><!-- \r\n\xC3\xA9 ", XMLHelper::XML_E_MALFORMED, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument doc;
        EXPECT_EQ(loadKeeping(doc, c.bytes), c.code);
        EXPECT_EQ(keptItems(doc), c.kept);
        EXPECT_EQ(doc.getLastError().IsEmpty(), c.code == XMLHelper::XML_OK);
        expectAWholeDocument(doc);
    }
    // The narrow side takes the mode too, and names the line of the damage.
    XmlDocument doc;
    EXPECT_EQ(XMLHelper::loadFromText(doc, "<L>\n<I a='1'/>\n<I a='2'>", XMLHelper::Damage::KeepBefore),
              XMLHelper::XML_E_MALFORMED);
    EXPECT_EQ(keptItems(doc), "1");
    EXPECT_EQ(doc.getLastError().Left(7), "line 3:");
}

} // namespace
