#include <gtest/gtest.h>

#include <memory>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

namespace {

// Keeps its text itself, so a group can be tested without a part behind its members.
class Member : public NodeModel {
public:
    explicit Member(const CString& value) : m_value(value) {}
    CString getValueString() const override { return m_value; }
    void setValueString(const CString& text) override { m_value = text; }

private:
    CString m_value;
};

class Numeric : public FormatPrintModel {
public:
    explicit Numeric(const CString& value) : m_value(value) {}
    CString getValueString() const override { return m_value; }
    void setValueString(const CString& text) override { m_value = text; }

private:
    CString m_value;
};

// Overrides what it must but leaves getValueString() alone, so that the text of the base class
// shows through.
class Choice : public ENUM_NodeModel {
public:
    void setValueString(const CString&) override {}
    int getValueCount() const override { return 0; }
    CString getValueText(int) const override { return CString(); }
    std::uint16_t getValueAt(int) const override { return 0; }
};

// A member bound to one part, so that what a group collects can be seen.
class PartMember : public Member {
public:
    explicit PartMember(MorivaPart* part) : Member(""), m_part(part) {}
    // Reports the part without owning it; the test that creates the part also deletes it.
    void collectParts(ModelInfo& info) const override { info.addPart(m_part, false); }

private:
    MorivaPart* m_part;
};

std::unique_ptr<GroupViewModelBase> groupOf(std::initializer_list<const char*> values)
{
    auto group = std::make_unique<GroupViewModelBase>();
    // The members are created with new and not deleted here, because the group takes them over.
    for (const char* value : values)
        group->addMember(new Member(value));
    return group;
}

} // namespace

TEST(FirstGenModelsTest, GroupJoinsAndSplitsItsMembersAtTheSectionSign)
{
    auto group = groupOf({"a", "b", "c"});
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits behind
    // it: "\xA7b" would be read as one escape, not as the sign and a "b".
    EXPECT_EQ(group->getValueString(), "a\xA7"
                                       "b\xA7"
                                       "c");
    group->setValueString("x\xA7\xA7");
    EXPECT_EQ(group->getMember(0)->getValueString(), "x");
    EXPECT_EQ(group->getMember(1)->getValueString(), "");
    EXPECT_EQ(group->getMember(2)->getValueString(), "");
    // Two fields for three members: the last member is emptied and does not keep its old text.
    // Reading joins three members again, hence the sign at the end.
    group->setValueString("p\xA7q");
    EXPECT_EQ(group->getValueString(), "p\xA7q\xA7");
    // An index outside the members gives null, above the end as well as below zero.
    EXPECT_EQ(group->getMember(3), nullptr);
    EXPECT_EQ(group->getMember(-1), nullptr);
    EXPECT_EQ(group->viewTypeCode(), 24);
    EXPECT_EQ(GroupViewModelBase().getValueString(), "");
}

TEST(FirstGenModelsTest, GroupTextsAreThoseOfItsMembers)
{
    auto group = groupOf({"X", "Y"});
    EXPECT_EQ(group->getOneLineText(), " X -  Y");
    EXPECT_EQ(group->getExportText(), group->getOneLineText());
    EXPECT_EQ(group->printText(), "\t\tX\t\tY");
}

TEST(FirstGenModelsTest, GroupCollectsThePartsOfItsMembersInOrder)
{
    // Declared before the group, so the parts are destroyed after the members that point to them.
    std::unique_ptr<MorivaPart> first(MorivaUInt8::create());
    std::unique_ptr<MorivaPart> second(MorivaVisibleString::create());
    GroupViewModelBase group;
    group.addMember(new PartMember(first.get()));
    group.addMember(new PartMember(second.get()));
    ModelInfo own;
    group.collectParts(own);
    ASSERT_EQ(own.getPartCount(), 2);
    EXPECT_EQ(own.getPart(0), first.get());
    EXPECT_EQ(own.getPart(1), second.get());
    ModelInfo subtree;
    group.collectPartsOfSubtree(subtree);
    EXPECT_EQ(subtree.getPartCount(), 2);
}

TEST(FirstGenModelsTest, GroupMarksItsMembersPartsOnlyWhenShown)
{
    std::unique_ptr<MorivaPart> part(MorivaUInt8::create());
    ViewMaskElement element(5);
    GroupViewModelBase group;
    group.addMember(new PartMember(part.get()));
    // The mask element decides whether the group counts as shown. It stays a local of the test and
    // is changed below while the group uses it.
    group.insertMaskElement(&element, -1);
    group.markForParametrisation(1);
    EXPECT_TRUE(part->isFieldParam());
    group.markForParametrisation(2);
    // Clearing the mark here also prepares the last step: if the hidden group still marked its
    // members, the part would change from false to true.
    EXPECT_FALSE(part->isFieldParam());

    element.setVisible(false, false);
    group.markForParametrisation(1);
    EXPECT_FALSE(part->isFieldParam());
}

