#include <gtest/gtest.h>

#include "views/generic/OSCheckBoxView.h"

#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "views/tests/ElementViewFixture.h"

namespace {

class OSCheckBoxViewTest : public ElementViewFixture {
protected:
    OSCheckBoxView& view(NodeModel& /*n*/) { return show<OSCheckBoxView>(10); }
};

} // namespace

TEST_F(OSCheckBoxViewTest, NamedBitsGetBoxesAndTheRestIsWrittenZero)
{
    auto* octets = part<MorivaOctetString>("EMV01.OctetValue.0");
    octets->setValue({0x89});
    build({viewRecord("OSBitViewModel", 10, "EMV01.OctetValue.0", "Flags|INITIAL_OS_LENGTH=1|7=Alarm|3=Low battery|0=Door open")});
    NodeModel& flags = *node(10);
    ASSERT_EQ(flags.getValueString().GetLength(), 8);
    ASSERT_EQ(flags.getEnumValueCount(), 3);
    OSCheckBoxView& v = view(flags);
    ASSERT_EQ(v.getChildCount(), 3);
    EXPECT_EQ(v.positions(), (std::vector<int>{0, 4, 7}));
    const int ids[] = {2, 6, 9};
    const char* labels[] = {"Alarm", "Low battery", "Door open"};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(v.box(j)->getId(), ids[j]);
        EXPECT_EQ(ui::test::shownText(*v.box(j)), labels[j]);
        EXPECT_EQ(v.box(j)->getRect(), (ui::Rect{20, 20 + 25 * j, 740, 45 + 25 * j})) << j;
    }
    // A bit without a label is read back as 0.
    EXPECT_EQ(flags.getValueString(), "10010001");
    EXPECT_EQ(v.getValueString(), "10000001");
    flags.setValueString("10001001");
    ui::test::pump();
    const CString text = flags.getValueString();
    EXPECT_EQ(v.getValueString(), text);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(v.box(j)->getCheck(), text[v.positions()[j]] == '1' ? 1 : 0) << j;

    // A click, then the pane's next application writes it.
    ui::test::click(*v.box(1), ui::Point{8, 12});
    EXPECT_TRUE(v.isModified());
    EXPECT_EQ(v.getValueString()[4], text[4] == '1' ? '0' : '1');
    flags.setValueString(v.getValueString());
    ui::test::pump();
    EXPECT_FALSE(v.isModified());
}

TEST_F(OSCheckBoxViewTest, AscendingEntriesOnlyReachTheLastBit)
{
    auto* octets = part<MorivaOctetString>("EMV01.OctetValue.0");
    octets->setValue({0xFF});
    build({viewRecord("OSBitViewModel", 10, "EMV01.OctetValue.0", "Flags|x|0=Low|3=Mid|7=High")});
    NodeModel& flags = *node(10);
    OSCheckBoxView& v = view(flags);
    ASSERT_EQ(v.getChildCount(), 1);
    EXPECT_EQ(v.positions(), (std::vector<int>{7}));
    EXPECT_EQ(v.getValueString(), "00000001");
}
