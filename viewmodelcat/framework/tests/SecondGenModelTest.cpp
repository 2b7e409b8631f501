/*
 * Runs second-generation view models against a device description: reading their specification,
 * availability and enabling by configuration class, visibility by masks, default values, Lorne
 * records, watches, logical names, icons and equality. The fixture sets up a meter of user class 2
 * and clears shared state afterwards. A typical test binds a model to part paths, changes the
 * parts directly, and then checks what the model reports or writes back. Because models look at
 * the parts when asked, the meter can be changed between two calls on the same model. Edited
 * supplies a fixed object list, and the classes derived from it record the calls they receive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/ResourceMgmt.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/tests/EditorFixture.h"

namespace {

// A model that edits the objects it is given.
class Edited : public Res2ndGenModel {
public:
    // The parameters are object names separated by "|", such as "IDN01|IDN02".
    Edited(const ModelInfo& info, const CString& spec, const CString& parameters)
        : Res2ndGenModel(info, spec, false), m_parameters(parameters)
    {
    }
    // Returning the stored list lets a test choose the edited objects independently of the part
    // the model is bound to.
    CString getParameterList() const override { return m_parameters; }

private:
    CString m_parameters;
};

class SecondGenModelTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A meter of the configuration-pair family, user configuration class 2.
        meter("2");
    }
    void TearDown() override
    {
        dd.reset();
        // The stream creator is a single shared instance; dropping it keeps its state out of the
        // next test.
        GenericViewStreamCreate::destroyInstance();
        // One test turns this program-wide switch off. Without the reset, Lorne models in later
        // tests would start out hidden.
        setLorneElementsShown(true);
        EditorFixture::TearDown();
    }

    // The class is the first character of a 30-character text: "2" gives 2 followed by 29 zeros.
    // It may be called again in the middle of a test, and models already built then answer for the
    // new class.
    void meter(const std::string& userClass)
    {
        qj("QJRM0205000p0000", "H03", (userClass + std::string(29, '0')).c_str());
    }
    std::unique_ptr<Res2ndGenModel> model(const char* references, const char* spec, bool reserved = false)
    {
        return std::make_unique<Res2ndGenModel>(*refs(references), spec, reserved);
    }

};

TEST_F(SecondGenModelTest, SpecificationIsReadIntoFields)
{
    auto m = model("CFG01.SoftwareVersion.0",
                   "title=Main|type=linked|Enable=C4,!C7,C,!C12|LENGTH|IDSTRING=No|available=c2|X=a=b|"
                   "Scaler=0.1|TITLE=Second|extType=ServiceTree,x|Foo=bar|SENDTOMETER=CFG01.TransmittingContacts.0");
    // Keys are stored in upper case and in the order given. Repeated and unknown ones, such as the
    // second TITLE and FOO, stay in the list.
    EXPECT_EQ(m->getSpecKeys(), "TITLE|TYPE|ENABLE|LENGTH|IDSTRING|AVAILABLE|X|SCALER|TITLE|EXTTYPE|FOO|SENDTOMETER");
    // With TITLE given twice, the field keeps the last value while getSpecValue() finds the first.
    EXPECT_EQ(m->getTitleText(), "Second");
    EXPECT_EQ(m->getSpecValue("title"), "Main");
    // "X=a=b" has a second "=", and its value reads as empty although the key is recorded.
    EXPECT_EQ(m->getSpecValue("X"), "");
    EXPECT_EQ(m->getSpecValue("foo"), "bar");
    EXPECT_TRUE(m->hasSpecKey("FOO"));
    // This lookup takes the key exactly as stored, in upper case, whereas getSpecValue() accepts
    // any case.
    EXPECT_FALSE(m->hasSpecKey("foo"));
    EXPECT_EQ(m->getTypeKeyword(), "LINKED");
    EXPECT_EQ(m->getAvailableSpec(), "C2");
    EXPECT_EQ(m->getScaler(), "0.1");
    // A key without "=" is recorded, but its number stays 0.
    EXPECT_EQ(m->getLength(), 0);
    EXPECT_FALSE(m->hasIdString());
    EXPECT_TRUE(m->isServiceTreeOnly());
    EXPECT_EQ(m->getEnumSplitter(), ",");
    EXPECT_EQ(m->title(), "");
    // Of "C4,!C7,C,!C12" the first two become conditions; "C", which has no digit, and "!C12",
    // which has two, are left out.
    ASSERT_EQ(m->getEnableConditionCount(), 2);
    EXPECT_EQ(m->getEnableClass(0), 4);
    // The polarity is true for a plain class and false for one marked with "!".
    EXPECT_TRUE(m->getEnablePolarity(0));
    EXPECT_EQ(m->getEnableClass(1), 7);
    EXPECT_FALSE(m->getEnablePolarity(1));
    EXPECT_TRUE(m->isSendToMeter());
    EXPECT_EQ(m->getSendToMeterPart(), number("CFG01.TransmittingContacts.0"));
    EXPECT_EQ(m->getPrintShape().getKind(), 7);

    // SENDTOMETER switches its part; a path to a text part binds nothing.
    EXPECT_TRUE(m->setSendToMeterValue(1));
    EXPECT_TRUE(m->mustSendToMeter());
    // The number part accepts 5 as well, so the call succeeds, but of the two values tried here 1
    // alone reads as a wish to send.
    EXPECT_TRUE(m->setSendToMeterValue(5));
    EXPECT_FALSE(m->mustSendToMeter());
    auto textTarget = model("CFG01.SoftwareVersion.0", "SENDTOMETER=CFG01.SoftwareVersion.0|PRINT=x,startNewPage");
    EXPECT_FALSE(textTarget->setSendToMeterValue(1));
    EXPECT_TRUE(textTarget->getPrintShape().startNewPage);
}

TEST_F(SecondGenModelTest, AvailabilityMeasuredTextAndConfigurationClass)
{
    // The fixture's meter has class 2, so AVAILABLE=C7 makes this model unavailable at first and
    // available once the class changes to 7.
    auto m = model("CFG01.SoftwareVersion.0", "AVAILABLE=C7|MEASURED=A,B=C7,C=C2|ENABLE=C7,!C2");
    auto plain = model("CFG01.SoftwareVersion.0", "MEASURED=A|B");
    // Without an AVAILABLE key a model is available.
    EXPECT_TRUE(plain->evaluateAvailable());
    EXPECT_EQ(m->getConfigurationClass(), 2);
    EXPECT_FALSE(m->evaluateAvailable());
    EXPECT_FALSE(m->isAvailable());
    EXPECT_FALSE(m->isVisible(false, -1, -1));
    EXPECT_EQ(m->getMeasuredText(), "A,");

    // Both flags are written by the call. They start as true so that the later false results can
    // only come from checkEnableChange().
    bool enabled = true;
    bool copy = true;
    EXPECT_FALSE(m->checkEnableChange(enabled, copy)); // first call records the class
    EXPECT_FALSE(m->checkEnableChange(enabled, copy)); // unchanged
    meter("7");
    EXPECT_EQ(m->getConfigurationClass(), 7);
    EXPECT_TRUE(m->evaluateAvailable());
    EXPECT_TRUE(m->isAvailable());
    // "A" has no condition and is listed for both classes, "B=C7" joins at class 7. A comma
    // follows each item, the last one included.
    EXPECT_EQ(m->getMeasuredText(), "A,B,");
    // The move from class 2 to class 7 is reported because ENABLE names C7; the flags then say
    // enabled. Going back to 2 meets "!C2" and reports disabled.
    EXPECT_TRUE(m->checkEnableChange(enabled, copy));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(copy);
    meter("2");
    EXPECT_TRUE(m->checkEnableChange(enabled, copy));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(copy);
    meter("4");
    EXPECT_FALSE(m->checkEnableChange(enabled, copy)); // class 4 is not named
    // The reset forgets the recorded class, so the next call counts as a first one again: it
    // records 7 and reports nothing, although the class has changed from 4.
    m->resetPrepared(true);
    meter("7");
    EXPECT_FALSE(m->checkEnableChange(enabled, copy));
}

TEST_F(SecondGenModelTest, LastMaskElementIsLeftOutOfAccessAndReservedVisibility)
{
    for (bool reserved : {false, true}) {
        auto m = model("CFG01.SoftwareVersion.0", "TITLE=t", reserved);
        ViewMask mask;
        // Position -1 appends, so the elements for 1, 2 and 3 end up at indexes 0, 1 and 2.
        for (std::uint32_t i = 1; i <= 3; ++i)
            m->insertMaskElement(mask.findOrCreateElement(i), -1);
        ViewMaskElement* last = m->getMaskElement(2);
        last->setReadWrite(false, false);
        last->setVisible(false, false);
        // The last element forbids writing, yet access stays open however it is asked for, whether
        // the model is reserved or not.
        EXPECT_TRUE(m->isReadWrite(true, -1, -1, false)) << reserved;
        EXPECT_TRUE(m->isReadWrite(true, 2, -1, false)) << reserved;
        EXPECT_TRUE(m->isReadWrite(true, 0, 2, false)) << reserved;
        // For visibility the last element is passed over in a reserved model alone, so the
        // expected answer equals the flag itself.
        EXPECT_EQ(m->isVisible(true, -1, -1), reserved);
        EXPECT_EQ(m->isVisible(true, 2, -1), reserved);
        // A restriction on an element before the last one counts in both cases. It is felt when
        // asking with -1, -1 and not when asking for element 0 alone.
        m->getMaskElement(1)->setReadWrite(false, false);
        m->getMaskElement(1)->setVisible(false, false);
        EXPECT_FALSE(m->isReadWrite(true, -1, -1, false));
        EXPECT_FALSE(m->isVisible(true, -1, -1));
        EXPECT_TRUE(m->isVisible(true, 0, 0));
        // Index 5 lies beyond the three elements, and the answer is no access.
        EXPECT_FALSE(m->isReadWrite(true, 5, 5, false));
    }
}

// With the last mask switched off, an unavailable model still shows in
// the tree by the other masks alone.
TEST_F(SecondGenModelTest, TreeVisibilityWithTheLastMaskOff)
{
    auto m = model("CFG01.SoftwareVersion.0", "AVAILABLE=C7");
    // The two elements come from separate masks so that one can be disabled by itself; elements of
    // a single mask would be switched off together.
    ViewMask first;
    ViewMask rule;
    m->insertMaskElement(first.findOrCreateElement(1), -1);
    m->insertMaskElement(rule.findOrCreateElement(1), -1);
    m->getMaskElement(1)->setVisible(false, false);
    EXPECT_FALSE(m->isVisibleInTree(true));
    rule.setDisabled(true);
    EXPECT_TRUE(m->isVisibleInTree(true));
    m->getMaskElement(0)->setVisible(false, false);
    EXPECT_FALSE(m->isVisibleInTree(true));

    // Only restrictions are copied, and an empty note takes the source's.
    m->getMaskElement(0)->setText("note");
    // The target index comes first: element 1 receives from element 0.
    EXPECT_TRUE(m->copyMaskFlags(1, 0));
    EXPECT_FALSE(m->getMaskElement(1)->isVisible());
    EXPECT_EQ(m->getMaskElement(1)->getText(), "note");
    // There is no element 2 to copy into, and the call says so by returning false.
    EXPECT_FALSE(m->copyMaskFlags(2, 0));
}

// One write of a default: "before" is the part's value at the start, "on" and "off" are the two
// defaults, isOn chooses between them, "answer" is the expected return value and "after" the value
// the part must then hold.
struct DefaultRow {
    const char* what;
    const char* path;
    const char* kind;
    const char* before;
    const char* on;
    const char* off;
    bool isOn;
    bool answer;
    const char* after;
};

TEST_F(SecondGenModelTest, WriteDefaultValueByKind)
{
    auto m = model("CFG01.SoftwareVersion.0", "TITLE=t");
    MorivaVisibleString* version = text("CFG01.SoftwareVersion.0");
    MorivaNumValue* contacts = number("CFG01.TransmittingContacts.0");
    // The "on" value is written only over a part that still holds the "off" value: 0 becomes 7,
    // but a 3 set by someone is kept, and the answer is true either way. With isOn false the "off"
    // value is written. A kind that does not fit the part, an unknown kind or a missing path
    // answers false and leaves the part alone. Kinds ignore case, and a path may omit the object
    // name, which then comes from the model.
    const DefaultRow rows[] = {
        {"num over off", "TransmittingContacts.0", "NUM", "0", "7", "0", true, true, "7"},
        {"num kept", "TransmittingContacts.0", "num", "3", "7", "0", true, true, "3"},
        {"num off written", "$TransmittingContacts$.0", "NUM", "7", "7", "0", false, true, "0"},
        {"string over off", "SoftwareVersion.0", "STRING", "", "P05", "", true, true, "P05"},
        {"string kept", "SoftwareVersion.0", "string", "H03", "P05", "", true, true, "H03"},
        {"reference off", "CFG01.SoftwareVersion.0", "REFERENCE", "H03", "P05", "X", false, true, "X"},
        {"number kind on a text", "SoftwareVersion.0", "NUM", "H03", "1", "0", false, false, "H03"},
        {"text kind on a number", "TransmittingContacts.0", "STRING", "4", "a", "b", false, false, "4"},
        {"unknown kind", "SoftwareVersion.0", "TEXT", "H03", "a", "b", false, false, "H03"},
        {"no such path", "Nothing.0", "STRING", "H03", "a", "b", false, false, "H03"},
    };
    for (const DefaultRow& row : rows) {
        // Both parts are reset for each row, so a value written by one row cannot carry over into
        // the next.
        version->setValue("H03");
        contacts->setValue64(0);
        // The path text tells which of the two parts the row is about. Rows with an unresolvable
        // path fall to the text part, which must then be unchanged.
        if (std::string(row.path).find("Transmitting") != std::string::npos)
            contacts->setValue64(std::stoll(row.before));
        else
            version->setValue(row.before);
        EXPECT_EQ(m->writeDefaultValue(row.path, row.kind, row.on, row.off, row.isOn, ""), row.answer) << row.what;
        const CString after = std::string(row.path).find("Transmitting") != std::string::npos
                                  ? CString(std::to_string(contacts->getValue64()).c_str())
                                  : version->getValue();
        EXPECT_EQ(after, row.after) << row.what;
    }
    meter("2");
}

TEST_F(SecondGenModelTest, WriteDefaultValueOfReferencesIdStringsAndArrays)
{
    auto m = model("ERT01.IdString.0", "TITLE=t");
    MorivaVisibleString* id = text("ERT01.IdString.0");
    id->setValue("kept");
    // An identification string is kept when the default is on and emptied when it is off.
    EXPECT_TRUE(m->writeDefaultValue("IdString.0", "IDSTRING", "", "", true, ""));
    EXPECT_EQ(id->getValue(), "kept");
    EXPECT_TRUE(m->writeDefaultValue("IdString.0", "idstring", "", "", false, ""));
    EXPECT_EQ(id->getValue(), "");

    // A_REFERENCE writes the first available object of the list.
    MorivaVisibleString* linked = text("ERT01.LinkedObject.0");
    ASSERT_NE(linked, nullptr);
    // The next write relies on these two facts: ERT01 is passed over because it is not available,
    // and CFG01, the next in the list, is taken. Asserting them first separates a changed
    // description from a wrong choice.
    ASSERT_FALSE(m->getDDHelper()->objects().isObjectAvailable("ERT01"));
    ASSERT_TRUE(m->getDDHelper()->objects().isObjectAvailable("CFG01"));
    EXPECT_TRUE(m->writeDefaultValue("LinkedObject.0", "A_REFERENCE", "ERT01,CFG01,CFG02", "", true, ""));
    EXPECT_EQ(linked->getValue(), "CFG01");
    EXPECT_TRUE(m->writeDefaultValue("LinkedObject.0", "P_REFERENCE", "ERT02", "", false, ""));
    EXPECT_EQ(linked->getValue(), "");

    // Arrays: the same count keeps the elements, another count replaces them.
    ModelInfo list(dd.get());
    // Without an index the path leads to the whole list, whose value part is the array.
    ASSERT_TRUE(list.setReferences("DPL01.DisplayList", false, false));
    ASSERT_GT(list.getAttributeCount(), 0);
    auto* array = dynamic_cast<MorivaArray*>(list.getAttribute(0)->getValuePart());
    ASSERT_NE(array, nullptr);
    auto display = model("DPL01.DisplayList", "TITLE=t");
    // The empty item between the two commas is dropped, which leaves two elements.
    EXPECT_TRUE(display->writeDefaultValue("DPL01.DisplayList", "STRING[]", "ERT01,,ERT02", "", true, ""));
    ASSERT_EQ(array->getValueCount(), 2);
    MorivaPart* first = array->getElement(0);
    // The list equals the "off" value, so it is overwritten. Two items meet two elements, so the
    // element objects stay and only their values change; a pointer to an element remains valid.
    EXPECT_TRUE(display->writeDefaultValue("DPL01.DisplayList", "reference[]", "A,B", "ERT01,ERT02", true, ""));
    EXPECT_EQ(array->getElement(0), first);
    EXPECT_EQ(dynamic_cast<MorivaVisibleString*>(array->getElement(1))->getValue(), "B");
    // The off value is compared without a trailing ",".
    EXPECT_TRUE(display->writeDefaultValue("DPL01.DisplayList", "LINKEDNAME[]", "C", "A,B,", true, ""));
    // "A,B," does not match the joined list "A,B", so the elements count as changed by the user
    // and are kept. The call answers true all the same.
    EXPECT_EQ(array->getValueCount(), 2);
    EXPECT_TRUE(display->writeDefaultValue("DPL01.DisplayList", "LINKEDNAME[]", "C", "A,B", true, ""));
    // Without the trailing comma the comparison succeeds, and one item replaces the two elements.
    // Pointers taken from the array earlier must not be used from here on.
    ASSERT_EQ(array->getValueCount(), 1);
    EXPECT_EQ(dynamic_cast<MorivaVisibleString*>(array->getElement(0))->getValue(), "C");
    // An array refuses the kind NUM.
    EXPECT_FALSE(display->writeDefaultValue("DPL01.DisplayList", "NUM", "1", "0", false, ""));
}

} // namespace

namespace {

// The expected text has six fields separated by "|": the value text, the link, the number, 1 or 0
// for with or without ENUMVALUES, YES or NO for alwaysRW, and a last field that is filled for
// linked models.
struct LorneRow {
    const char* what;
    const char* path;
    const char* spec;
    std::int64_t value;
    const char* expected;
};

TEST_F(SecondGenModelTest, LorneNumberValueTexts)
{
    // The value counts from 0 into ENUMVALUES: with "a,b,,d" 3 gives d and 2 gives the empty item,
    // while an index past the end or below 0 gives "Out Of Range". Without FORMAT a scaled value
    // is rounded to a whole number, halves away from zero: 25 * 0.1 = 2.5 gives 3, -2.5 gives -3
    // and 2.4 gives 2. With FORMAT=%.1f the fraction survives as 2.5. A FORMAT that is not for a
    // number yields an empty field.
    const LorneRow rows[] = {
        {"enumeration text", "CFG01.TransmittingContacts.0", "LORNENR=12|LORNELINK=#5|ENUMVALUES=a,b,,d|alwaysRW=yes", 3, "d|#5|12|1|YES|"},
        {"empty enumeration text", "CFG01.TransmittingContacts.0", "LORNENR=12|LORNELINK=#5|ENUMVALUES=a,b,,d", 2, "|#5|12|1|NO|"},
        {"beyond the enumeration", "CFG01.TransmittingContacts.0", "LORNENR=12|LORNELINK=#5|ENUMVALUES=a,b,c", 3, "Out Of Range|#5|12|1|NO|"},
        {"negative", "ERC01.ResolutionGroup1.0", "LORNENR=12|ENUMVALUES=a,b,c", -1, "Out Of Range||12|1|NO|"},
        {"plain", "CFG01.TransmittingContacts.0", "LORNENR=-4", 7, "7||-4|0|NO|"},
        {"scaled, rounded", "CFG01.TransmittingContacts.0", "SCALER=0.1", 25, "3||0|0|NO|"},
        {"scaled negative, away from zero", "ERC01.ResolutionGroup1.0", "SCALER=0.1", -25, "-3||0|0|NO|"},
        {"scaled below a half", "CFG01.TransmittingContacts.0", "SCALER=0.1", 24, "2||0|0|NO|"},
        {"formatted", "CFG01.TransmittingContacts.0", "SCALER=0.1|FORMAT=%.1f", 25, "2.5||0|0|NO|"},
        {"format of another conversion", "CFG01.TransmittingContacts.0", "FORMAT=%s", 25, "||0|0|NO|"},
    };
    for (const LorneRow& row : rows) {
        number(row.path)->setValue64(row.value);
        LorneModel lorne(*refs(row.path), row.spec);
        EXPECT_EQ(lorne.getValueString(), row.expected) << row.what;
        EXPECT_EQ(lorne.viewTypeCode(), 336);
    }
}

TEST_F(SecondGenModelTest, LorneTextLinkedAndUnboundValueTexts)
{
    text("CFG01.SoftwareVersion.0")->setValue("H03");
    MorivaVisibleString* user = text("CFG01.UserConfiguration.0");
    user->setValue("");
    LorneModel plain(*refs("CFG01.SoftwareVersion.0"), "LORNENR=2|LORNELINK=k");
    EXPECT_EQ(plain.getValueString(), "H03|k|2|0|NO|");
    // A linked model binds two parts joined by "!". The first supplies the text as long as the
    // second is empty; once the second holds "U7", that text appears in both the first and the
    // last field.
    LorneModel linked(*refs("CFG01.SoftwareVersion.0!CFG01.UserConfiguration.0"), "TYPE=Linked|LORNENR=2|LORNELINK=k");
    EXPECT_EQ(linked.getValueString(), "H03|k|2|0|NO|");
    user->setValue("U7");
    EXPECT_EQ(linked.getValueString(), "U7|k|2|0|NO|U7");
    // Writing back to a linked model uses the last field, U8, and stores it in the second part.
    // The leading "x" is ignored and the first part keeps H03.
    linked.setValueString("x|k|2|0|NO|U8");
    EXPECT_EQ(user->getValue(), "U8");
    EXPECT_EQ(text("CFG01.SoftwareVersion.0")->getValue(), "H03");
    // A text without separators is taken whole as the new value.
    plain.setValueString("P05");
    EXPECT_EQ(text("CFG01.SoftwareVersion.0")->getValue(), "P05");

    // A reference to an object alone binds no value part, so the placeholders appear although
    // number and link were given.
    LorneModel unbound(*refs("CFG01"), "LORNENR=2|LORNELINK=k");
    EXPECT_EQ(unbound.getValueString(), "BAD SPEC|BAD SPEC|BAD SPEC|0|0|0");
    EXPECT_FALSE(unbound.checkRules());
    EXPECT_EQ(unbound.getExportText(), "");
    // There is no part to write to; the call just has to return.
    unbound.setValueString("1");
}

TEST_F(SecondGenModelTest, LorneRulesTextsAndWriteBack)
{
    MorivaNumValue* contacts = number("CFG01.TransmittingContacts.0");
    contacts->setValue64(1);
    // The title holds a backslash and the letter n as two characters, not a line break. The print
    // text turns them into a new line with a tab, the one-line text into a space.
    LorneModel lorne(*refs("CFG01.TransmittingContacts.0"), "TITLE=Line\\none|LORNENR=9|LORNELINK=#3|ENUMVALUES=a,b");
    EXPECT_TRUE(lorne.checkRules());
    EXPECT_EQ(lorne.getExportText(), "b");
    // The preset "x" shows whether the call writes its argument: it is replaced on success, and
    // further down it survives a failure.
    CString enumText = "x";
    EXPECT_TRUE(lorne.getEnumValueText(enumText));
    EXPECT_EQ(enumText, "b");
    EXPECT_EQ(lorne.printText(), "Line\n\tone \tb ");
    EXPECT_EQ(lorne.getPrintShape().labelColumnCount, 1);
    EXPECT_EQ(lorne.getOneLineText(), "Line one = b");
    EXPECT_TRUE(lorne.isAvailable());

    // The whole six-field text may be written back: read up to its first non-digit.
    lorne.setValueString("5|#3|9|1|NO|");
    EXPECT_EQ(contacts->getValue64(), 5);
    // 5 points beyond the two enumeration texts, so the rules fail and there is nothing to export.
    EXPECT_FALSE(lorne.checkRules());
    EXPECT_EQ(lorne.getExportText(), "");
    enumText = "x";
    EXPECT_FALSE(lorne.getEnumValueText(enumText));
    EXPECT_EQ(enumText, "x");

    contacts->setValue64(0);
    // The rules ask for both a number and a link; this model lacks the first and the one below the
    // second.
    LorneModel noNumber(*refs("CFG01.TransmittingContacts.0"), "TITLE=t|LORNELINK=#3");
    EXPECT_FALSE(noNumber.checkRules());
    EXPECT_EQ(noNumber.printText(), "t \t0 ");
    EXPECT_EQ(noNumber.getPrintShape().labelColumnCount, 0);
    LorneModel noLink(*refs("CFG01.TransmittingContacts.0"), "LORNENR=4");
    EXPECT_FALSE(noLink.checkRules());
}

// A printed group names each of its objects in detail (rate, integration
// period, source), the caption the group's object by its reference text.
TEST_F(SecondGenModelTest, PrintAndCaptionTextsNameTheObjectsInDetail)
{
    Edited energy(*refs("ERG01"), "", "ERG01||MQT01|CFG01");
    EXPECT_EQ(energy.printText(), "ER1\t (primary); rate number 1\n\tTime integration period - standard\n\t[] () Energy "
                                  "\n\tno unit")
        << "the configuration has no detail text and is left out";
    // The caption starts with the help text and ends with the object's reference text. If there is
    // a TITLE, the title takes the place of that reference text.
    EXPECT_EQ(energy.getCaptionText(), energy.helpText() + "ER1 Energy");
    Edited titled(*refs("ERG01"), "TITLE=Energy registers", "ERG01");
    EXPECT_EQ(titled.getCaptionText(), titled.helpText() + "Energy registers");
    Edited none(*refs("ERG01"), "", "");
    EXPECT_EQ(none.printText(), "");
}

TEST_F(SecondGenModelTest, LorneModelsEnterTheRootMapAndFollowTheSwitch)
{
    RootViewModel root(dd.get(), "", false);
    LorneModel first(*refs("CFG01.TransmittingContacts.0"), "LORNENR=40|LORNELINK=#1");
    LorneModel second(*refs("CFG01.SoftwareVersion.0"), "LORNENR=40|LORNELINK=#1");
    LorneModel other(*refs("CFG01.SoftwareVersion.0"), "LORNENR=41|LORNELINK=#1");
    // Resolving the links is what enters a model into the root's map under its LORNENR.
    first.resolveLinks(&root);
    second.resolveLinks(&root);
    other.resolveLinks(&root);
    // Two models claim number 40, and the one resolved last holds it. The first is no longer found
    // by number, and 0 stands for "not in the map".
    EXPECT_EQ(root.getLorneMap().findNode(40), &second);
    EXPECT_EQ(root.getLorneMap().findNumber(&first), 0U);
    EXPECT_EQ(root.getLorneMap().findNumber(&other), 41U);

    EXPECT_TRUE(first.isVisible(true, -1, -1));
    EXPECT_TRUE(first.isVisibleInTree(true));
    // The switch overrides the model's own visibility, both in the view and in the tree.
    setLorneElementsShown(false);
    EXPECT_FALSE(areLorneElementsShown());
    EXPECT_FALSE(first.isVisible(true, -1, -1));
    EXPECT_FALSE(first.isVisibleInTree(true));
    // The models are declared after root and are therefore destroyed before it. Emptying the map
    // here keeps it from holding pointers to models that are gone.
    root.getLorneMap().removeAll();
}

TEST_F(SecondGenModelTest, FactoryBuildsLorneRecords)
{
    // A record is the type, the node key, the reference, and the quoted specification and note,
    // ended by CR LF.
    std::istringstream in("Lorne 77 CFG01.TransmittingContacts.0 \"LORNENR=3|LORNELINK=#2\" \"note\"\r\nnext");
    // The factory returns a plain pointer that the caller owns.
    std::unique_ptr<NodeModel> node(createSecondGenModelFromStream(in, "", dd.get(), nullptr));
    auto* lorne = dynamic_cast<LorneModel*>(node.get());
    ASSERT_NE(lorne, nullptr);
    EXPECT_EQ(lorne->getOwnNodeKey(), 77U);
    EXPECT_EQ(lorne->getLorneNumber(), 3);
    EXPECT_EQ(lorne->getLorneLink(), "#2");
    EXPECT_TRUE(lorne->isEnabledFlag());
    std::string rest;
    // The factory must consume the record with its line end; otherwise the next record would start
    // in the wrong place.
    std::getline(in, rest);
    EXPECT_EQ(rest, "next");

    // Unresolved references: put back for the first-generation factory,
    // which ends the record as the error folder.
    std::istringstream bad("Lorne 78 NOPE01.Value.0 \"LORNENR=3\"\r\nnext");
    EXPECT_EQ(createSecondGenModelFromStream(bad, "", dd.get(), nullptr), nullptr);
    // The stream stands at its start again, which is what lets the same stream go to the other
    // factory below.
    EXPECT_EQ(bad.tellg(), 0);
    LORNEMap map;
    std::unique_ptr<NodeModel> folder(createModelFromStream(bad, map, "", dd.get(), nullptr));
    EXPECT_EQ(folder->title(), " *** @@ *** Lorne *** @@ *** ");
}

} // namespace
namespace {

// Counts the default writes that a watched part's change starts.
class Watching : public Edited {
public:
    using Edited::Edited;
    // Counting takes the place of writing, so no part changes, and forced writes can be told apart
    // from soft ones.
    void writeDefaultValues(bool force) override { (force ? forced : soft) += 1; }
    int forced = 0;
    int soft = 0;
};

TEST_F(SecondGenModelTest, WatchedPartChangesRewriteTheDefaults)
{
    Watching m(*refs("IDN01.VisibleValue.0"), "TITLE=t", "IDN01");
    m.watchElement("CFG01.SoftwareVersion.0", true);
    m.watchElement("NOPE01.Value.0", true);
    m.watchState("");
    // The path that does not resolve and the empty state add no watch, which leaves the first one
    // alone.
    ASSERT_EQ(m.getWatchCount(), 1);
    text("CFG01.SoftwareVersion.0")->setValue("H04");
    // The default write happens inside setValue(), without any further call on the model.
    EXPECT_EQ(m.forced, 1);
    // A replay starts the same forced write although the part has not changed.
    m.replayFirstWatched();
    EXPECT_EQ(m.forced, 2);

    Watching unavailable(*refs("IDN01.VisibleValue.0"), "AVAILABLE=C7", "IDN01");
    unavailable.watchUserConfiguration();
    // The text still begins with 2, so the class stays 2 and the model stays unavailable. The
    // change arrives as a soft write, not as a forced one.
    text("CFG01.UserConfiguration.0")->setValue("2x");
    EXPECT_EQ(unavailable.soft, 1);
    EXPECT_EQ(unavailable.forced, 0);
    // After its removal the watched part can change without reaching the model, and the count
    // stays at 1.
    unavailable.removeWatchedSubject(dd->findPart("CFG01.UserConfiguration.0"), true);
    text("CFG01.UserConfiguration.0")->setValue("2y");
    EXPECT_EQ(unavailable.soft, 1);
    EXPECT_EQ(unavailable.getWatchCount(), 0);
}

// Logs its preparation and the default writes that its watch starts.
class Preparing : public Edited {
public:
    Preparing(const ModelInfo& info, const char* name, std::string& log)
        : Edited(info, "TITLE=t", "IDN01"), m_name(name), m_log(log)
    {
        // Every model of this class has the same watch from the start, so differences in the log
        // come from the place where it is registered.
        watchMeterConfiguration(1);
    }
    void onPrepare(bool) override { m_log += m_name + " prepared, "; }
    void writeDefaultValues(bool force) override { m_log += m_name + (force ? " defaults, " : " soft, "); }

private:
    std::string m_name;
    // All models of a test append to this one string, which shows the order across them. The
    // string must outlive the models.
    std::string& m_log;
};

TEST_F(SecondGenModelTest, PreparingTheTreeReplaysTheFirstWatchOfGroupsTwoToFourRightAfterEach)
{
    RootViewModel root(dd.get(), "", false);
    std::string log;
    Preparing configuration(*refs("IDN01.VisibleValue.0"), "configuration", log);
    Preparing first(*refs("IDN01.VisibleValue.0"), "1", log);
    Preparing second(*refs("IDN01.VisibleValue.0"), "2", log);
    Preparing third(*refs("IDN01.VisibleValue.0"), "3", log);
    Preparing fourth(*refs("IDN01.VisibleValue.0"), "4", log);
    Preparing arrow(*refs("IDN01.VisibleValue.0"), "arrow", log);
    root.setConfigurationModel(&configuration);
    // The groups are filled in reverse, so the order 1 to 4 in the log must come from the groups
    // and not from the order of these calls.
    root.addToPrepareGroup4(&fourth);
    root.addToPrepareGroup3(&third);
    root.addToPrepareGroup2(&second);
    root.addToPrepareGroup1(&first);
    root.addArrowModel(&arrow);

    // The watch alone does not observe: only the preparation replays it.
    text("CFG01.MeterConfiguration.0")->setValue("QJRM0205000p0001");
    EXPECT_EQ(log, "");
    root.prepareModels(false);
    // The configuration model, group 1 and the arrow model carry the watch too, but are prepared
    // without a replay. In groups 2 to 4 the defaults of one model are written before the next one
    // is prepared.
    EXPECT_EQ(log, "configuration prepared, 1 prepared, 2 prepared, 2 defaults, 3 prepared, 3 defaults, "
                   "4 prepared, 4 defaults, arrow prepared, ");
}

TEST_F(SecondGenModelTest, UniqueLogicalNamesAndReferences)
{
    Edited m(*refs("IDN01.VisibleValue.0"), "TITLE=t", "IDN01");
    // The two names differ in their fifth pair of digits, 00 against 01, and are therefore unique
    // until the second is set equal to the first.
    text("IDN01.DynamicName.0")->setValue("0100000000FF");
    text("IDN02.DynamicName.0")->setValue("0100000001FF");
    EXPECT_TRUE(m.checkUniqueLogicalName("IDN01", false, true));
    EXPECT_TRUE(m.checkUniqueLogicalName("IDN02", false, true));
    text("IDN02.DynamicName.0")->setValue("0100000000FF");
    EXPECT_FALSE(m.checkUniqueLogicalName("IDN01", false, true));
    // IDN01 has no rate that its rate list names.
    text("IDN02.DynamicName.0")->setValue("0100000001FF");
    // The names differ again at this point, so a clash cannot be the reason for the refusal.
    EXPECT_FALSE(m.checkUniqueLogicalName("IDN01", true, false));
    Edited unavailable(*refs("IDN01.VisibleValue.0"), "AVAILABLE=C7", "IDN01");
    text("IDN02.DynamicName.0")->setValue("0100000000FF");
    // The names clash once more, but a model that is not available passes without being held to
    // the rule.
    EXPECT_TRUE(unavailable.checkUniqueLogicalName("IDN01", true, true));

    MorivaVisibleString* reference = text("IDN02.VisibleValue.0");
    // The same part is given to an available and an unavailable model, so one value shows both
    // answers. The available model refuses ERT01 and an empty text, and a refused reference makes
    // it invalid as a whole; the unavailable one accepts even the empty text.
    m.addVisibleString(reference, false);
    unavailable.addVisibleString(reference, false);
    reference->setValue("IDN02");
    EXPECT_TRUE(m.areReferencesValid());
    reference->setValue("ERT01");
    EXPECT_FALSE(m.areReferencesValid());
    EXPECT_FALSE(m.isValid());
    reference->setValue("");
    EXPECT_FALSE(m.areReferencesValid());
    EXPECT_TRUE(unavailable.areReferencesValid());
    reference->setValue("IDN02");
    MorivaVisibleString* second = text("IDN01.VisibleValue.0");
    second->setValue("ERT01");
    // One bad reference among several is enough: the first part holds the valid IDN02, and the
    // check still fails until the second is corrected.
    m.addVisibleString(second, true);
    EXPECT_FALSE(m.areReferencesValid());
    second->setValue("IDN01");
    EXPECT_TRUE(m.areReferencesValid());
}

TEST_F(SecondGenModelTest, EditFollowsUpLogicalNamesOfTheEditedObjects)
{
    Edited m(*refs("IDN01.VisibleValue.0"), "TITLE=t", "IDN01|IDN02");
    m.prepare(false);
    EXPECT_FALSE(m.hasVariableLogicalNames());
    EXPECT_TRUE(m.isPrepared());
    Edited channel(*refs("IDN01.VisibleValue.0"), "TITLE=t", "IDN01|CAD01");
    channel.prepare(false);
    // Adding CAD01 to the list makes the logical names variable; the flag is asked for after
    // prepare().
    EXPECT_TRUE(channel.hasVariableLogicalNames());

    MorivaVisibleString* dynamicName = text("IDN01.DynamicName.0");
    MorivaVisibleString* idString = text("IDN01.IdString.0");
    dynamicName->setValue("010000FF00FF");
    idString->setValue("own text");
    // Without an observed part an edit changes no names.
    m.setValueString("x");
    EXPECT_EQ(dynamicName->getValue(), "010000FF00FF");

    MorivaVisibleString* observed = text("IDN02.VisibleValue.0");
    observed->setValue("IDN01-SV");
    // The part holds "IDN01-SV", and the observed name is the portion before the "-".
    m.setObservedObject(observed);
    EXPECT_EQ(m.getObservedObjectName(), "IDN01");
    m.setValueString("x");
    // With an observed part the edit renames the objects of the list, not just the observed one:
    // the fifth pair becomes 00 for IDN01 and 01 for IDN02.
    EXPECT_EQ(dynamicName->getValue(), "0100000000FF");
    EXPECT_EQ(text("IDN02.DynamicName.0")->getValue(), "0100000001FF");
    // An identification string of the user's own stays.
    EXPECT_EQ(idString->getValue(), "own text");
    observed->setValue("IDN02");
    // The observed part was changed directly; after this edit the model names the object it holds
    // now.
    m.setValueString("x");
    EXPECT_EQ(m.getObservedObjectName(), "IDN02");
}

TEST_F(SecondGenModelTest, EnumValuesAreTranslatedWithTheSplitterThatCameBeforeThem)
{
    const std::string library = path("tree.str");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the library is loaded. Binary mode keeps CR LF as given on every platform.
    std::ofstream(library, std::ios::binary) << "101 \"Low\"\r\n102 \"High\"\r\n";
    ASSERT_NE(LinkedResourceMgmt::getInstance(library.c_str())->getLibrary(), nullptr);
    // The loaded library hangs on a shared instance. The guard deletes it when the test is left,
    // so later tests do not translate with these strings.
    struct Release {
        ~Release() { LinkedResourceMgmt::getInstance()->deleteInstance(); }
    } release;

    // Without a splitter the items are separated by ",".
    EXPECT_EQ(model("CFG01.SoftwareVersion.0", "ENUMVALUES=x@101,y@102,z")->getEnumValues(), "Low,High,z");
    // A splitter given first separates the items.
    auto first = model("CFG01.SoftwareVersion.0", "ENUMSPLITTER=;|ENUMVALUES=x@101;y");
    // "x@101" becomes the text with id 101, and "y", which has no id, stays as it is.
    EXPECT_EQ(first->getEnumValues(), "Low;y");
    EXPECT_EQ(first->getEnumSplitter(), ";");
    // Given after the values it is too late: "x@101;y" was one item, and
    // "101;y" is no string id.
    auto late = model("CFG01.SoftwareVersion.0", "ENUMVALUES=x@101;y|ENUMSPLITTER=;");
    // When the id cannot be resolved, the text before "@" remains.
    EXPECT_EQ(late->getEnumValues(), "x");
    EXPECT_EQ(late->getEnumSplitter(), ";");
    // The title is one item.
    EXPECT_EQ(model("CFG01.SoftwareVersion.0", "TITLE=t@102")->getTitleText(), "High");
}

TEST_F(SecondGenModelTest, TheIconFollowsTheAccessStateAndTheChangeOfTheBoundParts)
{
    constexpr DWORD kError = 0x200000;
    constexpr DWORD kWritten = 0x800000;
    constexpr DWORD kRead = 0x400000;
    constexpr DWORD kChanged = 0x100000;
    constexpr DWORD kInvalid = 0x80000;
    MorivaVisibleString* part = text("CFG01.SoftwareVersion.0");
    auto m = model("CFG01.SoftwareVersion.0", "");
    struct Case {
        DWORD flags;
        int index;
    };
    // The error bit outweighs written and read: 21 comes out with or without them. The changed
    // flag selects another picture for the same state, 24 instead of 20 for read and 25 instead of
    // 21 for error. The invalid flag selects others again, 26 together with changed and 30 without
    // it.
    const Case cases[] = {
        {kRead, 20},           {0, 22},
        {kError, 21},          {kError | kWritten | kRead, 21},
        {kWritten | kRead, 23}, {kRead | kChanged, 24},
        {kError | kChanged, 25}, {kChanged | kInvalid, 26},
        {kInvalid, 30},         {kWritten | kInvalid, 31},
    };
    // The access-state bits and the changed flag read as set only on a
    // part that carries 0x80000000, as the converters mark what they bind.
    part->setFlagsDeep(kError | kChanged, false);
    // 22 is the picture for no flags at all, although two bits are set on the part.
    EXPECT_EQ(m->getImageIndex(), 22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Setting flags adds to those already there, so the bits of the previous row have to be
        // cleared first.
        part->clearFlagsDeep(kError | kWritten | kRead | kChanged | kInvalid, false);
        part->setFlagsDeep(c.flags | MorivaPartFlags::TEMPORARY_VISIBLE, false);
        EXPECT_EQ(m->getImageIndex(), c.index);
    }
}

TEST_F(SecondGenModelTest, AvailableModelsAreEqualWhenTheirObjectsCarryTheSameIdentificationStrings)
{
    // The description is a parameter because a second one is filled below; the id of MQT02 is the
    // one value that varies. A failed ASSERT_NE leaves this lambda, not the whole test.
    const auto setIds = [](DeviceDescription& description, const char* second) {
        for (const auto& [path, id] : {std::pair<const char*, const char*>{"MQT01.IdString.0", "1.128.0"},
                                       {"MQT02.IdString.0", second},
                                       {"MQT03.IdString.0", "3.128.0"}}) {
            auto* part = dynamic_cast<MorivaVisibleString*>(description.findPart(path));
            ASSERT_NE(part, nullptr) << path;
            part->setValue(id);
        }
    };
    setIds(*dd, "2.128.0");
    auto info = refs("CFG01.SoftwareVersion.0");
    Edited mine(*info, "", "MQT01|MQT02");
    EXPECT_TRUE(mine.isAvailable());
    Edited same(*info, "", "MQT01|MQT02");
    Edited otherObject(*info, "", "MQT01|MQT03");
    Edited shorter(*info, "", "MQT01");
    Edited emptyField(*info, "", "MQT01|MQT02|");
    EXPECT_TRUE(mine.isEqualTo(&same));
    EXPECT_FALSE(mine.isEqualTo(&otherObject));
    EXPECT_FALSE(mine.isEqualTo(&shorter));
    // The trailing "|" adds an empty third field, and that alone makes the lists unequal.
    EXPECT_FALSE(mine.isEqualTo(&emptyField));

    // Each model asks its own description; the bound values agree.
    DeviceDescription second;
    ASSERT_TRUE(second.createFromLogicalModel("Param21", false));
    // These values must agree as well, or the later inequality could come from them and not from
    // the identification string. The user configuration also carries the class.
    for (const char* path : {"CFG01.MeterConfiguration.0", "CFG01.SoftwareVersion.0", "CFG01.UserConfiguration.0"})
        dynamic_cast<MorivaVisibleString&>(*second.findPart(path)).setValue(text(path)->getValue());
    second.refreshHelper();
    setIds(second, "9.128.0");
    ModelInfo secondInfo(&second);
    ASSERT_TRUE(secondInfo.setReferences("CFG01.SoftwareVersion.0", false, false));
    Edited theirs(secondInfo, "", "MQT01|MQT02");
    // Both models list the same object names, yet MQT02 carries "9.128.0" in one description and
    // "2.128.0" in the other, so the strings decide and not the names.
    EXPECT_FALSE(mine.isEqualTo(&theirs));
    setIds(second, "2.128.0");
    EXPECT_TRUE(mine.isEqualTo(&theirs));

    // A model that is not available takes the node comparison only.
    Edited absent(*info, "AVAILABLE=C7", "MQT01|MQT02");
    Edited absentToo(*info, "AVAILABLE=C7", "MQT03");
    EXPECT_FALSE(absent.isAvailable());
    // The object lists differ, MQT01|MQT02 against MQT03, but they are not looked at when the
    // models are unavailable.
    EXPECT_TRUE(absent.isEqualTo(&absentToo));
    EXPECT_FALSE(mine.isEqualTo(&absent));
}

} // namespace

