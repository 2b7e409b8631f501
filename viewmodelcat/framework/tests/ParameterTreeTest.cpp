#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/ResourceMgmt.h"
#include "base/SubjectWatch.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include <thread>
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/MaskAssignment.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/NodeLines.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/tests/CatalogueTree.h"

namespace {

namespace fs = std::filesystem;

// A leaf with a fixed value text.
class Leaf : public NodeModel {
public:
    explicit Leaf(const CString& value, std::uint32_t key = 0) : m_value(value) { setNodeKey(key); }
    CString getValueString() const override { return m_value; }
    void setValueString(const CString& text) override { m_value = text; }

private:
    CString m_value;
};

class ParameterTreeTest : public CatalogueTreeTest {
protected:
    static std::string lines(RootViewModel& root)
    {
        std::ostringstream out;
        root.writeTree(out);
        return out.str();
    }
};

const char* const kSampleBody =
    "RootViewModel 65000 3 \"Meter@1\" \"\" \"\" \"0\"\r\n"
    "  ViewModel 100 2 \"AVAILABLE=C7|TYPE=CHECKSUBNODE|Identity@2|NoButton|a|b\" \"\" \"\" \"7\"\r\n"
    "    ResourceViewModel 101 CFG01.SoftwareVersion.0!CFG01.MeterConfiguration.0 \"Versions|4711\" \"#102\" \"\" \"64000\"\r\n"
    "    FolderModel 102 CFG02 \"\" \"\" \"\" \"0\"\r\n"
    "  QuadrantConfigModel 200 CFG01.SoftwareVersion.0 \"Quadrants\" A B \"\" \"\" \"0\"\r\n"
    "  ViewModel 300 0 \"Last\" \"\" \"\" \"0\"\r\n";

TEST_F(ParameterTreeTest, SampleFileLoadsIntoTheExpectedTree)
{
    // The header's ResDLL names a string table in the language folder.
    const std::string language = "zz" + std::to_string(::getpid());
    ASSERT_TRUE(CAppRegistry().writeString(CString(), "Language", language.c_str()));
    const std::string folder = DD_DefValueFileInfo::getLanguageFolder().GetString();
    fs::create_directories(folder);
    writeFile(folder + "/Frondel.str", "1 \"Catalogue meter\"\r\n2 \"Identity\"\r\n");

    auto root = load(kSampleBody, "  ResDLL Frondel\r\n  DEF0 \"a|b\"\r\n  DEF1 c\r\n  Rules0 r1\r\n");
    fs::remove_all(folder);
    EXPECT_EQ(LinkedResourceMgmt::peekInstance(), nullptr);

    const std::string expected =
        "RootViewModel 65000   3 \"Catalogue meter\" \"\" \"\" \"0\"  // \r\n"
        "  ViewModel 100   2 \"Identity\" \"\" \"\" \"7\"  // \r\n"
        "    ResourceViewModel 101 CFG01,SoftwareVersion,0!CFG01,MeterConfiguration,0  \"Versions\" \"#102\" \"\" "
        "\"64000\"  // \r\n"
        "    FolderModel 102 CFG02  \"NvCommunicationUnit / CFG02\" \"\" \"\" \"0\"  // \r\n"
        "      OctetStringModel 102 CFG02,LogicalName,0  \"LogicalName\" \"\" \"\" \"0\"  // \r\n"
        "      VisibleStringModel 102 CFG02,ConfigurationId,0  \"ConfigurationId\" \"\" \"\" \"0\"  // \r\n"
        "      UInt8Model 102 CFG02,FirmwareVersion,0  \"FirmwareVersion\" \"\" \"\" \"0\"  // \r\n"
        "      VisibleStringModel 102 CFG02,ExtendedFirmwareVersion,0  \"ExtendedFirmwareVersion\" \"\" \"\" \"0\"  // \r\n"
        "      VisibleStringModel 102 CFG02,SoftwareVersion,0  \"SoftwareVersion\" \"\" \"\" \"0\"  // \r\n"
        "      UInt8Model 102 CFG02,HardwareId,0  \"HardwareId\" \"\" \"\" \"0\"  // \r\n"
        "      VisibleStringModel 102 CFG02,DefValTypeOnFacePlate,0  \"DefValTypeOnFacePlate\" \"\" \"\" \"0\"  // \r\n"
        "      UInt16Model 102 CFG02,CommunicationProtocols,0  \"CommunicationProtocols\" \"\" \"\" \"0\"  // \r\n"
        "      UInt8Model 102 CFG02,BoardType,0  \"BoardType\" \"\" \"\" \"0\"  // \r\n"
        "      UInt8Model 102 CFG02,ExternalModemSupport,0  \"ExternalModemSupport\" \"\" \"\" \"0\"  // \r\n"
        "      UInt8Model 102 CFG02,Modemtype,0  \"Modemtype\" \"\" \"\" \"0\"  // \r\n"
        "      FolderModel 102   \"Num\" \"\" \"\" \"0\"  // \r\n"
        "  FolderModel 65000   \" *** @@ *** QuadrantConfigModel *** @@ *** \" \"\" \"\" \"0\"  // \r\n"
        "  ViewModel 300   0 \"Last\" \"\" \"\" \"0\"  // \r\n";
    EXPECT_EQ(lines(*root), expected);
    EXPECT_EQ(root->getFilePath(), "Sample");
    EXPECT_EQ(root->getFileInfo().getDefList().getCount(), 3);
    EXPECT_EQ(root->getRulesList().getCount(), 1);

    auto* view = dynamic_cast<ViewModel*>(root->child(0));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isNoButton());
    EXPECT_EQ(view->viewTypeCode(), 19);
    EXPECT_EQ(view->getAvailableCondition(), "C7");
    EXPECT_EQ(view->getTypeKeyword(), "CHECKSUBNODE");
    ASSERT_EQ(view->getEnumValueCount(), 2);
    EXPECT_EQ(view->getEnumValueText(1), "b");

