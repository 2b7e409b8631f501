/*
 * Checks converters that turn a logical list of register names into the meter's list of 16-bit
 * display codes. The tests link names to object numbers through DispObjectConv lines appended to a
 * DDConverterBase, which is set as the converter's owner, then fill the logical list, update and
 * compare bytes. The expected lists open with FEFF, close with FFFF and hold each code low byte
 * first, so 0x0102 appears as 0201. DisplayListConverter also weighs selection, stored registers
 * and switches and answers false on the way back; DisplayMAPConverter and its Sorvik variant work
 * from entry texts and run both ways.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/converters/DispObjectConv.h"
#include "lpmconvertercat/converters/DisplayListConverter.h"
#include "lpmconvertercat/converters/DisplayMAPConverter.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

// Opens a converter's two strategy lists to the tests. The this-> is needed because m_left and
// m_right come from a base that depends on the template parameter. The overloads for FakeStrategy
// return the pointer so that a test can change the fake after adding it.
template <class Converter>
class Lists : public Converter {
public:
    void left(std::unique_ptr<ElementAccessStrategy> s) { this->m_left.add(s.release()); }
    void right(std::unique_ptr<ElementAccessStrategy> s) { this->m_right.add(s.release()); }
    FakeStrategy* left(FakeStrategy* s)
    {
        this->m_left.add(s);
        return s;
    }
    FakeStrategy* right(FakeStrategy* s)
    {
        this->m_right.add(s);
        return s;
    }
};

// The catalogue's display list DSL01 on the logical side, display links
// of registers to their physical objects, and a "DisplayList" line whose
// switches the test sets.
class DisplayListTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        set.setLogicalDescription(left.get());
        // The links live in "set" as separate converter lines, so the owner has to be in place
        // before an update looks for them.
        conv.getInfo().setOwner(&set);
        // The converter takes its eight logical strategies by position: end code, name of the
        // selecting attribute, list entries, list object, then the four switches. Changing the
        // order of these calls changes their meaning.
        endCode = conv.left(new FakeStrategy(0));
        select = conv.left(FakeStrategy::ofText("DisplaySelection"));
        conv.left(make("ATTRIBUTE:DSL01.Entries", true));
        conv.left(make("OBJECT:DSL01", true));
        // The loop variable is a reference to the array slot, so each test can later reach the
        // switch it wants; all four start switched on.
        for (FakeStrategy*& s : switches)
            s = conv.left(new FakeStrategy(1));
        physical = conv.right(new FakeStrategy(0, false));
        MorivaAttribute* entries = left->findObjectByName("DSL01")->findAttribute("Entries");
        list = dynamic_cast<MorivaArray*>(entries->getValuePart());
        listMember = entries;
    }

    // A "DisplayObject" line linking a logical register to a physical
    // object of the given number.
    void link(const char* name, WORD number, const char* physicalName = nullptr)
    {
        // The number is set on the physical object itself, not on the line. With physicalName
        // given, a logical name can be linked a second time to another object, which the double
        // link test uses.
        auto line = std::make_unique<Lists<DispObjectConv>>();
        line->left(make((std::string("OBJECT:") + name).c_str(), true));
        auto target = make((std::string("OBJECT:") + (physicalName != nullptr ? physicalName : name)).c_str());
        target->getObjectAt(0)->setObjectNumber(number);
        line->right(std::move(target));
        set.appendConverter(std::move(line));
    }
    void show(const char* name, bool selected, const char* kind)
    {
        MorivaObject* object = left->findObjectByName(name);
        dynamic_cast<MorivaBool*>(object->findAttribute("DisplaySelection")->getValuePart())->setValue(selected ? 1 : 0);
        dynamic_cast<MorivaVisibleString*>(object->findAttribute("LinkedObject")->getValuePart())->setValue(kind);
    }
    void list_(std::initializer_list<const char*> names)
    {
        list->deleteAllChildren();
        for (const char* name : names) {
            auto* element = dynamic_cast<MorivaOctetString*>(list->createElement(listMember));
            // The name is stored as its characters only, without a closing zero byte.
            const std::string text(name);
            element->setValue(ByteArray(text.begin(), text.end()));
            list->appendElement(element);
        }
    }
    // Fills one of the two stored-register entries of DSL01: 1 in its first element and the
    // register's name in its second. A slot other than 1 means the second entry.
    void stored(int slot, const char* name)
    {
        auto* entry = dynamic_cast<MorivaStructure*>(
            left->findObjectByName("DSL01")->findAttribute(slot == 1 ? "StoredRegister1" : "StoredRegister2")->getValuePart());
        dynamic_cast<MorivaEnum*>(entry->getElement(0))->setValue(1);
        const std::string text(name);
        dynamic_cast<MorivaOctetString*>(entry->getElement(1))->setValue(ByteArray(text.begin(), text.end()));
    }

    // Declared before the converter, so it is destroyed after it and the owner pointer stays valid
    // for the converter's whole life.
    DDConverterBase set;
    Lists<DisplayListConverter> conv;
    FakeStrategy* endCode = nullptr;
    FakeStrategy* select = nullptr;
    FakeStrategy* switches[4]{}; // E, TE, R, DR
    FakeStrategy* physical = nullptr;
    MorivaArray* list = nullptr;
    MorivaAttribute* listMember = nullptr;
};

TEST_F(DisplayListTest, EmptyListsWithAndWithoutTheEndCode)
{
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->text, "FEFFFFFF");
    endCode->number = 1;
    EXPECT_TRUE(conv.updatePhysicalPart());
    // The end code comes as one more list entry just before the closing FFFF: 9703 is 0x0397, low
    // byte first.
    EXPECT_EQ(physical->text, "FEFF9703FFFF");
    EXPECT_FALSE(conv.updateLogicalPart());
}

TEST_F(DisplayListTest, SelectedObjectsAndTheirStoredValueCodes)
{
    link("ERT01", 0x0102);
    link("ERT02", 0x0203);
    link("ERT03", 0x0304);
    link("ERT04", 0x0405);
    show("ERT01", true, "te");   // stored: + 0x3000
    show("ERT02", true, "R");    // stored: 0x37E4
    show("ERT03", true, "E");    // not stored: its own code only
    show("ERT04", false, "TE");  // not selected
    stored(1, "ERT01");
    stored(2, "ERT02");
    list_({"ERT01", "ERT02", "ERT03", "ERT04", "ERG01", "NOPE", "ERT03"});
    EXPECT_TRUE(conv.updatePhysicalPart());
    // ERT01 gives 0x0102 and, being stored with kind "te", also 0x0102 + 0x3000 = 0x3102, written
    // 0231. ERT02 gives 0x0203 and the fixed 0x37E4. ERT03 stands twice in the list and so gives
    // 0x0304 twice. ERT04, ERG01 and NOPE add nothing, and the unknown name is traced without
    // making the update fail.
    EXPECT_EQ(physical->text, "FEFF02010231" "0302E437" "0403" "0403" "FFFF");
    EXPECT_TRUE(trace->has("DisplayList: DisplayObject >NOPE< does not exist in Logical-DD"));

    // "PF" needs the ninth switch: with eight it stays off.
    show("ERT01", true, "PF");
    EXPECT_TRUE(conv.updatePhysicalPart());
    // Only the stored code 0231 is gone; the register's own code 0201 does not depend on the kind.
    EXPECT_EQ(physical->text, "FEFF0201" "0302E437" "0403" "0403" "FFFF");
}

TEST_F(DisplayListTest, DoubleLinksAndWrongSelections)
{
    link("ERT01", 0x0102);
    link("ERT01", 0x0999, "ERT04"); // the first link wins
    show("ERT01", true, "");
    show("ERT02", true, "");
    list_({"ERT01", "ERT02"}); // ERT02 has no link
    // A false result does not mean an untouched target here: the list is still written, with the
    // code of ERT01 alone.
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->text, "FEFF0201FFFF");
    EXPECT_TRUE(trace->has("DisplayList: LogicalObject ERT01 already mapped"));

    select->text = "LinkedObject"; // not a Boolean: nothing is selected, the list is written
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->text, "FEFFFFFF");
}

TEST_F(DisplayListTest, AFailedReadWritesNothing)
{
    link("ERT01", 0x0102);
    show("ERT01", true, "");
    list_({"ERT01"});
    physical->text = "FEFF3412FFFF";
    // This is the R switch. The target already holds a list, so the checks below would notice a
    // write made before all inputs were read.
    switches[2]->readable = false;
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->text, "FEFF3412FFFF");
    EXPECT_EQ(physical->writes, 0);

    Lists<DisplayListConverter> seven;
    // One strategy short of the eight: the line is refused before the target is written.
    for (int i = 0; i < 7; ++i)
        seven.left(new FakeStrategy(0));
    FakeStrategy* target = seven.right(new FakeStrategy(0, false));
    EXPECT_FALSE(seven.updatePhysicalPart());
    EXPECT_EQ(target->writes, 0);
    EXPECT_TRUE(trace->has("DisplayList: error: not found 8 logical part strategies (8 parameters)"));
}

} // namespace

namespace {

// DPL01's entry texts against a physical octet string, with the links of
// the set's "DisplayObject" lines.
class DisplayMapTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        set.setLogicalDescription(left.get());
        conv.getInfo().setOwner(&set);
        conv.left(make("ATTRIBUTE:DPL01.DisplayList", true));
        conv.right(make("OSTR:IDN01.OctetValue.0"));
        attribute = left->findObjectByName("DPL01")->findAttribute("DisplayList");
        list = dynamic_cast<MorivaArray*>(attribute->getValuePart());
        // The same octet string the converter has on its right side, so tests can preset its bytes
        // and read the result directly.
        physical = octets("IDN01.OctetValue.0");
    }
    void link(const char* name, WORD number)
    {
        auto line = std::make_unique<Lists<DispObjectConv>>();
        line->left(make((std::string("OBJECT:") + name).c_str(), true));
        auto target = make((std::string("OBJECT:") + name).c_str());
        target->getObjectAt(0)->setObjectNumber(number);
        line->right(std::move(target));
        set.appendConverter(std::move(line));
    }
    void entries(std::initializer_list<const char*> texts)
    {
        list->deleteAllChildren();
        int index = 0;
        for (const char* text : texts)
            DisplayMAPConverter::setListElement(text, list, index, false);
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (int i = 0; i < list->getElementCount(); ++i)
            all.emplace_back(dynamic_cast<MorivaVisibleString*>(list->getElement(i))->getValue().GetString());
        return all;
    }

    DDConverterBase set;
    Lists<DisplayMAPConverter> conv;
    MorivaAttribute* attribute = nullptr;
    MorivaArray* list = nullptr;
    MorivaOctetString* physical = nullptr;
};

TEST_F(DisplayMapTest, EntryTextsAndVirtualNamesBothWays)
{
    ASSERT_NE(list, nullptr);
    ASSERT_NE(physical, nullptr);
    link("ERT01", 0x0102);
    link("CLK01", 0x0203);
    entries({"ERT01", "$ERT$01-SV", "RST02-SV", "NOPE01", "CLK01-SV"});
    EXPECT_TRUE(conv.updatePhysicalPart());
    // Dollar signs in an entry are skipped, and "-SV" adds 0x3000 to the linked number: ERT01
    // gives 0x0102 and 0x3102, CLK01-SV gives 0x0203 + 0x3000 = 0x3203. RST02-SV needs no link and
    // becomes 0x37E4. NOPE01 is traced and left out, yet the update succeeds.
    EXPECT_EQ(byteArrayToHexString(physical->getValue()), "FEFF02010231E4370332FFFF");
    EXPECT_TRUE(trace->has("DisplayMAP: error: VirtualName for NOPE01 not found"));

    // Emptying the list and taking its mark away makes sure that the texts and the mark checked
    // below come from the read. The names return without dollar signs.
    entries({});
    unmark(attribute->getValuePart());
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(texts(), (std::vector<std::string>{"ERT01", "ERT01-SV", "RST02-SV", "CLK01-SV"}));
    EXPECT_TRUE(marked(attribute->getValuePart()));
}

TEST_F(DisplayMapTest, CodesWithoutANameAndShortLists)
{
    link("ERT01", 0x0102);
    entries({"A", "B", "C"});
    // Two codes stand between the marks: 0x0999, which no link names, and 0x0102 for ERT01.
    physical->setValue({0xFE, 0xFF, 0x99, 0x09, 0x02, 0x01, 0xFF, 0xFF});
    EXPECT_TRUE(conv.updateLogicalPart());
    // The unnamed code writes nothing, and nothing stale stays behind.
    EXPECT_EQ(texts(), (std::vector<std::string>{"ERT01"}));

    // Opening and closing marks alone are a valid empty list, not an error; it clears the logical
    // entries.
    physical->setValue({0xFE, 0xFF, 0xFF, 0xFF});
    unmark(attribute->getValuePart());
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_TRUE(texts().empty());

    // One byte short of a complete closing mark, the list is refused.
    physical->setValue({0xFE, 0xFF, 0x02, 0x01, 0xFF});
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("DisplayMAP: error: physical display list is too short"));

    Lists<DisplayMAPConverter> wrong;
    wrong.left(new FakeStrategy);
    wrong.right(make("OSTR:IDN01.OctetValue.0"));
    EXPECT_FALSE(wrong.updatePhysicalPart());
    EXPECT_TRUE(trace->has("DisplayMAP: error: physical or logical strategy"));
}

TEST_F(DisplayMapTest, TheCustomerVariantRenamesTheClockStoredValue)
{
    Lists<DisplayMAPSorvikConverter> sorvik;
    sorvik.getInfo().setOwner(&set);
    // Both converters share the same logical list and octet string, so the last part of the test
    // can read the same bytes through each of them.
    sorvik.left(make("ATTRIBUTE:DPL01.DisplayList", true));
    sorvik.right(make("OSTR:IDN01.OctetValue.0"));
    link("CLK01", 0x0102);
    entries({"GDO05-SV", "RST02-SV"});
    EXPECT_TRUE(sorvik.updatePhysicalPart());
    // In this variant GDO05 stands for the clock, so GDO05-SV uses the link of CLK01: 0x0102 +
    // 0x3000 = 0x3102. RST02-SV has no fixed code here and is looked up like a linked name, which
    // fails with a trace only.
    EXPECT_EQ(byteArrayToHexString(physical->getValue()), "FEFF0231FFFF");
    EXPECT_TRUE(trace->has("DisplayMAPSorvik: error: VirtualName for RST02 not found"));

    physical->setValue({0xFE, 0xFF, 0x02, 0x31, 0xE4, 0x37, 0xFF, 0xFF});
    EXPECT_TRUE(sorvik.updateLogicalPart());
    EXPECT_EQ(texts(), (std::vector<std::string>{"GDO05-SV"})); // no reset rule: 0x37E4 has no name
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(texts(), (std::vector<std::string>{"CLK01-SV", "RST02-SV"}));
}

} // namespace
