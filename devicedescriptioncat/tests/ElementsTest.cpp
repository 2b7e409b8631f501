/*
 * Exercises the helpers around a device description: splitting object names, reading object-list
 * entries, grouping objects by code and describing a request. Each test builds its inputs in
 * memory, either from the structure catalogue or from a small ready-made description, so no meter
 * is involved. Most checks are about ownership and missing input: which helper copies, which only
 * borrows, and what a null or foreign structure yields. The tests share no state beyond what their
 * fixture sets up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {

using ElementsTest = DDTest;

// A dollar sign is dropped wherever it stands, and the text after a dash is the suffix unless a
// second dash follows, as in ERG01-A-B, which then has none. An index needs two digits after the
// three-letter code: ERG1a still yields its code but index -1 and is not valid, while the four
// characters of MQT1 yield nothing at all.
TEST_F(ElementsTest, ObjectNamesTakeApart)
{
    struct Case {
        const char* name;
        const char* base;
        const char* code;
        int index;
        const char* suffix;
        bool valid;
    };
    const Case cases[] = {
        {"MQT15-SV", "MQT15", "MQT", 15, "SV", true},
        {"$DMC01", "DMC01", "DMC", 1, "", true},
        {"D$MC0$1", "DMC01", "DMC", 1, "", true},
        {"MQT1", "", "", -1, "", false},
        {"ERGa1", "ERGa1", "ERG", -1, "", false},
        {"ERG1a", "ERG1a", "ERG", -1, "", false},
        {"ERG01-A-B", "ERG01", "ERG", 1, "", true},
        {"", "", "", -1, "", false},
    };
    for (const Case& c : cases) {
        const DD_ObjectName name(c.name);
        EXPECT_EQ(name.getBaseName(), c.base) << c.name;
        EXPECT_EQ(name.getGroupCode(), c.code) << c.name;
        EXPECT_EQ(name.getIndex(), c.index) << c.name;
        EXPECT_EQ(name.getSuffix(), c.suffix) << c.name;
        EXPECT_EQ(name.isValid(), c.valid) << c.name;
    }
    DD_ObjectName name("MQT15-SV");
    EXPECT_TRUE(name.isSecondaryValue());
    EXPECT_EQ(name.getGroupCodeWithSuffix(), "MQT-SV");
    // The suffix is compared with its case, so sv does not count as SV. Assigning replaces every
    // part taken from the name before.
    name.assign("MQT15-sv");
    EXPECT_FALSE(name.isSecondaryValue());
    name.assign("IMC02");
    EXPECT_EQ(name.getGroupCodeWithSuffix(), "IMC");
}

TEST_F(ElementsTest, ObjectListEntriesReadTheirStructure)
{
    MorivaDescrManager::getInstance();
    std::unique_ptr<MorivaPart> list(MorivaDescrManager::findDescrByName("ObjectList"));
    auto* array = dynamic_cast<MorivaArray*>(list.get());
    ASSERT_NE(array, nullptr);
    MorivaPart* entry = array->getElement(0);
    static_cast<MorivaNumValue*>(entry->findByPath("class_id"))->setValue64(3);
    static_cast<MorivaNumValue*>(entry->findByPath("version"))->setValue64(1);
    static_cast<MorivaNumValue*>(entry->findByPath("base_name"))->setValue64(-2048);
    // Each octet becomes two upper-case hex digits without separators, so 40 appears as 28 and 255
    // as FF.
    static_cast<MorivaOctetString*>(entry->findByPath("LogicalName"))->setValue({0, 0, 40, 0, 0, 255});
    // Three octets give six digits: the text follows the length of the value, not a fixed six
    // octets.
    static_cast<MorivaOctetString*>(array->getElement(1)->findByPath("LogicalName"))->setValue({1, 2, 3});

    DD_Object_Element_List elements(array);
    ASSERT_EQ(elements.getCount(), 2);
    const DD_Object_Element* first = elements.getAt(0);
    EXPECT_EQ(first->getClassId(), 3);
    EXPECT_EQ(first->getVersion(), 1);
    EXPECT_EQ(first->getBaseName(), -2048);
    EXPECT_EQ(first->getLogicalName(), "0000280000FF");
    EXPECT_EQ(elements.getAt(1)->getLogicalName(), "010203");
    EXPECT_EQ(elements.getAt(2), nullptr);

    // The entry keeps a copy: the source may change or go.
    static_cast<MorivaOctetString*>(entry->findByPath("LogicalName"))->setValue({9});
    // From here on array and entry point into freed memory, so only elements may be used.
    list.reset();
    EXPECT_EQ(first->getLogicalName(), "0000280000FF");

    // A structure of another kind, or none, leaves every field at its default.
    std::unique_ptr<MorivaPart> other(MorivaDescrManager::findDescrByName("ScalerUnit"));
    DD_Object_Element foreign(other.get());
    EXPECT_EQ(foreign.getLogicalNamePart(), nullptr);
    EXPECT_EQ(foreign.getLogicalName(), "");
    EXPECT_EQ(foreign.getClassId(), 0);
    DD_Object_Element none(nullptr);
    EXPECT_EQ(none.getBaseName(), 0);

    // Setting from parts; a null part changes nothing, and the held logical
    // name may be given back to it.
    MorivaUInt16 classId;
    classId.setValue(7);
    none.setClassId(&classId);
    none.setClassId(nullptr);
    EXPECT_EQ(none.getClassId(), 7);
    MorivaOctetString name;
    name.setValue({4, 5});
    none.setLogicalName(&name);
    // The argument is the very part the object holds. A setter that released its old part before
    // copying would read freed memory here.
    none.setLogicalName(none.getLogicalNamePart());
    EXPECT_EQ(none.getLogicalName(), "0405");
}

TEST_F(ElementsTest, GroupsListAndFindTheirObjects)
{
    auto dd = makeMini();
    // One octet does not make ERG02 count as present: the filtered list below stays empty for both
    // registers.
    static_cast<MorivaOctetString*>(dd->findPart("ERG02.LogicalName.0"))->setValue({1});
    DD_Helper helper(dd.get(), false);
    auto group = std::make_unique<ObjectGroup>("ERG", &helper);
    group->addObject(dd->getObject(1));
    group->addObject(dd->getObject(2));
    EXPECT_EQ(group->getCode(), "ERG");
    EXPECT_EQ(group->getObjectCount(), 2);
    EXPECT_EQ(group->getObject(1), dd->getObject(2));
    EXPECT_EQ(group->getObject(2), nullptr);
    EXPECT_EQ(group->getObjectNames(false), "ERG01,ERG02");
    // Registers without a logical name do not exist on a meter type.
    EXPECT_EQ(group->getObjectNames(true), "");
    EXPECT_EQ(ObjectGroup("IDN", &helper).getObjectNames(false), "");
    EXPECT_EQ(group->findByDynamicName("0101"), nullptr);
    EXPECT_EQ(ObjectGroup::getStatePart(dd->getObject(1)), nullptr);
    EXPECT_EQ(ObjectGroup::getStatePart(nullptr), nullptr);
    // The group only borrows its objects. Destroying it must leave them in the description, which
    // is read again right after.
    group.reset();
    EXPECT_EQ(dd->getObject(1)->getName(), "ERG01");
}

TEST_F(ElementsTest, RequestsOfDescriptions)
{
    DDObjectInfo none(nullptr, true);
    EXPECT_EQ(none.getObject(), nullptr);
    EXPECT_FALSE(none.isArticle());
    EXPECT_TRUE(none.isFullRead());
    EXPECT_EQ(none.isWithObjects(), 1);
    EXPECT_TRUE(none.isInitAfterLoad());
    EXPECT_EQ(none.getKind(), 0);

    auto* dd = new DeviceDescription;
    {
        DDObjectInfo borrowing(dd, false);
        EXPECT_FALSE(borrowing.isArticle());
        // The flag is changed after the request was built, which shows that isArticle asks the
        // description each time and keeps no copy.
        dd->setArticle(true);
        EXPECT_TRUE(borrowing.isArticle());
    }
    EXPECT_TRUE(dd->isArticle());
    // With true the request takes over the description and deletes it at the end of the test, so
    // there is no delete here. The earlier request passed false, and dd outlived it.
    DDObjectInfo owning(dd, true);
    DDObjectInfo file(true, "/tmp/x.ddm", 1, false, false);
    EXPECT_TRUE(file.isTemplate());
    EXPECT_FALSE(file.isFullRead());
    EXPECT_EQ(file.getName(), "/tmp/x.ddm");
}

} // namespace
