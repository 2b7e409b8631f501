#include <gtest/gtest.h>

#include <vector>

#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/generic/DisplayListModels.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

std::string entry(int key, const char* object, const char* specification)
{
    const std::string o = object;
    return record("IdERegisterModel", key, o + "!" + o + ".Identification.0!" + o + ".LogicalName.0!" + o + ".Mark.0",
                  specification);
}

} // namespace

class DisplayListModelsTest : public ElementModelTest {
protected:
    std::uint16_t numberOf(const char* object)
    {
        return static_cast<std::uint16_t>(dd->findObjectByName(object)->getObjectNumber());
    }
    MorivaArray* list(const char* name) { return part<MorivaArray>((std::string("DRL01.") + name + ".0").c_str()); }
    void setList(const char* name, const std::vector<std::uint16_t>& values)
    {
        MorivaArray* array = list(name);
        array->deleteAllChildren();
        for (std::uint16_t v : values) {
            auto* element = new MorivaUInt16;
            array->appendElement(element);
            element->setValue(v);
        }
    }
    std::vector<std::uint16_t> values(const char* name)
    {
        std::vector<std::uint16_t> out;
        MorivaArray* array = list(name);
        for (int i = 0; i < array->getElementCount(); ++i)
            out.push_back(dynamic_cast<MorivaUInt16*>(array->getElement(i))->getValue());
        return out;
    }
    IdERegisterModel* entryModel(std::uint32_t key) { return dynamic_cast<IdERegisterModel*>(node(key)); }

    // Entries 5, 7 and 9 of the worked example are DRE01, DRE02, DRE03.
    DisplayReadoutFolderModel* buildExample()
    {
        n5 = numberOf("DRE01");
        n7 = numberOf("DRE02");
        n9 = numberOf("DRE03");
        setList("ListA", {0xFFFE, n5, n7, 0xFFFF});
        setList("ListM", {0xFFFE, 0xFFFF});
        setList("ListS", {0xFFFE, n7, 0xFFFF});
        setList("Order", {n7, n5, n9});
        build({"  DisplayReadoutFolderModel 20 DRL01.ListA!DRL01.ListM!DRL01.ListS!DRL01.Order 3 \"Display|Pos|Id\" "
               "\"\" \"\" \"0\"\r\n" +
               entry(21, "DRE01", "E5|9") + entry(22, "DRE02", "E7|9") + entry(23, "DRE03", "E9|9")});
        return dynamic_cast<DisplayReadoutFolderModel*>(node(20));
    }

    std::uint16_t n5 = 0, n7 = 0, n9 = 0;
};

TEST_F(DisplayListModelsTest, EntryValueTextCarriesSwitchesMarkAndControlNibble)
{
    build({entry(10, "DRE01", "Entry|9"), entry(11, "DRE02", "Small|4")});
    IdERegisterModel* wide = entryModel(10);
    IdERegisterModel* small = entryModel(11);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(small, nullptr);
    wide->setSharedNibble(2);
    wide->setValueString("ABC|0102FF|0|" + uint32ToString(0x1E5) + "|9");
    const ByteArray expected = {'A', 'B', 'C', 0, 0x2F};
    EXPECT_EQ(part<MorivaOctetString>("DRE01.Identification.0")->getValue(), expected);
    EXPECT_TRUE(wide->getSwitchA());
    EXPECT_FALSE(wide->getSwitchM());
    EXPECT_TRUE(wide->getSwitchS());
    EXPECT_FALSE(wide->isMarked());
    EXPECT_EQ(wide->getValueString(), "ABC|0102FF|0|" + uint32ToString(0x1E5) + "|9");

    small->setValueString("X Y|0G|0|" + uint32ToString(0x1ED) + "|4");
    EXPECT_EQ(small->getValueString(), "X Y||0|13|4");
    EXPECT_EQ(part<MorivaUInt16>("DRE02.Mark.0")->getValue() & 0xFF, 0xFF);
    EXPECT_EQ(small->getOneLineText(), " [0][X\xB7Y]");
    EXPECT_EQ(small->printText(), "0\tX\xB7Y\t\tA\t \tS\tI\t \t \t \t ");
}

TEST_F(DisplayListModelsTest, EntryPositionCountsOnlyForACleanNumber)
{
    build({entry(10, "DRE01", "Entry|9")});
    IdERegisterModel* model = entryModel(10);
    ASSERT_NE(model, nullptr);
    model->setPosition(2);
    struct Positions : public AdvObserver {
        std::vector<std::pair<int, int>> hints;
        void updateWithHint(AdvSubject*, const Hint* hint) override
        {
            if (const auto* p = dynamic_cast<const PositionHint*>(hint))
                hints.emplace_back(p->getEntryId(), p->getPosition());
        }
    } positions;
    model->attach(&positions);
    model->setValueString("ID|00|7|0|9");
    EXPECT_EQ(model->getPosition(), 7);
    model->setValueString("ID|00|7a|0|9");
    model->setValueString("ID|00|07|0|9");
    EXPECT_EQ(model->getPosition(), 7);
    ASSERT_EQ(positions.hints.size(), 1u);
    EXPECT_EQ(positions.hints[0].first, model->getObjectNumber());
    EXPECT_EQ(positions.hints[0].second, 7);
    model->detach(&positions);
}

