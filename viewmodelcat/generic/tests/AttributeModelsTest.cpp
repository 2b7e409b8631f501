#include <gtest/gtest.h>

#include "base/Hint.h"
#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/CurrentValueModel.h"
#include "viewmodelcat/generic/DateModel.h"
#include "viewmodelcat/generic/GenericAttributeViewModel.h"
#include "viewmodelcat/generic/ServiceModel.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

constexpr char kSection = '\xA7';

CString joined(std::initializer_list<const char*> fields)
{
    CString text;
    for (const char* f : fields) {
        if (!text.IsEmpty() || f != *fields.begin())
            text += kSection;
        text += f;
    }
    return text;
}

class AttributeModelsTest : public ElementModelTest {
protected:
    MorivaArray* levels() { return part<MorivaArray>("EMV01.Levels.0"); }
    // Element i of the levels array, grown when needed, set to the value.
    void setLevel(int i, std::uint16_t value) { dynamic_cast<MorivaUInt16*>(levels()->getElement(i))->setValue(value); }
    void setEntry(int i, std::uint16_t level, const char* name)
    {
        auto* entry = dynamic_cast<MorivaStructure*>(part<MorivaArray>("EMV01.LevelEntries.0")->getElement(i));
        ASSERT_NE(entry, nullptr);
        dynamic_cast<MorivaUInt16*>(entry->getElement(0))->setValue(level);
        dynamic_cast<MorivaVisibleString*>(entry->getElement(1))->setValue(name);
    }
    GenericAttributeViewModel* group(std::uint32_t key) { return dynamic_cast<GenericAttributeViewModel*>(node(key)); }

    // Second, minute, hour, day, month, year of a date structure.
    void setDate(const char* reference, std::initializer_list<int> fields)
    {
        auto* structure = part<MorivaStructure>(reference);
        const char* names[] = {"Second", "Minute", "Hour", "Day", "Month", "Year"};
        int i = 0;
        for (int value : fields)
            dynamic_cast<MorivaNumValue*>(structure->findByPath(names[i++]))->setValue64(value);
    }
};

// Grows the observed array by one element the first time one of its values
// changes, as a rule of the meter description might.
class GrowOnWrite : public AdvObserver {
public:
    explicit GrowOnWrite(MorivaArray* array) : m_array(array) {}
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (m_done || !hint || hint->getId() != HINT_VALUE_CHANGED)
            return;
        m_done = true;
        m_array->getElement(m_array->getElementCount());
    }

private:
    MorivaArray* m_array;
    bool m_done = false;
};

} // namespace

TEST_F(AttributeModelsTest, ArrayMembersAreLabelledAndPrinted)
{
    setLevel(0, 5);
    setLevel(1, 7);
    setLevel(2, 9);
    build({record("GenericAttributeViewModel", 10, "EMV01.Levels", "Thresholds#Level %i"),
           record("GenericAttributeViewModel", 11, "EMV01.Levels", "Plain"),
           record("GenericAttributeViewModel", 12, "EMV01.Levels", "One#A|PRT_OPT=COL"),
           record("GenericAttributeViewModel", 13, "EMV01.Levels", "Widths#A|PRT=0.4$0.6"),
           record("GenericAttributeViewModel", 14, "EMV01.Levels", "Widths#A|PRT=")});
    GenericAttributeViewModel* thresholds = group(10);
    ASSERT_NE(thresholds, nullptr);
    EXPECT_EQ(thresholds->title(), "Thresholds");
    EXPECT_EQ(thresholds->viewTypeCode(), 24);
    ASSERT_EQ(thresholds->getMemberCount(), 3);
    EXPECT_EQ(thresholds->getMember(0)->title(), "Level 0");
    EXPECT_EQ(thresholds->getMember(2)->title(), "Level 2");
    EXPECT_EQ(thresholds->getValueString(), joined({"5", "7", "9"}));
    EXPECT_EQ(thresholds->printText(), "Thresholds\n\tLevel %i:\t5\n\tLevel %i:\t7\n\tLevel %i:\t9");
    EXPECT_TRUE(thresholds->getPrintShape().helpTextFirst);
    EXPECT_EQ(thresholds->getPrintShape().getKind(), 7);
    EXPECT_EQ(thresholds->getPrintShape().labelColumnCount, 1);

    // Without labels the members print bare.
    EXPECT_EQ(group(11)->printText(), "Plain\n\t5\n\t7\n\t9");
    EXPECT_EQ(group(11)->getMember(1)->title(), "");

    EXPECT_TRUE(group(12)->isColumnsFlag());
    EXPECT_EQ(group(12)->printText(), "One\n\tA:\t5\n\tA:\t7\n\tA:\t9");
    EXPECT_FALSE(group(12)->isColumnsFlag());

    EXPECT_EQ(group(13)->getPrintShape().getColumnWidths(), "0.4|0.6");
    EXPECT_EQ(group(14)->getPrintShape().getColumnWidths(), "");
}