    auto* resource = dynamic_cast<ResourceViewModel*>(root->findByKey(101));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->getDialogId(), 4711);
    EXPECT_EQ(resource->getResourceName(), "CFG01");
    EXPECT_EQ(root->getLorneMap().findNode(64000), resource);
    ASSERT_EQ(resource->getLinkedNodeCount(), 1);
    EXPECT_EQ(resource->getLinkedNode(0), root->findByKey(102));
    EXPECT_EQ(resource->getLinkFormat(), "{%s }");
}

TEST_F(ParameterTreeTest, BadRecordsLeaveTheirSiblingsIntact)
{
    // An unknown kind, a type kind of a later part, a second-generation
    // kind with a comment, and references that resolve to nothing.
    auto root = load("65000 5 \"Root\" \"\" \"\" \"0\"\r\n"
                     "  Mystery 1 x y z\r\n"
                     "  BitModifyModel 2 CFG01.SoftwareVersion.0 \"T\" A B 3 \"#1\" \"\" \"9\"\r\n"
                     "  PrimaryValues 3 NOPE \"spec\" \"a comment\r\n"
                     "  ResourceViewModel 4 NOPE.Nothing.0 \"T\" \"\" \"\" \"0\"\r\n"
                     "  ViewModel 5 0 \"Survivor\" \"\" \"\" \"5\"\r\n");
    ASSERT_EQ(root->childCount(), 5);
    const char* kinds[] = {"Mystery", "BitModifyModel", "PrimaryValues", "ResourceViewModel"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(root->child(i)->title(), CString(" *** @@ *** ") + kinds[i] + " *** @@ *** ") << i;
    EXPECT_EQ(root->child(4)->title(), "Survivor");
    EXPECT_EQ(root->findByKey(5), root->child(4));
    EXPECT_EQ(root->getLorneMap().getCount(), 2); // the root and the survivor
}

TEST_F(ParameterTreeTest, WithoutRootWordAndWithAnEmptyTitleTheSameTreeReads)
{
    auto with = load(kSampleBody);
    const std::string body = std::string(kSampleBody).substr(std::string("RootViewModel ").size());
    auto without = load(body);
    EXPECT_EQ(lines(*with), lines(*without));
}

TEST_F(ParameterTreeTest, DeletingANodeLeavesEveryIndex)
{
    auto root = load(kSampleBody);
    NodeModel* view = root->findByKey(100);
    ASSERT_NE(view, nullptr);
    root->addArrowModel(view->child(0));
    root->addToPrepareGroup2(view->child(0));
    const int keys = root->getKeyIndexCount();
    root->removeChild(view);
    EXPECT_EQ(root->getKeyIndexCount(), keys - 3);
    EXPECT_EQ(root->findByKey(101), nullptr);
    EXPECT_EQ(root->getLorneMap().findNode(64000), nullptr);
    EXPECT_EQ(root->getLorneMap().findNode(7), nullptr);
    EXPECT_EQ(root->getArrowModelCount(), 0);
    EXPECT_EQ(root->getPrepareGroupCount(2), 0);
    root->prepareModels(true);
}

TEST_F(ParameterTreeTest, MasksChangeVisibilityAndAccessAsTheirTablesSay)
{
    auto root = load(kSampleBody);
    NodeModel* resource = root->findByKey(101);
    NodeModel* folder = root->findByKey(102);

    auto* last = new ViewMask;
    last->findOrCreateElement(101)->setVisible(false, false);
    assignViewMaskToTree(root.get(), last, -1);
    auto* first = new ViewMask;
    first->findOrCreateElement(102)->setReadWrite(false, false);
    assignViewMaskToTree(root.get(), first, 0);

    ASSERT_EQ(root->getViewMaskCount(), 2);
    EXPECT_EQ(root->getViewMask(0), first);
    EXPECT_EQ(resource->getMaskElementCount(), 2);
    EXPECT_EQ(resource->getMaskElement(1)->getOwner(), last);
    EXPECT_FALSE(resource->isVisible(true, -1, -1));
    EXPECT_TRUE(resource->isVisible(true, 0, -1));
    EXPECT_TRUE(resource->isReadWrite(false, -1, -1, false));
    EXPECT_FALSE(folder->isReadWrite(true, -1, -1, false));
    EXPECT_TRUE(folder->isVisible(true, -1, -1));

    root->refreshInheritedReadOnly();
    EXPECT_FALSE(root->findByKey(101)->isInheritedReadOnly());
    root->setTreeReadOnly(true);
    EXPECT_FALSE(resource->isReadWrite(false, -1, -1, false));
    EXPECT_TRUE(resource->isReadWrite(false, -1, -1, true));

    // A disabled mask hides nothing in the tree, and the lines say so.
    EXPECT_FALSE(resource->isVisibleInTree(true));
    last->setDisabled(true);
    EXPECT_TRUE(resource->isVisibleInTree(true));
    EXPECT_NE(lines(*root).find("\"64000\"  // M(0)[  ][  ][  ][  ]M(1)[  ][  ][h ][  ]"), std::string::npos);

    root->removeViewMask(0);
    EXPECT_EQ(resource->getMaskElementCount(), 1);
}

TEST_F(ParameterTreeTest, CheckSubnodeFolderIsVisibleOnlyWithAVisibleChild)
{
    auto root = load("65000 1 \"Root\" \"\" \"\" \"0\"\r\n"
                     "  ViewModel 100 2 \"TYPE=checksubnode|Group\" \"\" \"\" \"0\"\r\n"
                     "    ViewModel 101 0 \"A\" \"\" \"\" \"0\"\r\n"
                     "    ViewModel 102 0 \"B\" \"\" \"\" \"0\"\r\n");
    NodeModel* group = root->findByKey(100);
    auto* mask = new ViewMask;
    mask->findOrCreateElement(101)->setVisible(false, false);
    assignViewMaskToTree(root.get(), mask, -1);
    EXPECT_TRUE(group->isVisibleInTree(false));
    mask->findOrCreateElement(102)->setVisible(false, false);
    EXPECT_FALSE(group->isVisibleInTree(false));
    EXPECT_FALSE(group->isVisible(true, -1, -1));
}

TEST_F(ParameterTreeTest, MaskKindNamesFollowTheMaskLayout)
{
    RootViewModel root(nullptr, "", false);
    root.setUserMaskCount(1);
    root.setFixedMaskCount(7);
    root.setSpecialMaskCount(2);
    EXPECT_EQ(root.maskKindName(0), "User Mask");
    EXPECT_EQ(root.maskKindName(7), "LORNE Mask");
    EXPECT_EQ(root.maskKindName(9), "Rule Mask");
    EXPECT_EQ(root.maskKindName(10), "undef");
    EXPECT_EQ(root.maskKindName(-1), "undef");
    EXPECT_EQ(root.getImageIndex(), 9);
}

TEST_F(ParameterTreeTest, ShortNamesShowAboveNineHundred)
{
    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("CFG01", false, false));
    MorivaObject* object = info.getObject(0);
    object->setShortName(64000);
    ResourceViewModel model(info, "T", false, 0);
    EXPECT_EQ(getShortNameText(&model), "0xFA00");
    object->setShortName(900);
    EXPECT_EQ(getShortNameText(&model), "");
    int counter = 0;
    labelTreeNodes(&model, counter, false, true);
    EXPECT_EQ(getShortNameText(&model), "0x0384");
}

