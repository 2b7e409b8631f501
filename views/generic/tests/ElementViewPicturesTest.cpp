// Pictures of the element views, compared with the committed ones.
#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "views/generic/CheckBoxViews.h"
#include "views/generic/ChoiceViews.h"
#include "views/generic/DateView.h"
#include "views/generic/GenericAttributeView.h"
#include "views/generic/GridCtrlView.h"
#include "views/generic/HugeTextView.h"
#include "views/generic/IdDetailViews.h"
#include "views/generic/IdStringView.h"
#include "views/generic/LinkedChoiceViews.h"
#include "views/generic/OSCheckBoxView.h"
#include "views/generic/RowViews.h"
#include "views/generic/ServiceView.h"
#include "views/generic/TariffControlDetailView.h"
#include "views/generic/TextView.h"
#include "views/generic/TimeView.h"
#include "views/generic/TreeStateButtonView.h"
#include "views/generic/UnitScaleView.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

using ElementViewPicturesTest = ElementViewFixture;

} // namespace

TEST_F(ElementViewPicturesTest, CheckBoxViewWithTurnedLabels)
{
    part<MorivaNumValue>("CHV01.ByteA.0")->setValue64(0x5A);
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Flags|Alarm|Door|Low|Bit 3|Bit 4|Bit 5|Bit 6|Bit 7")});
    auto& view = show<CheckBoxView>(10, 0, 1);
    view.resize({400, view.getRect().height()});
    ui::test::expectMatchesReference(view, "check_box_view");
}

TEST_F(ElementViewPicturesTest, DateViewWithWildcards)
{
    build({viewRecord("DateModel", 10, "EMV01.DateTime", "Stamp|When|Time|Date|DayList|EveryMonth")});
    node(10)->setValueString("30|20|10|254|3|2024|1|1|0");
    auto& view = show<DateView>(10, 0);
    view.resize({560, view.getRect().height()});
    // No field selected: the picture does not depend on the focus.
    focusAway();
    ui::test::expectMatchesReference(view, "date_view");
}

TEST_F(ElementViewPicturesTest, ServiceViewWithList)
{
    build({viewRecord("ServiceModel", 10, "EMV01.Command.0", "Mode|Execute|Off=0,On=1")});
    auto& view = show<ServiceView>(10, 0);
    view.resize({400, view.getRect().height()});
    ui::test::expectMatchesReference(view, "service_view");
}

namespace {

// Views whose controls sit in the pane beside their own window are
// pictured as the pane shows them: the pane's picture cut to the view.
class PaneViewPicturesTest : public ElementViewFixture {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        m_pane.resize({800, 600});
        // The focus goes to a box in a corner that no picture covers.
        m_away.create(&m_pane, 9999, ui::Rect{770, 575, 790, 595}, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP);
    }
    void expectPicture(const GroupView& view, const std::string& name)
    {
        focusAway();
        ui::test::pump();
        // A row view's window need not cover its row: the row is its width
        // and height from where it was placed.
        ui::Rect r = view.getRect();
        if (!view.drawsFrame())
            r = ui::Rect::fromSize(r.left, r.top, view.getViewWidth(), view.getHeight());
        ui::test::expectMatchesReference(m_pane.grab().copy(r), name);
    }
};

// A group that shows its members as the generic attribute view does.
class AttributeGroup : public GroupViewModelBase {
public:
    AttributeGroup() { releaseNotifications(); }
    void add(std::uint16_t code, const char* title, const char* value)
    {
        auto* n = new FakeNode(code);
        n->setTitle(title);
        n->value = value;
        addMember(n);
    }
};

} // namespace

TEST_F(PaneViewPicturesTest, TextViewWithTextLimit)
{
    build({viewRecord("Int16Model", 10, "EMV01.Int16Value.0", "Offset|4")});
    part<MorivaNumValue>("EMV01.Int16Value.0")->setValue64(-12);
    expectPicture(show<TextView>(10), "text_view");
}

TEST_F(PaneViewPicturesTest, DropDownViewWithPickedEntry)
{
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|Off|On|Auto|Eco|Boost|Night", "0")});
    part<MorivaNumValue>("EMV01.EnumValue.0")->setValue64(3);
    expectPicture(show<DropDownView>(10), "drop_down_view");
}

TEST_F(PaneViewPicturesTest, RadioButtonViewWithCheckedEntry)
{
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|Off|On|Auto", "0")});
    part<MorivaNumValue>("EMV01.EnumValue.0")->setValue64(1);
    expectPicture(show<RadioButtonView>(10), "radio_button_view");
}

TEST_F(PaneViewPicturesTest, LinkEnumViewWithOfferedEntries)
{
    build({viewRecord("LinkedEnumModel", 10, "EMV01.EnumValue.0", "Many|a|b|c|d|e|f|g", "\"\"")});
    part<MorivaNumValue>("EMV01.EnumValue.0")->setValue64(2);
    expectPicture(show<LinkEnumView>(10), "link_enum_view");
}

TEST_F(PaneViewPicturesTest, LinkedRadioButtonViewWithLongEntry)
{
    build({viewRecord("LinkedEnumModel", 10, "EMV01.EnumValue.0",
                      "Source|Off|Input one with a long explanation of what it measures|Input 2|Input 3", "\"0|1|2\"")});
    part<MorivaNumValue>("EMV01.EnumValue.0")->setValue64(1);
    expectPicture(show<LinkedRadioButtonView>(10), "linked_radio_button_view");
}

TEST_F(PaneViewPicturesTest, TimeViewWithSeconds)
{
    FakeNode n(15);
    n.value = "3661";
    n.setSpecRange("T|HH:mm:ss|Start|Sec", 1, 3);
    expectPicture(placed(new TimeView(&n, &m_pane)), "time_view");
}