TEST_F(AttributeModelsTest, ArraysOfStructuresGiveOneMemberPerElement)
{
    setEntry(0, 1, "x");
    setEntry(1, 2, "414243");
    build({record("GenericAttributeViewModel", 10, "EMV01.LevelEntries", "Pairs#A#B"),
           record("GenericAttributeViewModel", 11, "EMV01.LevelEntries", "Pairs#A#B|PRT_OPT=COL"),
           record("GenericAttributeViewModel", 12, "EMV01.LevelEntries", "Pairs#A#B|TXT=TEXTO"),
           record("GenericAttributeViewModel", 13, "EMV01.DateTime", "Stamp#s#m")});
    GenericAttributeViewModel* pairs = group(10);
    ASSERT_EQ(pairs->getMemberCount(), 4);
    EXPECT_EQ(pairs->getMember(0)->title(), "A");
    EXPECT_EQ(pairs->getMember(1)->title(), "B");
    EXPECT_EQ(pairs->getMember(2)->title(), "A");
    EXPECT_EQ(pairs->getMember(3)->title(), "B");
    EXPECT_EQ(pairs->getValueString(), joined({"1", "x", "2", "414243"}));
    EXPECT_EQ(pairs->printText(), "Pairs\n\tA:\t1\n\tB:\tx\n\tA:\t2\n\tB:\t414243");
    EXPECT_EQ(group(11)->printText(), "Pairs\n\tA: 1\tB: x\n\tA: 2\tB: 414243");
    EXPECT_TRUE(group(12)->isHexTextFlag());
    EXPECT_EQ(group(12)->getMember(3)->getValueString(), "ABC");

    // A structure: one member per element, a missing label an empty title.
    GenericAttributeViewModel* stamp = group(13);
    ASSERT_EQ(stamp->getMemberCount(), 9);
    EXPECT_EQ(stamp->getMember(1)->title(), "m");
    EXPECT_EQ(stamp->getMember(2)->title(), "");

    // Fewer fields than members: the rest get an empty text (numbers keep
    // their value); more fields are ignored.
    pairs->setValueString(joined({"3", "y"}));
    EXPECT_EQ(pairs->getValueString(), joined({"3", "y", "2", ""}));
    pairs->setValueString(joined({"4", "z", "6", "w", "extra"}));
    EXPECT_EQ(pairs->getValueString(), joined({"4", "z", "6", "w"}));
}