TEST_F(ParameterTreeTest, AChildCountPastTheRecordsStopsAtTheEndLine)
{
    auto root = load("RootViewModel 65000 3 \"Meter@1\" \"\" \"\" \"0\"\r\n"
                     "  ViewModel 100 0 \"Identity@2\" \"\" \"\" \"0\"\r\n");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->title(), "Identity");
}

TEST_F(ParameterTreeTest, GenericTreeIsBuiltFromTheTemplates)
{
    setText("ViewModelCat", "GeneralVisPath", m_data.c_str());
    const MorivaObject* cfg = dd->findObjectByName("CFG01");
    ASSERT_NE(cfg, nullptr);
    std::ostringstream entry;
    entry << "Template " << cfg->getClassId() << " " << cfg->getSubType() << " " << cfg->getVersion() << " "
          << (cfg->isVostel() ? 7 : 0) << " " << cfg->getOwnClassVersion()
          << " ViewModel 1 0 \"$Object$ of $Object$\" \"\" \"\" \"0\" End_GenericView\r\n";
    writeFile(m_data + "/General.tvt", header("  ResDLL Frondel\r\n") + entry.str() +
                                           "Template 9999 0 0 0 0 ViewModel 2 0 \"never\" \"\" \"\" \"0\" "
                                           "End_GenericView\r\nView_Model_Version_V_1_9_end 0\r\n");
    RootViewModel root(dd.get(), "", true);
    // The maker's objects as their templates say (none: nothing), each
    // object of a standard class at least as a folder of its attributes.
    std::vector<MorivaObject*> shown;
    for (int i = 0; i < dd->getObjectCount(); ++i)
        if (dd->getObject(i) == cfg || !dd->getObject(i)->isVostel())
            shown.push_back(dd->getObject(i));
    ASSERT_GT(shown.size(), 1u);
    ASSERT_EQ(root.childCount(), static_cast<int>(shown.size()));
    EXPECT_EQ(root.child(0)->title(), "CFG01 of CFG01");
    MorivaObject* standard = shown[1];
    EXPECT_EQ(root.child(1)->title(), standard->getClassDescr()->getName() + " / " + standard->getName());
    EXPECT_EQ(root.child(1)->childCount(), standard->getAttributeCount());
    EXPECT_EQ(root.title(), dd->getName());
    EXPECT_EQ(root.getImageIndex(), 8);
}