TEST_F(DisplayListModelsTest, FolderStartsFromTheListsAndWritesThemBackInOrder)
{
    DisplayReadoutFolderModel* folder = buildExample();
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->hasLists());
    EXPECT_EQ(folder->getSpecText(), "3 \"Display\" ");
    IdERegisterModel* e5 = entryModel(21);
    IdERegisterModel* e7 = entryModel(22);
    IdERegisterModel* e9 = entryModel(23);
    EXPECT_TRUE(e5->getSwitchA());
    EXPECT_FALSE(e5->getSwitchS());
    EXPECT_TRUE(e7->getSwitchA());
    EXPECT_TRUE(e7->getSwitchS());
    EXPECT_FALSE(e9->getSwitchA() || e9->getSwitchM() || e9->getSwitchS());
    EXPECT_EQ(e7->getPosition(), 0);
    EXPECT_EQ(e5->getPosition(), 1);
    EXPECT_EQ(e9->getPosition(), 2);

    // A change passed on from an entry's part: one rewrite of each list.
    HintRecorder listA;
    list("ListA")->attach(&listA);
    part<MorivaUInt16>("DRE01.Mark.0")->setValue(0x0100);
    EXPECT_EQ(values("ListA"), (std::vector<std::uint16_t>{0xFFFE, n7, n5, 0xFFFF}));
    EXPECT_EQ(values("ListM"), (std::vector<std::uint16_t>{0xFFFE, 0xFFFF}));
    EXPECT_EQ(values("ListS"), (std::vector<std::uint16_t>{0xFFFE, n7, 0xFFFF}));
    EXPECT_EQ(listA.ids().size(), 1u);
    list("ListA")->detach(&listA);
}

TEST_F(DisplayListModelsTest, PositionHintsMoveTheOrderAndNeverDropANumber)
{
    struct Case {
        int moved; // 5, 7 or 9, or 0 for a number not in the order
        std::uint16_t position;
        std::vector<int> order; // of 5, 7, 9
    } cases[] = {
        {9, 0, {9, 7, 5}},
        {7, 2, {5, 9, 7}},
        {0, 1, {7, 5, 9}},
        {5, 3, {7, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        DisplayReadoutFolderModel* folder = buildExample();
        ASSERT_NE(folder, nullptr);
        const auto of = [this](int n) -> std::uint16_t { return n == 5 ? n5 : n == 7 ? n7 : n == 9 ? n9 : 0; };
        PositionHint hint;
        hint.setEntryId(c.moved ? of(c.moved) : 0x7777);
        hint.setPosition(c.position);
        folder->updateWithHint(entryModel(21), &hint);
        std::vector<std::uint16_t> expected;
        for (int n : c.order)
            expected.push_back(of(n));
        EXPECT_EQ(values("Order"), expected);
        for (std::uint32_t key = 21; key <= 23; ++key) {
            const std::uint16_t number = entryModel(key)->getObjectNumber();
            for (size_t i = 0; i < expected.size(); ++i)
                if (expected[i] == number)
                    EXPECT_EQ(entryModel(key)->getPosition(), i) << key;
        }
    }
}

TEST_F(DisplayListModelsTest, ControlNibblesAreSharedByEveryEntry)
{
    buildExample();
    const struct {
        std::uint32_t key;
        unsigned nibble;
    } entries[] = {{23, 0}, {21, 1}, {22, 4}};
    for (const auto& e : entries) {
        ByteArray bytes = {'I', 'D', 0, static_cast<BYTE>(e.nibble)};
        part<MorivaOctetString>((std::string(e.key == 21 ? "DRE01" : e.key == 22 ? "DRE02" : "DRE03") +
                                 ".Identification.0")
                                    .c_str())
            ->setValue(bytes);
    }
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(entryModel(e.key)->getControlNibble(), e.nibble);
        const ByteArray& bytes = part<MorivaOctetString>(
                                     (std::string(e.key == 21 ? "DRE01" : e.key == 22 ? "DRE02" : "DRE03") +
                                      ".Identification.0")
                                         .c_str())
                                     ->getValue();
        EXPECT_EQ(bytes.back() >> 4, 5);
    }
}

TEST_F(DisplayListModelsTest, FolderWithoutFourListsLeavesEverythingAsItIs)
{
    setList("ListA", {0xFFFE, numberOf("DRE01"), 0xFFFF});
    build({"  DisplayReadoutFolderModel 20 DRL01.ListA!DRL01.ListM \"1\" \"Display\" \"\" \"\" \"0\"\r\n" +
               entry(21, "DRE01", "E|9"),
           record("UInt8Model", 30, "CHV01.ByteA.0", "After")});
    auto* folder = dynamic_cast<DisplayReadoutFolderModel*>(node(20));
    ASSERT_NE(folder, nullptr);
    EXPECT_FALSE(folder->hasLists());
    EXPECT_FALSE(entryModel(21)->getSwitchA());
    part<MorivaUInt16>("DRE01.Mark.0")->setValue(0x00FF);
    EXPECT_EQ(values("ListA"), (std::vector<std::uint16_t>{0xFFFE, numberOf("DRE01"), 0xFFFF}));
    // The entry records were read whole.
    ASSERT_NE(node(30), nullptr);
}