TEST_F(AttributeModelsTest, AGrowingArrayRebuildsOncePerChange)
{
    setLevel(0, 5);
    build({record("GenericAttributeViewModel", 10, "EMV01.Levels", "Levels#L%i")});
    GenericAttributeViewModel* model = group(10);
    HintRecorder view;
    model->attach(&view, static_cast<InterThreadNotifyPost*>(nullptr));
    ASSERT_EQ(model->getMemberCount(), 1);

    setLevel(1, 7);
    EXPECT_EQ(view.count(GenericAttributeViewModel::kHintMembersRebuilt), 1);
    ASSERT_EQ(model->getMemberCount(), 2);
    EXPECT_EQ(model->getMember(1)->title(), "L1");
    setLevel(2, 9);
    EXPECT_EQ(view.count(GenericAttributeViewModel::kHintMembersRebuilt), 2);

    // A value change and a change of part flags keep the members.
    NodeModel* first = model->getMember(0);
    HintRecorder memberView;
    first->attach(&memberView, static_cast<InterThreadNotifyPost*>(nullptr));
    setLevel(0, 6);
    EXPECT_GT(memberView.count(HINT_VALUE_CHANGED), 0);
    first->detach(&memberView);
    const Hint flags(HINT_STATE_FLAGS);
    levels()->getElement(0)->notify(levels()->getElement(0), &flags);
    EXPECT_EQ(view.count(GenericAttributeViewModel::kHintMembersRebuilt), 2);
    EXPECT_EQ(model->getMember(0), first);

    // An edit after the rebuilds reaches every element.
    model->setValueString(joined({"1", "2", "3"}));
    EXPECT_EQ(model->getValueString(), joined({"1", "2", "3"}));
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(levels()->getElement(2))->getValue(), 3);
    EXPECT_EQ(view.count(GenericAttributeViewModel::kHintMembersRebuilt), 2);
    model->detach(&view);
}

TEST_F(AttributeModelsTest, AnEditThatChangesTheStructureRebuildsOnceAfterTheWrites)
{
    setLevel(0, 5);
    setLevel(1, 7);
    build({record("GenericAttributeViewModel", 10, "EMV01.Levels", "Levels#L%i")});
    GenericAttributeViewModel* model = group(10);
    HintRecorder view;
    model->attach(&view, static_cast<InterThreadNotifyPost*>(nullptr));
    GrowOnWrite rule(levels());
    levels()->attach(&rule, static_cast<InterThreadNotifyPost*>(nullptr));

    model->setValueString(joined({"1", "2"}));
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(levels()->getElement(0))->getValue(), 1);
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(levels()->getElement(1))->getValue(), 2);
    EXPECT_EQ(view.count(GenericAttributeViewModel::kHintMembersRebuilt), 1);
    ASSERT_EQ(model->getMemberCount(), 3);
    EXPECT_EQ(model->getValueString(), joined({"1", "2", "0"}));
    levels()->detach(&rule);
    model->detach(&view);
}

TEST_F(AttributeModelsTest, AnAnyValueGivesOneMemberForWhatItHolds)
{
    build({record("GenericAttributeViewModel", 10, "EMV01.AnyValue", "Any#Value"),
           record("GenericAttributeViewModel", 11, "EMV01.TextValue", "Plain#Value")});
    GenericAttributeViewModel* model = group(10);
    ASSERT_EQ(model->getMemberCount(), 1);
    EXPECT_EQ(model->getMember(0)->title(), "Value");
    EXPECT_EQ(model->getValueString(), "-1");

    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("EMV01.AnyValue", false, false));
    auto* any = dynamic_cast<MorivaAny*>(info.getAttribute(0)->getValuePart());
    ASSERT_NE(any, nullptr);
    auto* text = new MorivaVisibleString;
    text->setValue("now text");
    any->setValuePart(text);
    any->notifyChanged();
    ASSERT_EQ(model->getMemberCount(), 1);
    EXPECT_EQ(model->getValueString(), "now text");

    // A plain value gives no members: the title line alone.
    EXPECT_EQ(group(11)->getMemberCount(), 0);
    EXPECT_EQ(group(11)->getValueString(), "");
    EXPECT_EQ(group(11)->printText(), "Plain\n");
}