TEST_F(ParameterTreeTest, SavedTreeReadsBackWithoutItsConditions)
{
    auto root = load(kSampleBody);
    const std::string saved = m_data + "/Saved.tvm";
    ViewModelObjectInfo target(saved.c_str());
    ASSERT_EQ(root->storeToObjectInfo(target, false), 0);
    auto again = std::make_unique<RootViewModel>(dd.get(), "", false);
    ViewModelObjectInfo source(saved.c_str());
    ASSERT_TRUE(again->loadFromObjectInfo(source));
    auto* view = dynamic_cast<ViewModel*>(again->findByKey(100));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "Identity");
    EXPECT_EQ(view->getAvailableCondition(), "");
    EXPECT_FALSE(view->isNoButton());
    EXPECT_EQ(again->getFilePath(), "Saved");

    ViewModelObjectInfo nowhere((m_data + "/missing/dir/x.tvm").c_str());
    EXPECT_EQ(root->storeToObjectInfo(nowhere, false), 1);
    ViewModelObjectInfo missing((m_data + "/Missing.tvm").c_str());
    RootViewModel empty(dd.get(), "", false);
    EXPECT_FALSE(empty.loadFromObjectInfo(missing));
}

TEST_F(ParameterTreeTest, ResourceModelMovesItsPartsAsOneValueText)
{
    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0!CFG01.TransmittingContacts.0", false, false));
    auto* text = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
    auto* number = dynamic_cast<MorivaNumValue*>(info.getPart(1));
    ASSERT_TRUE(text && number);
    text->setValue("ABC");
    number->setValue64(5);
    ResourceViewModel model(info, "T|4711|x|y", true, 0);
    EXPECT_EQ(model.title(), "T");
    EXPECT_EQ(model.getDialogId(), 4711);
    EXPECT_EQ(model.specTail(), "x|y");
    EXPECT_EQ(model.viewTypeCode(), 300);
    EXPECT_EQ(model.getValueString(), "ABC|5");

    // The text's part tells its observers only once both parts are set.
    struct Watch : AdvObserver {
        MorivaNumValue* other = nullptr;
        std::int64_t seen = -1;
        void updateWithHint(AdvSubject*, const Hint*) override { seen = other->getValue64(); }
    } watch;
    watch.other = number;
    text->attach(&watch, static_cast<InterThreadNotifyPost*>(nullptr));
    model.setValueString("XYZ|7");
    EXPECT_EQ(text->getValue(), "XYZ");
    EXPECT_EQ(watch.seen, 7);
    text->detach(&watch);

    // An empty field is a field: it never shifts the next one.
    model.setValueString("|9");
    EXPECT_EQ(text->getValue(), "");
    EXPECT_EQ(number->getValue64(), 9);

    ResourceViewModel plain(ModelInfo(dd.get()), "P", false, 12);
    plain.setValueString("a||b");
    EXPECT_EQ(plain.getValueString(), "a||b");
    EXPECT_EQ(plain.viewTypeCode(), 12);
}