TEST_F(PaneViewPicturesTest, GenericAttributeViewWithMembers)
{
    AttributeGroup g;
    g.setTitle("Register");
    g.add(4, "Value", "1234");
    g.add(4, "Name", "abc|12");
    expectPicture(placed(new GenericAttributeView(&g, &m_pane, &createGroupView), 0, 0), "generic_attribute_view");
}

TEST_F(PaneViewPicturesTest, UnitScaleViewSpelledOut)
{
    ASSERT_TRUE(m_texts.parse("27714 \"Scaler\"\n27715 \"Unit\"\n"));
    FakeNode n(22);
    n.setTitle("Energy");
    n.value = "-3|30|energy";
    expectPicture(placed(new UnitScaleView(&n, &m_pane)), "unit_scale_view");
}

TEST_F(PaneViewPicturesTest, OSCheckBoxViewWithNamedBits)
{
    part<MorivaOctetString>("EMV01.OctetValue.0")->setValue({0x89});
    build({viewRecord("OSBitViewModel", 10, "EMV01.OctetValue.0", "Flags|INITIAL_OS_LENGTH=1|7=Alarm|3=Low battery|0=Door open")});
    expectPicture(show<OSCheckBoxView>(10), "os_check_box_view");
}

TEST_F(PaneViewPicturesTest, HugeTextViewWithLines)
{
    // The box takes the pane's height less the rows around it; the pane
    // then grows so that the whole view is seen.
    m_pane.resize({800, 320});
    build({viewRecord("HugeText", 10, "EMV01.TextValue.0", "Notes")});
    node(10)->setValueString("First line\r\nSecond line");
    HugeTextView& view = show<HugeTextView>(10, 0);
    m_pane.resize({800, 600});
    expectPicture(view, "huge_text_view");
}

TEST_F(PaneViewPicturesTest, HorizCheckBoxViewInTheRowColumns)
{
    part<MorivaNumValue>("CHV01.ByteA.0")->setValue64(0x05);
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Bits|B0|B1|B2|B3|B4|B5|B6|B7")});
    expectPicture(show<HorizCheckBoxView>(10), "horiz_check_box_view");
}

TEST_F(PaneViewPicturesTest, FolderViewWithHeadings)
{
    build({"  ViewModel 20 1 \"Page|_Mark|Plain\" \"\" \"\" \"0\"\r\n" +
           viewRecord("Int8Model", 21, "EMV01.Int8Value.0", "First")});
    node(21)->getOrCreateShape()->text = "40|40|40";
    GroupView* made = createGroupView(node(20), &m_pane, 1, node(21));
    ASSERT_NE(dynamic_cast<FolderView*>(made), nullptr);
    expectPicture(placed(made), "folder_view");
}

TEST_F(PaneViewPicturesTest, SeparatorViewDashedRow)
{
    build({viewRecord("SeparatorModel", 10, "CHV01.Long0.0", "x")});
    expectPicture(show<SeparatorView>(10), "separator_view");
}

TEST_F(PaneViewPicturesTest, ArrowViewFourColumns)
{
    build({viewRecord("ArrowModel", 10, "CHV01.Long0.0", "Energy|4|x|TYPE=TOU")});
    expectPicture(show<ArrowView>(10), "arrow_view");
}

TEST_F(PaneViewPicturesTest, DoubleViewWithLimit)
{
    FakeNode n(12);
    n.setTitle("Factor");
    n.value = "1.5|8";
    expectPicture(placed(new DoubleView(&n, &m_pane)), "double_view");
}

TEST_F(PaneViewPicturesTest, GridCtrlViewWeekTable)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    node(10)->setValueString((weekTableRow("work", "1111122") + weekTableRow("free", "2222222")).c_str());
    expectPicture(show<GridCtrlView>(10, 0), "grid_ctrl_view");
}

TEST_F(PaneViewPicturesTest, HorizTreeStateButtonViewThreeStates)
{
    FakeNode n(10);
    n.value = "0120|1";
    n.setSpecRange("R|1|3", 1, 2);
    expectPicture(placed(new HorizTreeStateButtonView(&n, &m_pane)), "horiz_tree_state_button_view");
}

TEST_F(PaneViewPicturesTest, HorizIdDetailViewOneLine)
{
    FakeNode n(101);
    identifiedRegister(n);
    // The columns as the register folder above the rows sets them.
    ViewDecl::setColumnWidths({"100", "120", "90"});
    expectPicture(placed(new HorizIdDetailView(&n, &m_pane, 0)), "horiz_id_detail_view");
}

TEST_F(PaneViewPicturesTest, VerticalIdDetailViewStackedRows)
{
    FakeNode n(101);
    identifiedRegister(n);
    expectPicture(placed(new VerticalIdDetailView(&n, &m_pane, 1)), "vertical_id_detail_view");
}

TEST_F(PaneViewPicturesTest, TariffControlDetailViewSelection)
{
    build({viewRecord("TariffControlModel", 10, "EMV01.OctetValue.0", "Control|x|Tariffs|Rates!T1!T2!T3")});
    node(10)->setValueString("T1#1|T2#0");
    expectPicture(show<TariffControlDetailView>(10), "tariff_control_detail_view");
}

TEST_F(PaneViewPicturesTest, IdStringViewWithCommas)
{
    build({viewRecord("IdStringModel", 10, "EMV01.TextValue.0", "Ident|15")});
    node(10)->setValueString("AB12");
    expectPicture(show<IdStringView>(10), "id_string_view");
}