TEST_F(AttributeModelsTest, DateValueTextsAndTheAllZeroStructure)
{
    auto* season = part<MorivaUInt8>("EMV01.DateTime.0.8");
    build({record("DateModel", 10, "EMV01.PlainDateTime", "Plain"),
           record("DateModel", 11, "EMV01.DateTime", "Full|Label|Date")});
    EXPECT_EQ(node(10)->getValueString(), "255|255|255|255|255|65535|0|0|0");
    EXPECT_EQ(node(11)->getValueString(), "255|255|255|255|255|65535|0|0|0");
    EXPECT_EQ(node(10)->viewTypeCode(), 16);

    node(11)->setValueString("30|5|14|31|12|2024|1|1|0");
    EXPECT_EQ(node(11)->getValueString(), "30|5|14|31|12|2024|1|1|0");
    season->setValue(1);
    node(11)->setValueString("30|5|14|31|12|2024|1|1");
    EXPECT_EQ(season->getValue(), 0);
    node(10)->setValueString("0|0|12|255|255|65535|0|1|0");
    EXPECT_EQ(node(10)->getValueString(), "0|0|12|255|255|65535|0|1|0");

    // A structure with Season 1 never counts as empty.
    setDate("EMV01.DateTime.0", {0, 0, 0, 0, 0, 0});
    season->setValue(1);
    DateModel kept(part<MorivaStructure>("EMV01.DateTime.0"), "Kept", nullptr);
    EXPECT_EQ(kept.getValueString(), "0|0|0|1|1|1|1|1|1");
}