TEST_F(ParameterTreeTest, RuleStateOfAPartDrivesTheRuleMaskElement)
{
    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
    MorivaPart* part = info.getPart(0);
    part->countState(3);
    for (int count : {0, 5, 10}) {
        ResourceViewModel model(info, "T", false, 0);
        ViewMask mask;
        std::vector<ViewMaskElement*> elements;
        for (int i = 0; i < count; ++i) {
            elements.push_back(mask.findOrCreateElement(static_cast<std::uint32_t>(i + 1)));
            model.insertMaskElement(elements.back(), -1);
        }
        struct Last : AdvObserver {
            int id = -1;
            void updateWithHint(AdvSubject*, const Hint* hint) override { id = hint ? hint->getId() : 0; }
        } last;
        model.attach(&last, static_cast<InterThreadNotifyPost*>(nullptr));
        model.releaseNotifications();
        const Hint ruleState(NodeModel::kHintRuleState);
        model.updateWithHint(part, &ruleState);
        EXPECT_EQ(last.id, NodeModel::kHintRecheck) << count;
        const int changed = count == 0 ? -1 : count == 5 ? 4 : 9;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(elements[static_cast<size_t>(i)]->isReadWrite(), i != changed) << count << " " << i;
            EXPECT_EQ(elements[static_cast<size_t>(i)]->isVisible(), i != changed) << count << " " << i;
        }
        model.detach(&last);
    }
    EXPECT_TRUE(NodeModel::isMaskChanged());
}