TEST(FirstGenModelsTest, NumericPrintTextIsTheFirstNonEmptyField)
{
    // Empty fields in front are skipped: "|5|kWh" prints 5. If no field has a text, the tab alone
    // remains, and the export text is empty.
    struct Case {
        const char* value;
        const char* print;
    } cases[] = {{"12|kWh", "\t12"}, {"|5|kWh", "\t5"}, {"||", "\t"}, {"", "\t"}};
    for (const Case& c : cases) {
        Numeric model(c.value);
        EXPECT_EQ(model.printText(), c.print) << c.value;
        EXPECT_EQ(model.getExportText(), CString(c.print).Mid(1)) << c.value;
    }
}

TEST(FirstGenModelsTest, EnumerationWithoutItsOwnValueShowsThePlaceholder)
{
    Choice choice;
    EXPECT_EQ(choice.getValueString(), "das ist nix");
    // A model without linked entries answers 0xFFFF, not 0, so a caller cannot use this number as
    // a loop limit without checking it.
    EXPECT_EQ(choice.getLinkedEntryCount(), 0xFFFF);
    ModelInfo info;
    choice.collectParts(info);
    EXPECT_EQ(info.getPartCount(), 0);
}

TEST(FirstGenModelsTest, TableShowsItsOctetsAsCharacters)
{
    std::unique_ptr<MorivaPart> holder(MorivaOctetString::create());
    auto* part = static_cast<MorivaOctetString*>(holder.get());
    ByteArray bytes;
    appendTextToByteArray("AB", bytes);
    part->setValue(bytes);
    {
        // The inner block ends the table before its part. The write behind the block would reach a
        // destroyed observer if the table had not detached itself.
        TableModel table(part, "T|extra|more");
        EXPECT_EQ(table.title(), "T");
        // Only the first "|" separates the title; the rest stays in one piece, further bars
        // included.
        EXPECT_EQ(table.specTail(), "extra|more");
        EXPECT_EQ(table.getPrintShape().getKind(), 5);
        EXPECT_TRUE(table.getPrintShape().getFlag());
        EXPECT_EQ(table.getValueString(), "AB");
        table.setValueString("xyz");
        EXPECT_EQ(byteArrayToText(part->getValue()), "xyz");
        ModelInfo info;
        table.collectParts(info);
        ASSERT_EQ(info.getPartCount(), 1);
        EXPECT_EQ(info.getPart(0), part);
        EXPECT_EQ(table.viewTypeCode(), 0);
    }
    // The table left its part when it went.
    part->setValue(ByteArray());
}

TEST(FirstGenModelsTest, StringModelEditsItsVisibleString)
{
    std::unique_ptr<MorivaPart> holder(MorivaVisibleString::create());
    auto* part = static_cast<MorivaVisibleString*>(holder.get());
    part->setValue("abc");
    ModelInfo references;
    // The model finds its part through this list and is not given it directly, so a list with an
    // unsuitable part is possible too.
    references.addPart(part, false);
    StringModel model(references, "Name|tail");
    EXPECT_EQ(model.title(), "Name");
    EXPECT_EQ(model.specTail(), "tail");
    EXPECT_EQ(model.viewTypeCode(), 300);
    EXPECT_EQ(model.getValueString(), "abc");
    EXPECT_EQ(model.printText(), "abc");
    model.setValueString("xy");
    EXPECT_EQ(part->getValue(), "xy");
}

TEST(FirstGenModelsTest, StringModelWithoutAVisibleStringIsEmptyAndDeaf)
{
    std::unique_ptr<MorivaPart> number(MorivaUInt8::create());
    ModelInfo references;
    references.addPart(number.get(), false);
    ModelInfo empty;
    // Two ways to have no string: the list holds a part of another type, or it is empty. In both
    // the model has no part and ignores what is typed.
    for (const ModelInfo* info : {&references, &empty}) {
        StringModel model(*info, "Name");
        EXPECT_EQ(model.getPart(), nullptr);
        model.setValueString("ignored");
        EXPECT_EQ(model.getValueString(), "");
    }
}

TEST(FirstGenModelsTest, PositionHintCarriesItsFieldsButItsCloneOnlyTheId)
{
    PositionHint hint;
    EXPECT_EQ(hint.getId(), 0);
    EXPECT_EQ(hint.getEntryId(), 0);
    hint.setId(7);
    hint.setPosition(3);
    hint.setEntryId(12);
    hint.setText("moved");
    hint.setValue(0xFFFF);
    EXPECT_EQ(hint.getPosition(), 3);
    EXPECT_EQ(hint.getEntryId(), 12);
    EXPECT_EQ(hint.getText(), "moved");
    EXPECT_EQ(hint.getValue(), 0xFFFF);
    // The copy is a plain Hint: the id 7 survives, while position, entry id, text and value are
    // lost. An observer that needs those has to read them from the hint it is handed, not from a
    // clone.
    std::unique_ptr<Hint> copy(hint.clone());
    EXPECT_EQ(copy->getId(), 7);
    EXPECT_EQ(dynamic_cast<PositionHint*>(copy.get()), nullptr);
}