TEST_F(AttributeModelsTest, DatePrintTexts)
{
    struct Case {
        const char* specification;
        std::initializer_list<int> fields; // second, minute, hour, day, month, year
        const char* printed;
    };
    const Case cases[] = {
        {"Due|Label|Date", {30, 20, 10, 254, 2, 2024}, "\tlast/02/2024 10:20:30"},
        {"Due|Label|Date", {30, 20, 10, 253, 2, 2024}, "\t2nd last/02/2024 10:20:30"},
        {"Due|Label|Date", {30, 20, 10, 5, 0, 2024}, "\t05/00/2024 10:20:30"},
        {"Due|Label|Date", {60, 20, 10, 5, 1, 2024}, "\t05/01/2024 10:20:60"},
        {"Due|Label|Date", {61, 20, 10, 5, 1, 2024}, "\t05/01/2024 10:20"},
        {"Due|Label|Date", {5, 10, 25, 5, 1, 2024}, "\t05/01/2024 :05"},
        {"Due|Label|Date", {0, 0, 12, 255, 255, 65535}, "\t 12:00:00"},
        {"Due", {0, 30, 12, 5, 1, 2024}, "\t 12:30:00"},
        {"Due|Date", {0, 30, 12, 5, 1, 2024}, "\t 12:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        setDate("EMV01.PlainDateTime.0", c.fields);
        DateModel model(part<MorivaStructure>("EMV01.PlainDateTime.0"), c.specification, dd.get());
        EXPECT_EQ(model.printText(), c.printed);
        EXPECT_EQ(model.getExportText(), CString(c.printed).Mid(1));
    }
    // Month 0 prints as 00 but reads as 1.
    setDate("EMV01.PlainDateTime.0", {30, 20, 10, 5, 0, 2024});
    EXPECT_EQ(DateModel(part<MorivaStructure>("EMV01.PlainDateTime.0"), "D", nullptr).getValueString(),
              "30|20|10|5|1|2024|1|1|0");

    // With validity members the flags decide; a season other than 0 adds S.
    setDate("EMV01.DateTime.0", {30, 20, 10, 5, 1, 2024});
    part<MorivaUInt8>("EMV01.DateTime.0.6")->setValue(1);
    part<MorivaUInt8>("EMV01.DateTime.0.7")->setValue(0);
    part<MorivaUInt8>("EMV01.DateTime.0.8")->setValue(1);
    DateModel full(part<MorivaStructure>("EMV01.DateTime.0"), "Due|Label|Date", nullptr);
    EXPECT_EQ(full.printText(), "\t05/01/2024  S");
}

TEST_F(AttributeModelsTest, TheCalendarComesFromTheHeaderOrTheSettings)
{
    setDate("EMV01.PlainDateTime.0", {0, 0, 12, 255, 255, 65535});
    auto* structure = part<MorivaStructure>("EMV01.PlainDateTime.0");
    {
        DateModel missing(structure, "Due|Label|Date", dd.get());
        EXPECT_TRUE(missing.useGregorianCalendar(false));
    }
    for (const auto& [value, gregorian] :
         std::vector<std::pair<const char*, bool>>{{"JALAALI", false}, {"jalaali", false}, {"Gregorian", true}, {"", true}}) {
        SCOPED_TRACE(value);
        dd->getFileInfo().setValue("CalendarBase", value);
        DateModel model(structure, "Due|Label|Date", dd.get());
        EXPECT_EQ(model.useGregorianCalendar(false), gregorian);
        EXPECT_EQ(model.printText(), gregorian ? "\t 12:00:00" : "\t00/00/0000 12:00:00");
    }
    // Without a description the settings decide, and the decision stays
    // until it is asked again.
    setNumber("ZuraViv", "CalendarBase", 1);
    DateModel fromSettings(structure, "Due", nullptr);
    EXPECT_FALSE(fromSettings.useGregorianCalendar(false));
    setNumber("ZuraViv", "CalendarBase", 0);
    EXPECT_FALSE(fromSettings.useGregorianCalendar(false));
    EXPECT_TRUE(fromSettings.useGregorianCalendar(true));
    // Only 1 is the Jalali calendar.
    setNumber("ZuraViv", "CalendarBase", 2);
    EXPECT_TRUE(fromSettings.useGregorianCalendar(true));
}

TEST_F(AttributeModelsTest, DateOverAVisibleString)
{
    build({record("DateModel", 10, "EMV01.TextValue.0", "Stamp")});
    auto* text = part<MorivaVisibleString>("EMV01.TextValue.0");
    ASSERT_NE(dynamic_cast<DateModelVS*>(node(10)), nullptr);
    text->setValue("2023-7-4 8:05:00");
    EXPECT_EQ(node(10)->getValueString(), "00|05|8|4|7|2023|1|1|0");
    EXPECT_EQ(node(10)->printText(), "2023-7-4 8:05:00");
    text->setValue("");
    EXPECT_EQ(node(10)->getValueString(), "0|0|0|1|1|2000|1|1|0");
    node(10)->setValueString("5|4|3|2|1|2024|0|0|0");
    EXPECT_EQ(text->getValue(), "2024-1-2 3:4:5");
    node(10)->setValueString("5");
    EXPECT_EQ(text->getValue(), "2000-1-1 0:0:5");
}

TEST_F(AttributeModelsTest, ScalerAndUnitWithTheUnitsName)
{
    auto* scaler = part<MorivaInt8>("EMV01.ScalerUnit.0.0");
    auto* unit = number("EMV01.ScalerUnit.0.1");
    scaler->setValue(-3);
    unit->setValue64(30);
    build({record("UnitScaleModel", 10, "EMV01.ScalerUnit", "Unit|27=power,30=energy"),
           record("UnitScaleModel", 11, "EMV01.ScalerUnit", "Unit")});
    EXPECT_EQ(node(10)->getValueString(), "-3|30|energy");
    EXPECT_EQ(node(11)->getValueString(), "-3|30|");
    EXPECT_EQ(node(10)->viewTypeCode(), 22);
    unit->setValue64(33);
    EXPECT_EQ(node(10)->getValueString(), "-3|33|");
    node(10)->setValueString("1|27|power");
    EXPECT_EQ(scaler->getValue(), -3);
    EXPECT_EQ(unit->getValue64(), 33);
}

TEST_F(AttributeModelsTest, CurrentValuesWithScalerAndUnit)
{
    struct Case {
        const char* value;
        int scaler;
        int unit;
        const char* logicalName;
        const char* shown;
    };
    const Case cases[] = {
        {"1234", 0, 30, "", "1.234 kWh"},
        {"1234", 2, 30, "", "0.1234 MWh"},
        {"1234", 3, 30, "", "1234 kWh"},
        {"1234", -2, 35, "", "12.34 V"},
        {"230.5", 0, 35, "", "230.5 V"},
        {"230.5 V", 0, 35, "", "230.5 V"},
        {"0012", 0, 255, "", "0012"},
        {"07DF030705140509FF800000", 0, 255, "", "07.03.2015 20:05:09"},
        {"07DF030705140509FF800000", 0, 255, "0-0:C.1.0", "07DF030705140509FF800000"},
        {"4142430000", 0, 255, "", "ABC"},
        {"41424300", 0, 254, "", "ABC"},
        {"3F", 0, 254, "", "?"},
    };
    build({record("CurrentValueModel", 10, "CUV01", "Energy")});
    NodeModel* model = node(10);
    ASSERT_NE(dynamic_cast<CurrentValueModel*>(model), nullptr);
    EXPECT_FALSE(model->isReadWrite(true, 0, -1, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        part<MorivaVisibleString>("CUV01.CurrentValue.0")->setValue(c.value);
        part<MorivaVisibleString>("CUV01.LogicalName.0")->setValue(c.logicalName);
        part<MorivaInt8>("CUV01.UnitScale.0.0")->setValue(static_cast<std::int8_t>(c.scaler));
        number("CUV01.UnitScale.0.1")->setValue64(c.unit);
        EXPECT_EQ(model->getValueString(), c.shown);
    }
    model->setValueString("1");
    EXPECT_EQ(part<MorivaVisibleString>("CUV01.CurrentValue.0")->getValue(), "3F");
}

// The view's own unit spellings beside the shared ones (Windows-1252).
TEST(CurrentValueModelUnits, SpellingsByCode)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "yr"},          {9, "degree centigrade"}, {10, "amount"},       {13, "m\xB3"},    {14, "m\xB3N"},
        {16, "m\xB3N/h"},   {18, "m\xB3N/d"},         {19, "L"},            {29, "var"},      {32, "varh"},
        {38, "Ohm"},        {39, "rho"},              {45, "1/Wh"},         {47, "1/VAh"},    {48, "V\xB2h"},
        {50, "Kg/s"},       {55, "1/m\xB3    "},      {57, "Ah"},           {254, "other unit"}, {0, ""},
        {58, ""},           {255, ""},                {-1, ""},             {300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentValueModel::unitText(c.code), c.text) << c.code;
}