TEST_F(ParameterTreeTest, PartChangesDuringAWorkerRunReachTheModelsWhenItEnds)
{
    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
    auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
    ResourceViewModel model(info, "T", false, 0);
    struct Count : AdvObserver {
        int n = 0;
        void updateWithHint(AdvSubject*, const Hint*) override { ++n; }
    } views;
    model.attach(&views, static_cast<InterThreadNotifyPost*>(nullptr));
    model.releaseNotifications();

    modelRunHold::beginRun();
    std::thread worker([part] { part->setValue("from the meter"); });
    worker.join();
    EXPECT_EQ(views.n, 0);
    EXPECT_GT(modelRunHold::heldCount(), 0);
    {
        // A model that goes during the run takes its notifications along.
        ResourceViewModel gone(info, "G", false, 0);
        part->setValue("again");
    }
    modelRunHold::endRun();
    EXPECT_GT(views.n, 0);
    EXPECT_EQ(modelRunHold::heldCount(), 0);
    const int after = views.n;
    part->setValue("directly");
    EXPECT_GT(views.n, after);
    model.detach(&views);
}

TEST_F(ParameterTreeTest, LowerCaseKeysAndConditionsWithoutDescription)
{
    std::istringstream in("7 0 \"available=C7|type=checksubnode| Title\" \"\" \"\" \"0\"");
    LORNEMap lorne;
    ViewModel view(in, lorne, nullptr, nullptr, "G");
    EXPECT_EQ(view.getAvailableCondition(), "C7");
    EXPECT_EQ(view.getTypeKeyword(), "checksubnode");
    EXPECT_EQ(view.title(), "Title");
    EXPECT_TRUE(view.isAvailable());
    EXPECT_EQ(view.viewTypeCode(), 1);
}

// --- nodes built in code

TEST(NodeModelTest, LinkSpecificationsBuildTheirFormats)
{
    RootViewModel root(nullptr, "", false);
    auto* a = new Leaf("x|y", 12);
    auto* b = new Leaf("z", 15);
    auto* c = new Leaf("", 3);
    root.appendChild(a);
    root.appendChild(b);
    root.appendChild(c);
    for (NodeModel* n : {static_cast<NodeModel*>(a), static_cast<NodeModel*>(b), static_cast<NodeModel*>(c)})
        root.registerModel(n);

    struct Row {
        const char* spec;
        const char* format;
        int links;
        const char* text;
    } rows[] = {
        {"#12|#15", "{%s '%s }", 2, "{ x ' z }"},
        {"%s V|#3", "%s V", 1, "  V"},
        {"%s V|#12", "%s V", 1, " x V"},
        {"#99", "{%s }", 0, ""},
        {"%s %s|#12", "%s %s", 1, ""}, // a format that does not fit its texts gives nothing
    };
    for (const Row& row : rows) {
        Leaf node("v");
        node.setLinkSpec(row.spec);
        node.resolveLinks(&root);
        EXPECT_EQ(node.getLinkFormat(), row.format) << row.spec;
        EXPECT_EQ(node.getLinkedNodeCount(), row.links) << row.spec;
        EXPECT_EQ(node.expandLinkText(), row.text) << row.spec;
    }

    FolderModel folder;
    for (int i = 0; i < 3; ++i)
        folder.appendChild(new Leaf("c"));
    folder.setLinkSpec("$0");
    folder.resolveLinks(&root);
    EXPECT_EQ(folder.getLinkedNode(0), folder.child(0));
    FolderModel other;
    other.appendChild(new Leaf("c"));
    other.setLinkSpec("$7");
    other.resolveLinks(&root);
    EXPECT_EQ(other.getLinkedNodeCount(), 0);
}

TEST(NodeModelTest, SpecPiecesAndLayout)
{
    Leaf node("");
    node.setSpecRange("a|b|c|d", 1, 2);
    EXPECT_EQ(node.specRange(), "b|c");
    node.setSpecRange("a|b|c|d", 2, 1);
    EXPECT_EQ(node.specRange(), "");
    node.setSpecTail("a|b|c", 1);
    EXPECT_EQ(node.specTail(), "b|c");
    node.setSpecTail("a", 2);
    EXPECT_EQ(node.specTail(), "b|c");

    PrintShape shape;
    shape.set(1, "0.3|0.7", true, "");
    EXPECT_DOUBLE_EQ(shape.columnWidth(0), 0.3);
    EXPECT_DOUBLE_EQ(shape.columnWidth(1), 0.7);
    EXPECT_DOUBLE_EQ(shape.columnWidth(2), 0.1);
    shape.set(1, "", true, "");
    EXPECT_DOUBLE_EQ(shape.columnWidth(0), 0.5);
    EXPECT_DOUBLE_EQ(shape.columnWidth(3), 0.1);

    EXPECT_EQ(node.getImageIndex(), 20);
    EXPECT_FALSE(node.isVisible(true, 0, -1));
    EXPECT_TRUE(node.isVisible(false, -1, -1));
}

