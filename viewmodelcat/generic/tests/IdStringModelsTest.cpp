/*
 * Checks models for identification strings, readout entries made of five parts, and the list that
 * orders such entries by the names stored in an array part. A typed text passes through the entry
 * to its parts, through the string check and, in a list, on to the neighbours and the name array.
 * Counting observers on the parts verify that unchanged values are not written again and that a
 * change from the meter is not echoed. The check, the question and the switch for re-checking are
 * set globally, so tests put them back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/DisplayReadoutModel.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

// The reference is the object followed by its logical name, its identification and three switches,
// joined with "!". The order matters: the model takes the parts by their place.
std::string mmi(int key, const std::string& o, const std::string& specification = "Entry")
{
    return record("IEC_MMI_Model", key,
                  o + "!" + o + ".LogicalName.0!" + o + ".Identification.0!" + o + ".Switch0.0!" + o + ".Switch1.0!" +
                      o + ".Switch2.0",
                  specification);
}

// Upper case without lower-case letters is valid and is stored without its
// blanks; the correction is the text in upper case.
bool upperCaseCheck(const CString& text, CString& normalised, CString& proposal)
{
    // std::islower is undefined for negative values, which a plain char above 127 may have, hence
    // the cast.
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::islower(static_cast<unsigned char>(text[i]))) {
            // The proposal keeps its blanks; they go only when the proposal is checked again. "c.
            // 2" is proposed as "C. 2" and ends up as "C.2".
            proposal = text;
            proposal.MakeUpper();
            return false;
        }
    normalised = text;
    normalised.Remove(' ');
    return true;
}

// Answers the questions in order (Cancel once the script ends) and keeps
// their texts; the upper-case check stands in for the strings' rules.
class ScriptedIdQuestion {
public:
    explicit ScriptedIdQuestion(std::vector<bool> answers) : m_answers(std::move(answers))
    {
        // The check and the question hold for the whole program. The earlier ones are kept and put
        // back by the destructor, so they do not leak into the next test.
        m_previousCheck = idStrings::setCheck(upperCaseCheck);
        // The function holds a pointer to this object. A copy would leave it pointing to the first
        // object and would restore the earlier functions twice, so copying is ruled out below.
        m_previousQuestion = idStrings::setQuestion([this](const CString& message) {
            messages.push_back(message.GetString());
            // The message was just added, so its index is also that of the answer. Past the end of
            // the script the answer is false, which means Cancel.
            const size_t i = messages.size() - 1;
            return i < m_answers.size() && m_answers[i];
        });
    }
    ~ScriptedIdQuestion()
    {
        idStrings::setQuestion(m_previousQuestion);
        idStrings::setCheck(m_previousCheck);
    }
    ScriptedIdQuestion(const ScriptedIdQuestion&) = delete;
    ScriptedIdQuestion& operator=(const ScriptedIdQuestion&) = delete;

    std::vector<std::string> messages;

private:
    std::vector<bool> m_answers;
    idStrings::Check m_previousCheck;
    idStrings::Question m_previousQuestion;
};

// The last position hint a model sent.
class PositionRecorder : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        // Models send other hints as well; those are ignored, so count covers position hints
        // alone.
        if (const auto* p = dynamic_cast<const PositionHint*>(hint)) {
            ++count;
            text = p->getText().GetString();
            position = p->getPosition();
            old = p->getValue();
        }
    }
    int count = 0;
    std::string text;
    // -1 is no list position, so a recorder that heard nothing differs from one that was told
    // position 0.
    int position = -1;
    int old = -1;
};

} // namespace

// Adds access by object name to the tree of the fixture, and builds the list with its entries from
// plain names. Names and switches live in the parts, so a test sets them before it builds the list
// that reads them.
class IdStringModelsTest : public ElementModelTest {
protected:
    MorivaOctetString* octets(const std::string& path) { return part<MorivaOctetString>(path.c_str()); }
    void setText(const std::string& path, const char* text)
    {
        ByteArray bytes;
        appendTextToByteArray(text, bytes);
        octets(path)->setValue(bytes);
    }
    std::string textOf(const std::string& path) { return byteArrayToText(octets(path)->getValue()).GetString(); }
    IEC_MMI_Model* entry(std::uint32_t key) { return dynamic_cast<IEC_MMI_Model*>(node(key)); }
    // Bit i of the mask belongs to Switch i: 6 is binary 110, so switches 1 and 2 are on and
    // switch 0 is off.
    void setSwitches(const std::string& object, unsigned mask)
    {
        for (int i = 0; i < 3; ++i)
            part<MorivaBool>((object + ".Switch" + std::to_string(i) + ".0").c_str())->setValue((mask >> i) & 1);
    }

    MorivaArray* names() { return part<MorivaArray>("DRL01.Names.0"); }
    // Replaces the elements themselves, not just their texts. Observers must therefore be attached
    // to the elements after this call.
    void setNames(const std::vector<std::string>& list)
    {
        MorivaArray* array = names();
        array->deleteAllChildren();
        for (const std::string& name : list) {
            // appendElement() takes the new element over; deleteAllChildren() is what removes it
            // again.
            auto* element = new MorivaOctetString;
            array->appendElement(element);
            ByteArray bytes;
            appendTextToByteArray(name.c_str(), bytes);
            element->setValue(bytes);
        }
    }
    std::vector<std::string> nameList()
    {
        std::vector<std::string> out;
        for (int i = 0; i < names()->getElementCount(); ++i)
            out.push_back(
                byteArrayToText(dynamic_cast<MorivaOctetString*>(names()->getElement(i))->getValue()).GetString());
        return out;
    }
    // The readout list over DRL01.Names with entries 31, 32 ... on the
    // objects given, in file order.
    DisplayReadoutModel* buildList(const std::vector<std::string>& objects)
    {
        // The number of objects goes into the record of the list, because the entry records that
        // follow are taken as its children by count.
        std::string body = "  DisplayReadoutModel 30 DRL01.Names " + std::to_string(objects.size()) +
                           " \"List|Id|Name|Pos|A|B|C\" \"\" \"\" \"0\"\r\n";
        for (size_t i = 0; i < objects.size(); ++i)
            body += mmi(31 + static_cast<int>(i), objects[i]);
        build({body});
        return dynamic_cast<DisplayReadoutModel*>(node(30));
    }
    // The object names of the children, in child order.
    static std::vector<std::string> shown(const DisplayReadoutModel& list)
    {
        // Uses childCount(), so with a switch filter set just the entries that pass it are
        // returned.
        std::vector<std::string> out;
        for (int i = 0; i < list.childCount(); ++i) {
            const auto* e = dynamic_cast<const IEC_MMI_Model*>(list.child(i));
            out.push_back(e ? e->getObjectName().GetString() : "?");
        }
        return out;
    }
};

TEST_F(IdStringModelsTest, IdStringTranslatesBothWaysWithOneWriteEach)
{
    // The third record names a number part, which holds no string, so an error folder is expected
    // at index 2.
    build({record("IdStringModel", 10, "EMV01.TextValue.0", "Text id|15"),
           record("IdStringModel", 11, "EMV01.OctetValue.0", "Octet id"),
           record("IdStringModel", 12, "CHV01.Word0.0", "Number")});
    auto* text = dynamic_cast<IdStringModel*>(node(10));
    auto* bytes = dynamic_cast<IdStringModel*>(node(11));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(text->title(), "Text id");
    EXPECT_EQ(text->specRange(), "15");
    EXPECT_EQ(text->viewTypeCode(), 18);
    EXPECT_TRUE(isErrorFolder(m_root->child(2)));

    auto* visible = part<MorivaVisibleString>("EMV01.TextValue.0");
    MorivaOctetString* octet = octets("EMV01.OctetValue.0");
    for (IdStringModel* model : {text, bytes}) {
        SCOPED_TRACE(model->title().GetString());
        WriteCounter writes;
        HintRecorder views;
        // Observes the part itself and so counts writes from either side, while the recorder on
        // the model hears what a view would hear.
        model->getPart()->attach(&writes);
        model->attach(&views);
        // Meter to model: the view hears it, nothing is written back.
        if (model == text)
            visible->setValue("1.8.0");
        else
            setText("EMV01.OctetValue.0", "1.8.0");
        EXPECT_EQ(model->getValueString(), "1.8.0");
        // The one write is the meter's own. A second would mean that the model wrote the string
        // back on being told of it.
        EXPECT_EQ(writes.writes(), 1);
        EXPECT_GE(views.ids().size(), 1u);
        // Model to meter: one write a change, none for the same text.
        model->setValueString("C.1.0");
        // Typing the same string again must not reach the part: the count goes from 1 to 2, not to
        // 3.
        model->setValueString("C.1.0");
        EXPECT_EQ(writes.writes(), 2);
        EXPECT_EQ(model->getIdString(), "C.1.0");
        model->detach(&views);
        model->getPart()->detach(&writes);
    }
    EXPECT_EQ(visible->getValue(), "C.1.0");
    EXPECT_EQ(octet->getValue(), (ByteArray{'C', '.', '1', '.', '0'}));
}

TEST_F(IdStringModelsTest, EntryTranslatesBothWaysWithOneWritePerChangedPart)
{
    // The second record lacks parts and has a number where the logical name belongs, so no entry
    // can be made from it.
    build({mmi(10, "DRE01", "Energy|x"), record("IEC_MMI_Model", 11, "DRE02!CHV01.Word0.0", "Bad")});
    IEC_MMI_Model* model = entry(10);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(isErrorFolder(m_root->child(1)));
    EXPECT_EQ(model->title(), "Energy");
    EXPECT_EQ(model->getSpecText(), "\"Energy\" ");
    EXPECT_EQ(model->viewTypeCode(), 100);
    EXPECT_EQ(model->getSwitchCount(), 3);
    const Shape* shape = model->getOrCreateShape();
    EXPECT_EQ(shape->text, "30|90|100");
    EXPECT_EQ(shape->layoutWidth, 670);
    EXPECT_EQ(shape->groupGap, 30);
    EXPECT_EQ(model->getPrintShape().getKind(), 2);

    const char* paths[] = {"DRE01.LogicalName.0", "DRE01.Identification.0", "DRE01.Switch0.0", "DRE01.Switch1.0",
                           "DRE01.Switch2.0"};
    WriteCounter counters[5];
    for (int i = 0; i < 5; ++i)
        part<MorivaPart>(paths[i])->attach(&counters[i]);
    // Mask 5 of three switches: 0 and 2 on, 1 off (it was off already).
    model->setValueString("1.8 .0|0100010800FF|0|5|3");
    // The fields are identification, logical name in hexadecimal, position, switch mask and number
    // of switches. The blank in "1.8 .0" disappears in the text shown, while the part, checked
    // next, still has it.
    EXPECT_EQ(model->getValueString(), "1.8.0|0100010800FF|0|5|3");
    EXPECT_EQ(textOf("DRE01.Identification.0"), "1.8 .0");
    // The order is that of paths. Mask 5 is binary 101: switches 0 and 2 change from off to on and
    // are written once, switch 1 stays off and is not written.
    const int once[5] = {1, 1, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(counters[i].writes(), once[i]) << paths[i];

    // The same text again writes nothing; the meter's change writes nothing
    // back.
    model->setValueString("1.8 .0|0100010800FF|0|5|3");
    setText("DRE01.Identification.0", "2.8.0");
    // The identification has a second write because setText() itself wrote "2.8.0". The repeated
    // text before it added none.
    const int after[5] = {1, 2, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(counters[i].writes(), after[i]) << paths[i];
    EXPECT_EQ(model->getValueString(), "2.8.0|0100010800FF|0|5|3");
    // Hex that stops decoding keeps what was read.
    model->setValueString("2.8.0|0102zz|0|5|3");
    // Decoding stops at "zz" and stores the two octets found so far. The rest of the old six-octet
    // name is not kept.
    EXPECT_EQ(octets("DRE01.LogicalName.0")->getValue(), (ByteArray{0x01, 0x02}));
    for (int i = 0; i < 5; ++i)
        part<MorivaPart>(paths[i])->detach(&counters[i]);

    EXPECT_EQ(model->getOneLineText(), " [0][2.8.0]");
    // The columns are position, identification, logical name and the three switches, with "x" for
    // on and "-" for off.
    EXPECT_EQ(model->printText(), "\t0\t2.8.0\t0102\tx\t-\tx\t");
    // A view-mask bit 3 + i blanks switch i's column.
    ViewMaskElement element(10);
    // Bit 4 is 3 + 1 and hides switch 1. Its column turns blank but stays, so the columns behind
    // it do not move.
    element.setHiddenMask(1u << 4, 0, false);
    model->insertMaskElement(&element, -1);
    EXPECT_EQ(model->printText(), "\t0\t2.8.0\t0102\tx\t \tx\t");
    // The mask element is a local declared after the tree was built, so it is taken out before it
    // is destroyed.
    model->removeMaskElementDeep(0);
}

// This entry stands outside a list, so it keeps the typed position itself and reports the move in
// a hint.
TEST_F(IdStringModelsTest, TypedPositionCountsOnlyAsACleanNumber)
{
    build({mmi(10, "DRE01")});
    IEC_MMI_Model* model = entry(10);
    ASSERT_NE(model, nullptr);
    model->setPosition(2);
    PositionRecorder hints;
    model->attach(&hints);
    // The typed number names the slot in front of which the entry goes. Moving down frees the
    // entry's own slot, so 5 typed at position 2 becomes 4. Moving up needs no correction: 2 typed
    // at position 4 stays 2. A leading zero, a letter or an empty field leaves the position alone
    // and sends no hint.
    const struct {
        const char* typed;
        int stored;
        int old; // -1: no hint
    } cases[] = {{"5", 4, 2}, {"2", 2, 4}, {"03", 2, -1}, {"2x", 2, -1}, {"", 2, -1}, {"0", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = hints.count;
        model->setValueString(CString("1.8.0|00|") + c.typed + "|0|3");
        EXPECT_EQ(model->getPosition(), c.stored);
        if (c.old < 0) {
            EXPECT_EQ(hints.count, before);
            continue;
        }
        EXPECT_EQ(hints.count, before + 1);
        EXPECT_EQ(hints.text, "DRE01");
        // The hint carries the old position as its value, so a receiver learns both ends of the
        // move.
        EXPECT_EQ(hints.old, c.old);
        EXPECT_EQ(hints.position, c.stored);
    }
    model->detach(&hints);
}

TEST_F(IdStringModelsTest, WrongStringIsStoredOnlyAsTheAcceptedProposal)
{
    build({mmi(10, "DRE01")});
    IEC_MMI_Model* model = entry(10);
    ASSERT_NE(model, nullptr);
    setText("DRE01.Identification.0", "1.8.0");
    // The first question is answered with Cancel, the second with OK.
    ScriptedIdQuestion question({false, true});
    WriteCounter writes;
    HintRecorder views;
    octets("DRE01.Identification.0")->attach(&writes);
    model->attach(&views);

    // Cancel: nothing stored, and the view is told to show the old string.
    model->setValueString("c.1|00|0|0|3");
    ASSERT_EQ(question.messages.size(), 1u);
    EXPECT_EQ(question.messages[0],
              "Wrong format of identification string.\nDou you want to use the string below ?\n\nC.1\n");
    EXPECT_EQ(textOf("DRE01.Identification.0"), "1.8.0");
    EXPECT_EQ(writes.writes(), 0);
    // Nothing was written, so the part sends no change. Without a hint from the model the view
    // would go on showing the refused text.
    EXPECT_GE(views.ids().size(), 1u);

    // OK: the proposal, checked again, in one write.
    model->setValueString("c. 2|00|0|0|3");
    // "c. 2" fails because of its small letter; the accepted proposal "C. 2" passes the second
    // check, which removes the blank.
    ASSERT_EQ(question.messages.size(), 2u);
    EXPECT_EQ(textOf("DRE01.Identification.0"), "C.2");
    EXPECT_EQ(writes.writes(), 1);
    model->detach(&views);
    octets("DRE01.Identification.0")->detach(&writes);
}

TEST_F(IdStringModelsTest, NeighboursAreRecheckedOncePerStoredStringAndNotDuringTheDatabaseUpdate)
{
    setNames({"DRE01", "DRE02", "DRE03"});
    // The trailing blank is valid but not normal, so this string can be corrected without a
    // question; "bad" below needs one.
    setText("DRE02.Identification.0", "2.8.0 ");
    setText("DRE03.Identification.0", "bad");
    DisplayReadoutModel* list = buildList({"DRE01", "DRE02", "DRE03"});
    ASSERT_NE(list, nullptr);
    IEC_MMI_Model* first = entry(31);
    ASSERT_NE(first, nullptr);
    // Installed after the list is built, so that building it cannot use up an answer.
    ScriptedIdQuestion question({false, true});
    WriteCounter second;
    octets("DRE02.Identification.0")->attach(&second);

    // The edit re-checks the others: DRE02 is normalised in one write, the
    // declined DRE03 is asked about once.
    first->setValueString("1.8.0|00|0|0|3");
    // One question for two neighbours: "2.8.0 " passes the check and is just normalised, while
    // "bad" has to be asked about and is declined.
    ASSERT_EQ(question.messages.size(), 1u);
    EXPECT_NE(question.messages[0].find("BAD"), std::string::npos);
    EXPECT_EQ(textOf("DRE02.Identification.0"), "2.8.0");
    EXPECT_EQ(second.writes(), 1);
    first->setValueString("1.8.1|00|0|0|3");
    // The declined string is remembered. As long as "bad" stays stored, further edits in the list
    // do not ask again.
    EXPECT_EQ(question.messages.size(), 1u);
    EXPECT_EQ(textOf("DRE03.Identification.0"), "bad");

    // The database update writes strings of its own: no re-check.
    setText("DRE03.Identification.0", "worse");
    // Without this, the edit below would ask about "worse". The setting is turned on again right
    // after the edit, because the last step needs it.
    setIdStringCheckEnabled(false);
    first->setValueString("1.8.2|00|0|0|3");
    setIdStringCheckEnabled(true);
    EXPECT_EQ(question.messages.size(), 1u);

    // Another stored string is a new question; OK stores the proposal.
    first->setValueString("1.8.3|00|0|0|3");
    // "worse" differs from the declined "bad", so it is asked about, and this time the answer is
    // OK.
    ASSERT_EQ(question.messages.size(), 2u);
    EXPECT_EQ(textOf("DRE03.Identification.0"), "WORSE");
    // The earlier normalisation is still the only write: "2.8.0" passes the check unchanged and is
    // not stored again.
    EXPECT_EQ(second.writes(), 1);
    octets("DRE02.Identification.0")->detach(&second);
}

// Building the list works in both directions: the stored names order the entries, and the array is
// then brought in line with the entries, so it can change just by building.
TEST_F(IdStringModelsTest, ListPlacesEntriesWhereTheMeterNamesThem)
{
    const struct Case {
        // The stored names before the build, the objects in the file, the names after it, and the
        // entries in the order shown. In the last row X and Y swap places: names without an entry
        // are moved behind, not kept in their order.
        std::vector<std::string> before;
        std::vector<std::string> objects; // file order
        std::vector<std::string> after;
        std::vector<std::string> shown; // by position
    } cases[] = {
        {{"DRE01", "DRE02", "DRE03"}, {"DRE01", "DRE02", "DRE03"}, {"DRE01", "DRE02", "DRE03"},
         {"DRE01", "DRE02", "DRE03"}},
        {{"DRE03", "DRE01", "DRE02"}, {"DRE01", "DRE02", "DRE03"}, {"DRE03", "DRE01", "DRE02"},
         {"DRE03", "DRE01", "DRE02"}},
        // A name the list lacks is appended.
        {{"DRE01"}, {"DRE02", "DRE01"}, {"DRE01", "DRE02"}, {"DRE01", "DRE02"}},
        // A name held twice stays at its first place only.
        {{"DRE02", "DRE02", "DRE01"}, {"DRE01", "DRE02"}, {"DRE02", "DRE01", ""}, {"DRE02", "DRE01"}},
        // An entry named twice: the later element is empty.
        {{"DRE01"}, {"DRE01", "DRE01"}, {"DRE01", ""}, {"DRE01", "DRE01"}},
        {{}, {"DRE02", "DRE02"}, {"DRE02", ""}, {"DRE02", "DRE02"}},
        // Names without an entry go behind the entries.
        {{"X", "DRE02", "Y", "DRE01"}, {"DRE01", "DRE02"}, {"DRE02", "DRE01", "Y", "X"}, {"DRE02", "DRE01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.size());
        // Has to come before buildList(), because the list reads the names and may rewrite them
        // while it is built.
        setNames(c.before);
        DisplayReadoutModel* list = buildList(c.objects);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(nameList(), c.after);
        EXPECT_EQ(shown(*list), c.shown);
        // The entries have to carry the same numbers as their places in the list, including two
        // entries for one object.
        for (int i = 0; i < list->getEntryCount(); ++i)
            EXPECT_EQ(dynamic_cast<IEC_MMI_Model*>(list->child(i))->getPosition(), i);
        EXPECT_EQ(list->child(list->childCount()), nullptr);
    }
}

TEST_F(IdStringModelsTest, SwitchFiltersAndTheirScanCache)
{
    setNames({"DRE01", "DRE02", "DRE03"});
    // The masks 1, 3 and 6 put switch 0 on in DRE01 and DRE02, switch 1 in DRE02 and DRE03, and
    // switch 2 in DRE03 alone.
    setSwitches("DRE01", 1);
    setSwitches("DRE02", 3);
    setSwitches("DRE03", 6);
    DisplayReadoutModel* list = buildList({"DRE01", "DRE02", "DRE03"});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSpecText(), "3 \"List\" ");
    const std::vector<std::string> all = {"DRE01", "DRE02", "DRE03"};
    // Column 503 + i filters by switch i and marks bit 3 + i: 504 marks 16. A second click on the
    // column removes the filter, a click on another one replaces it, and 999 is ignored. 507 marks
    // 128 and matches no entry, so the list is empty.
    const struct Step {
        int click; // 0: none
        std::uint32_t marked;
        std::vector<std::string> shown;
    } steps[] = {
        {503, 8, {"DRE01", "DRE02"}},
        {504, 16, {"DRE02", "DRE03"}},
        {504, 0, all},
        {505, 32, {"DRE03"}},
        {504, 16, {"DRE02", "DRE03"}},
        {999, 16, {"DRE02", "DRE03"}},
        {507, 128, {}},
        {507, 0, all},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        list->columnClicked(s.click);
        EXPECT_EQ(list->markedColumns(), s.marked);
        // The number in the specification text follows the filter and not the number of entries in
        // the list.
        EXPECT_EQ(list->getSpecText(), uint32ToString(static_cast<std::uint32_t>(s.shown.size())) + " \"List\" ");
        EXPECT_EQ(shown(*list), s.shown);
        // Past the shown entries, and back to the first: a fresh scan.
        EXPECT_EQ(list->child(static_cast<int>(s.shown.size())), nullptr);
        // Look-ups past the end and below zero must not disturb the remembered scan position; the
        // next line asks for index 0 again.
        EXPECT_EQ(list->child(-1), nullptr);
        if (!s.shown.empty())
            EXPECT_EQ(dynamic_cast<IEC_MMI_Model*>(list->child(0))->getObjectName(), s.shown[0].c_str());
    }

    // An entry that changes its switch is found where it now is, not where
    // the last look-up left off.
    list->columnClicked(504);
    EXPECT_EQ(dynamic_cast<IEC_MMI_Model*>(list->child(0))->getObjectName(), "DRE02");
    // DRE01 now has switch 1 on and lies in front of DRE02, where the last look-up stopped. A scan
    // going on from there would miss it.
    setSwitches("DRE01", 3);
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"DRE01", "DRE02", "DRE03"}));
    // A second click on the same column takes the filter off.
    list->columnClicked(504);
}

TEST_F(IdStringModelsTest, MovedEntryShiftsTheNamesWithOneWriteEach)
{
    // The typed number is again the slot in front of which the entry goes. DRE01 typed as 3 ends
    // at index 2, and 9 is cut to the end of the list. Elements before the moved range stay
    // unwritten, as in the row that moves DRE02 to 3.
    const struct Case {
        const char* object;
        const char* typed;
        std::vector<std::string> after;
        std::vector<int> writes; // per element
    } cases[] = {
        {"DRE03", "0", {"DRE03", "DRE01", "DRE02"}, {1, 1, 1}},
        {"DRE01", "3", {"DRE02", "DRE03", "DRE01"}, {1, 1, 1}},
        {"DRE01", "9", {"DRE02", "DRE03", "DRE01"}, {1, 1, 1}},
        {"DRE02", "3", {"DRE01", "DRE03", "DRE02"}, {0, 1, 1}},
        {"DRE02", "1", {"DRE01", "DRE02", "DRE03"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " to " + c.typed);
        setNames({"DRE01", "DRE02", "DRE03"});
        DisplayReadoutModel* list = buildList({"DRE01", "DRE02", "DRE03"});
        ASSERT_NE(list, nullptr);
        // Attached below, after the build, so that writes made while the list is put together are
        // not counted. The vector keeps its size, so the addresses handed out stay valid.
        std::vector<WriteCounter> counters(3);
        for (int i = 0; i < 3; ++i)
            names()->getElement(i)->attach(&counters[static_cast<size_t>(i)]);
        PositionRecorder folderHints;
        list->attach(&folderHints);
        IEC_MMI_Model* moved = nullptr;
        // Found by object name, because the index of the entry is what the test is about to
        // change.
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* e = dynamic_cast<IEC_MMI_Model*>(list->child(i)); e && e->getObjectName() == c.object)
                moved = e;
        ASSERT_NE(moved, nullptr);
        moved->setValueString(CString("1.8.0|00|") + c.typed + "|0|3");

        EXPECT_EQ(nameList(), c.after);
        EXPECT_EQ(shown(*list), c.after);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dynamic_cast<IEC_MMI_Model*>(list->child(i))->getPosition(), i);
            EXPECT_EQ(counters[static_cast<size_t>(i)].writes(), c.writes[static_cast<size_t>(i)]) << i;
            // The counters end with this loop pass, while the elements stay in the array until the
            // next setNames().
            names()->getElement(i)->detach(&counters[static_cast<size_t>(i)]);
        }
        // The last element is written in exactly those rows where the entry moves, so its count
        // serves as the least number of hints: one after a move, none required when the entry
        // stays.
        EXPECT_GE(folderHints.count, c.writes[2]);
        list->detach(&folderHints);
    }
}