TEST_F(AttributeModelsTest, ServicesStoreAndNotifyEvenAnEqualValue)
{
    build({record("ServiceModel", 10, "EMV01.Command.0", "Reset|Go|5"),
           record("ServiceModel", 11, "EMV01.Command.0", "Two|Go"),
           record("ServiceModel", 12, "EMV01.CommandText.0", "Send|Go"),
           record("ServiceModel", 13, "EMV01.Command.0", "Quiet|Go|1|nofieldparam")});
    auto* command = part<MorivaInt8>("EMV01.Command.0");
    auto* text = part<MorivaVisibleString>("EMV01.CommandText.0");
    EXPECT_EQ(node(10)->viewTypeCode(), 17);
    EXPECT_EQ(node(10)->specTail(), "Go|5");
    EXPECT_EQ(node(10)->printText(), "");

    command->setValue(5);
    command->clearFlagsDeep(MorivaPartFlags::L_MODIFIED, false);
    // The tree shows the temporary state bits.
    command->setOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE, false);
    HintRecorder observer;
    command->attach(&observer, static_cast<InterThreadNotifyPost*>(nullptr));
    node(10)->execute();
    EXPECT_EQ(command->getValue(), 5);
    EXPECT_GT(observer.count(HINT_VALUE_CHANGED), 0);
    EXPECT_TRUE(command->isFlagged());
    EXPECT_EQ(node(10)->getImageIndex(), 10);
    command->detach(&observer);

    node(10)->setValueString("9");
    EXPECT_EQ(node(10)->getValueString(), "9");
    node(10)->execute();
    EXPECT_EQ(command->getValue(), 5);
    node(11)->execute();
    EXPECT_EQ(command->getValue(), 0);

    text->setValue("before");
    node(12)->execute();
    EXPECT_EQ(text->getValue(), "");
    node(12)->setValueString("abc");
    text->setValue("zzz");
    node(12)->execute();
    EXPECT_EQ(text->getValue(), "abc");

    // No field-parameter mark for a NOFIELDPARAM node, whatever its case.
    node(13)->markForParametrisation(1);
    EXPECT_FALSE(command->isFieldParam());
    node(10)->markForParametrisation(1);
    EXPECT_TRUE(command->isFieldParam());
}