TEST(NodeModelTest, TemplateEntriesReadToTheEndOfTheBody)
{
    GenericViewStreamCreate store;
    std::istringstream in("T 0x3 1 2 7 4 ViewModel 1 0 \"first\" End_GenericView\r\n"
                          "T 3 1 2 1 4 ViewModel 1 0 \"a b\" // comment\r\n End_GenericView\r\n"
                          "T 5 0 0 0 0 cut short  \r\n  ");
    store.readTemplates(in);
    EXPECT_EQ(store.getTemplateCount(), 2);
    EXPECT_EQ(store.findTemplate({3, 1, 2, true, 4}), "ViewModel 1 0 \"a b\" ");
    EXPECT_EQ(store.findTemplate({5, 0, 0, false, 0}), "cut short ");
    EXPECT_EQ(store.findTemplate({3, 1, 2, false, 4}), "");
}

TEST(NodeModelTest, ValueTextsArePositionalAndEscaped)
{
    const std::vector<CString> fields = {"A", "", "x|y", "back\\slash"};
    const CString text = valueText::join(fields);
    EXPECT_EQ(text, "A||x\\|y|back\\\\slash");
    EXPECT_EQ(valueText::split(text), fields);
}

TEST(NodeModelTest, InvalidChildrenCountOncePerChild)
{
    struct Checked : Leaf {
        Checked() : Leaf("") {}
        bool isValid() const override { return valid; }
        bool valid = true;
    };
    FolderModel parent;
    auto* child = new FolderModel;
    parent.appendChild(child);
    child->incrementInvalidChildren();
    EXPECT_EQ(parent.getInvalidChildCount(), 1);
    child->incrementInvalidChildren();
    EXPECT_EQ(parent.getInvalidChildCount(), 1);
    child->decrementInvalidChildren();
    child->decrementInvalidChildren();
    EXPECT_EQ(parent.getInvalidChildCount(), 0);

    Checked a;
    Checked b;
    EXPECT_TRUE(a.isEqualTo(&b));
    b.setValueString("other");
    EXPECT_FALSE(a.isEqualTo(&b));
}

// The hints a model tells.
class HintLog : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override { ids.push_back(hint ? hint->getId() : -1); }
    int count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int> ids;
};

// An array of Int64 values as a read gives it.
std::unique_ptr<DLMS_Data> int64Array(int count)
{
    AXDR_Message m;
    m.appendByte(DLMS_DataTag::kArray);
    m.appendLength(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i) {
        m.appendByte(DLMS_DataTag::kLong64);
        m.appendInt64(i);
    }
    AXDR_MessageReader reader(m);
    auto data = std::make_unique<DLMS_Data>();
    return data->load(reader) == 0 ? std::move(data) : nullptr;
}

// An array's folder follows what the meter gives the array: its rows are
// made anew, titled with the element type's name, and the folder tells so;
// while a run holds the models, once, when the run ends; while the folder
// itself is held, when it is released.
TEST_F(ParameterTreeTest, AnArraysRowsFollowItsReads)
{
    MorivaAttribute* num = dd->findObjectByName("CFG02")->findAttribute("Num");
    auto* array = dynamic_cast<MorivaArray*>(num->getValuePart());
    ASSERT_NE(array, nullptr);
    FolderModel folder(array, "Num");
    folder.releaseNotifications();
    HintLog log;
    folder.attach(&log);
    ASSERT_EQ(folder.childCount(), 0);

    num->setFromDlmsData(int64Array(3).get());
    ASSERT_EQ(folder.childCount(), 3);
    EXPECT_EQ(folder.child(2)->title(), "Int64");
    EXPECT_EQ(folder.child(2)->getValueString(), "2");
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 1);

    // Each element's change comes through the array; the rows wait for the
    // end of the run.
    modelRunHold::beginRun();
    num->setFromDlmsData(int64Array(5).get());
    for (int i = 0; i < 5; ++i)
        dynamic_cast<MorivaNumValue*>(array->getElement(i))->setValue64(7);
    EXPECT_EQ(folder.childCount(), 3);
    modelRunHold::endRun();
    EXPECT_EQ(folder.childCount(), 5);
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 2);

    // Values that change in place keep the rows.
    num->setFromDlmsData(int64Array(5).get());
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 2);

    folder.holdNotifications();
    num->setFromDlmsData(int64Array(1).get());
    EXPECT_EQ(folder.childCount(), 1);
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 2);
    folder.releaseNotifications();
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 3);

    // A mark on each row keeps the rows; elements added without a word get
    // their rows with the next part's news.
    num->setFromDlmsData(int64Array(4).get());
    const NodeModel* firstRow = folder.child(0);
    for (int i = 0; i < 4; ++i)
        array->getElement(i)->setFieldParam(true);
    EXPECT_EQ(folder.child(0), firstRow);
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 4);
    array->getElement(5);
    EXPECT_EQ(folder.childCount(), 4);
    array->getElement(0)->setFieldParam(false);
    EXPECT_EQ(folder.childCount(), 6);
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 5);

    // Without rows the folder stands for its array when a node's parts are
    // collected.
    num->setFromDlmsData(int64Array(0).get());
    ModelInfo subtree(dd.get());
    folder.collectPartsOfSubtree(subtree);
    ASSERT_EQ(subtree.getPartCount(), 1);
    EXPECT_EQ(subtree.getPart(0), array);
    folder.detach(&log);
}

// A read that replaces an array's elements makes the rows anew once: the
// object's folder keeps the array's folder, as the run leaves it.
TEST_F(ParameterTreeTest, AnObjectKeepsItsArraysFolderWhenTheRowsAreMadeAnew)
{
    MorivaObject* object = dd->findObjectByName("CFG02");
    MorivaAttribute* num = object->findAttribute("Num");
    FolderModel objectFolder(object, "");
    objectFolder.releaseNotifications();
    int index = -1;
    for (int i = 0; i < object->getAttributeCount(); ++i)
        if (object->getAttribute(i) == num)
            index = i;
    ASSERT_GE(index, 0);
    num->setFromDlmsData(int64Array(3).get());
    const SubjectWatch<NodeModel> arrayFolder(objectFolder.child(index));
    ASSERT_EQ(arrayFolder.get()->childCount(), 3);

    for (const bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "outside a run");
        if (inRun)
            modelRunHold::beginRun();
        num->setFromDlmsData(int64Array(inRun ? 5 : 4).get());
        if (inRun)
            modelRunHold::endRun();
        ASSERT_EQ(arrayFolder.get(), objectFolder.child(index));
        ASSERT_EQ(arrayFolder.get()->childCount(), inRun ? 5 : 4);
        EXPECT_EQ(arrayFolder.get()->child(arrayFolder.get()->childCount() - 1)->getValueString(), inRun ? "4" : "3");
    }
}

// A child held only by reference stays in its own tree when the folder
// goes, and leaves the folder, which tells so, when it goes first.
TEST(NodeModelTest, FolderKeepsAChildItOnlyReferences)
{
    Leaf kept("k");
    {
        FolderModel folder;
        folder.addChild(&kept, true);
        folder.addChild(new Leaf("owned"), false);
        EXPECT_EQ(kept.parent(), &folder);
    }
    EXPECT_EQ(kept.getValueString(), "k");
    kept.setParent(nullptr);

    FolderModel folder;
    folder.releaseNotifications();
    HintLog log;
    folder.attach(&log);
    auto gone = std::make_unique<Leaf>("gone");
    folder.addChild(gone.get(), true);
    folder.addChild(new Leaf("owned"), false);
    gone.reset();
    ASSERT_EQ(folder.childCount(), 1);
    EXPECT_EQ(folder.child(0)->getValueString(), "owned");
    EXPECT_EQ(log.count(FolderModel::kHintChildrenMade), 1);
    folder.detach(&log);
}

} // namespace
