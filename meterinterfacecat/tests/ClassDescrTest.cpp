/*
 * Checks the descriptors that describe meter classes, the keys they are stored under and the
 * requests that carry data sets. Most tests build small structures through the fixture, wrap them
 * in class descriptors and compare names, positions and identifiers. Manufacturer classes and sub
 * classes point to a super class, so lookups run through the whole chain with the root's members
 * first, and some identifiers come from the root instead of the class asked. The request test
 * installs handlers that all requests share and removes them at the end.
 */
#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaClassDescr.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/TByValueMap.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaSubClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDefineDescr.h"
#include "meterinterfacecat/morivacat/MorivaVostelClassDescr.h"

namespace {

TEST(ClassKeyTest, AllFiveFieldsDecideEqualityButOnlyThreeTheBucket)
{
    const MorivaClassKey key(3, 1, 2, false, 0);
    // The hash is the plain sum of the first three fields, 3 + 1 + 2 = 6. That is why (2, 2, 2)
    // lands in the same bucket, and why the flag and the last number have to be told apart by the
    // comparison.
    EXPECT_EQ(key.hash(), 6u);
    const struct {
        MorivaClassKey other;
        bool equal;
        bool sameHash;
    } cases[] = {
        {MorivaClassKey(3, 1, 2, false, 0), true, true},
        {MorivaClassKey(3, 1, 2, true, 0), false, true},
        {MorivaClassKey(3, 1, 2, false, 9), false, true},
        {MorivaClassKey(2, 2, 2, false, 0), false, true},
        {MorivaClassKey(3, 1, 3, false, 0), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key == c.other, c.equal);
        EXPECT_EQ(key != c.other, !c.equal);
        EXPECT_EQ(key.hash() == c.other.hash(), c.sameHash);
    }
    // No overflow of the 16-bit fields into each other.
    EXPECT_EQ(MorivaClassKey(0xFFFF, 0xFFFF, 0xFFFF, false, 0).hash(), 3u * 0xFFFF);

    // All three keys hash to 3, so the map can keep them apart only through the equality of the
    // keys.
    TByValueMap<MorivaClassKey, int, 0> map;
    int plain = 1, vostel = 2, own = 3;
    map.setAt(MorivaClassKey(3, 0, 0, false, 0), &plain);
    map.setAt(MorivaClassKey(3, 0, 0, true, 0), &vostel);
    map.setAt(MorivaClassKey(3, 0, 0, false, 1), &own);
    EXPECT_EQ(map.getCount(), 3);
    int* found = nullptr;
    ASSERT_TRUE(map.lookup(MorivaClassKey(3, 0, 0, true, 0), found));
    EXPECT_EQ(found, &vostel);

    MorivaClassKey copy;
    copy = MorivaClassKey(MorivaClassKey(7, 6, 5, true, 4));
    EXPECT_EQ(copy, MorivaClassKey(7, 6, 5, true, 4));
    EXPECT_TRUE(copy.isManufacturerSpecific());
}

TEST(ClassDescrTest, GroupWords)
{
    const struct {
        WORD kind;
        const char* text;
    } cases[] = {{0, "Undefined"}, {1, "Cosem"}, {2, "Vostel"}, {3, "Application"}, {4, "xxx"}};
    for (const auto& c : cases)
        EXPECT_EQ(MorivaClassDescr::Group(c.kind).getText(), c.text);

    // Starts as Application, so the first word shows that an unmatched text resets the kind to
    // Undefined instead of leaving it. Words compare with case, and the "xxx" given out for an
    // unknown kind is not read back as one.
    MorivaClassDescr::Group group(3);
    for (const char* word : {"cosem", "VOSTEL", "", "xxx"}) {
        group.setFromText(word);
        EXPECT_EQ(group.getKind(), MorivaClassDescr::Group::kUndefined) << word;
    }
    group.setFromText("Vostel");
    EXPECT_EQ(group.getKind(), MorivaClassDescr::Group::kVostel);
}

// Structures with attributes, services and reserved slots, owned here as the
// descriptor manager would own them.
class ClassDescrFixture : public ::testing::Test {
protected:
    ClassDescrFixture()
        : int8_(1, "Int8"), service_(2, "Reset"), reserved_(3, "Gap"), serviceAlias_(4, "ResetAlias")
    {
        // The alias is another descriptor type that merely points to the service, which lets a
        // test see whether aliases are followed.
        serviceAlias_.setDefinedType(&service_);
    }
    MorivaStructDescr* makeStruct(const char* name, const std::vector<std::pair<const char*, MorivaTypeDescr*>>& members)
    {
        // The vector holds pointers, so its growth does not move the structures and the addresses
        // handed out earlier stay valid for the class descriptors.
        structs_.push_back(std::make_unique<MorivaStructDescr>(WORD(100 + structs_.size()), name));
        for (const auto& m : members)
            structs_.back()->addMember(m.first, m.second, 0);
        return structs_.back().get();
    }

    // Declared before structs_, so these types are destroyed after the structures that point to
    // them.
    MorivaSimpleTypeDescr int8_;
    MorivaServiceDescr service_;
    MorivaReservedDescr reserved_;
    MorivaTypeDefineDescr serviceAlias_;
    std::vector<std::unique_ptr<MorivaStructDescr>> structs_;
};

TEST_F(ClassDescrFixture, AttributesSkipServicesAndReservedSlots)
{
    MorivaClassDescr descr(3, 0, 0,
                           makeStruct("RegisterStruct", {{"a", &int8_},
                                                         {"b", &int8_},
                                                         {"s", &service_},
                                                         {"gap", &reserved_},
                                                         {"c", &int8_},
                                                         {"alias", &serviceAlias_},
                                                         {"Value", &int8_}}),
                           nullptr);
    EXPECT_EQ(descr.getName(), "Register");
    // Attributes are numbered without "s" and "gap": a is 0, b is 1, c is 2, alias is 3 and Value
    // is 4, so number 5 has no entry. The own member count still includes all seven.
    EXPECT_EQ(descr.getAttributeName(2), "c");
    // A type-define of a service counts as an attribute.
    EXPECT_EQ(descr.getAttributeName(3), "alias");
    EXPECT_EQ(descr.getAttributeName(4), "Value");
    EXPECT_EQ(descr.getAttributeEntry(5), nullptr);
    EXPECT_EQ(descr.getOwnMemberCount(), 7);

    // Unlike attribute numbers, positions count every member, so "c" is at 4. Names compare
    // without case. A miss also writes the position: it ends at 6, the last of the seven members,
    // so only the return value tells whether the name was found.
    const struct {
        const char* name;
        bool found;
        int position;
    } cases[] = {{"c", true, 4}, {"value", true, 6}, {"S", true, 2}, {"missing", false, 6}};
    for (const auto& c : cases) {
        int position = -2;
        EXPECT_EQ(descr.findMember(c.name, position), c.found) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }

    TByReferenceList<MorivaClassDescr> dependencies;
    // The list is filled first to show that collecting empties it: a class without a super class
    // leaves no entry behind.
    dependencies.add(&descr);
    descr.collectDependencies(dependencies);
    EXPECT_EQ(dependencies.getCount(), 0);
    EXPECT_FALSE(descr.isManufacturerSpecific());
    EXPECT_EQ(descr.getSuperClassName(), "NoSuperClass");
    EXPECT_EQ(descr.getSuperClassId(), 0);
}

TEST_F(ClassDescrFixture, NamesLoseATrailingStruct)
{
    // The ending is cut whatever its case, even when nothing remains, as with "STRUCT". A shorter
    // "Struc" and a "Struct" at the front stay. Without a structure the name is empty.
    const struct {
        const char* structName;
        const char* className;
    } cases[] = {{"RegisterStruct", "Register"}, {"STRUCT", ""}, {"clockstruct", "clock"},
                 {"Struc", "Struc"}, {"StructRegister", "StructRegister"}};
    for (const auto& c : cases)
        EXPECT_EQ(MorivaClassDescr(1, 0, 0, makeStruct(c.structName, {}), nullptr).getName(), c.className);
    EXPECT_EQ(MorivaClassDescr(1, 0, 0, nullptr, nullptr).getName(), "");
}

TEST_F(ClassDescrFixture, ManufacturerClassesExtendTheirSuperClassChain)
{
    MorivaClassDescr root(3, 2, 0, makeStruct("Register", {{"ln", &int8_}, {"value", &int8_}}), nullptr);
    MorivaVostelClassDescr middle(40, 9, 1, makeStruct("Middle", {{"m", &int8_}}), nullptr, &root);
    MorivaVostelClassDescr leaf(41, 8, 2, makeStruct("Leaf", {{"s", &service_}, {"l", &int8_}}), nullptr, &middle);

    TByReferenceList<MorivaStructDescr> structs;
    leaf.collectMemberStructs(structs);
    ASSERT_EQ(structs.getCount(), 3);
    EXPECT_EQ(structs.getAt(0)->getName(), "Register");
    EXPECT_EQ(structs.getAt(2)->getName(), "Leaf");
    // The chain gives ln, value, m, s, l. Without the service, l is attribute 3; by position it is
    // 4.
    EXPECT_EQ(leaf.getAttributeName(3), "l");
    int position = -1;
    EXPECT_TRUE(leaf.findMember("l", position));
    EXPECT_EQ(position, 4);

    EXPECT_EQ(leaf.getRootClassId(), 3);
    EXPECT_EQ(leaf.getRootVersion(), 2);
    EXPECT_EQ(leaf.getClassId(), 41);
    // The super class id is that of the root, 3, while the super class name and member count come
    // from the direct parent, Middle.
    EXPECT_EQ(leaf.getSuperClassId(), 3);
    EXPECT_EQ(leaf.getSuperClassName(), "Middle");
    EXPECT_EQ(leaf.getSuperOwnMemberCount(), 1);
    EXPECT_TRUE(leaf.isManufacturerSpecific());
    TByReferenceList<MorivaClassDescr> dependencies;
    leaf.collectDependencies(dependencies);
    // Only the direct parent is a dependency; root is left to the parent's own list.
    ASSERT_EQ(dependencies.getCount(), 1);
    EXPECT_EQ(dependencies.getAt(0), &middle);

    // The key keeps the class's own values; the file takes the root's.
    std::unique_ptr<MorivaClassKey> key(leaf.makeKey());
    EXPECT_EQ(*key, MorivaClassKey(41, 0, 8, true, 2));
    std::ostringstream out;
    leaf.write(out);
    // Only the members s and l of the class itself are written. The inherited ones are represented
    // by the name of the super class.
    EXPECT_EQ(out.str(), "Class\t Leaf\n \t 3\t Vostel\t 2\t 0\t Middle\t 2\t \n"
                         " \t\"s\" \tReset \t\n \t\"l\" \tInt8 \t\nend \n\n");

    // With no super class the class is its own root, so the root values fall back to its own id
    // and version.
    MorivaVostelClassDescr alone(50, 1, 0, makeStruct("Alone", {}), nullptr, nullptr);
    EXPECT_EQ(alone.getRootClassId(), 50);
    EXPECT_EQ(alone.getRootVersion(), 1);
    EXPECT_EQ(alone.getSuperClassId(), 0);
    EXPECT_EQ(alone.getSuperClassName(), "NoSuperClass");
    EXPECT_EQ(alone.getSuperOwnMemberCount(), 0);
    EXPECT_EQ(alone.getKindKeyword(), "VostelClass");
}

TEST_F(ClassDescrFixture, SubClassesTakeClassIdAndVersionFromTheirBase)
{
    MorivaClassDescr root(3, 2, 0, makeStruct("Register", {{"ln", &int8_}}), nullptr);
    MorivaVostelClassDescr base(40, 9, 1, makeStruct("Base", {{"b", &int8_}}), nullptr, &root);
    MorivaSubClassDescr sub(7, 4, makeStruct("Sub", {{"x", &int8_}}), nullptr, &base);

    // Class id and version go past Base (40 and 9) up to Register, 3 and 2. The sub type 7 is what
    // separates the sub class from its root, and it becomes the second field of the key.
    EXPECT_EQ(sub.getClassId(), 3);
    EXPECT_EQ(sub.getVersion(), 2);
    EXPECT_EQ(sub.getSubType(), 7);
    EXPECT_EQ(sub.getSuperClassId(), 3);
    EXPECT_EQ(sub.getSuperClassName(), "Base");
    EXPECT_EQ(sub.getAttributeName(2), "x");
    std::unique_ptr<MorivaClassKey> key(sub.makeKey());
    EXPECT_EQ(*key, MorivaClassKey(3, 7, 2, true, 4));

    // Without a base there is nothing to take the id and version from, so both are 0, but its own
    // members can still be reached.
    MorivaSubClassDescr orphan(8, 0, makeStruct("Orphan", {{"y", &int8_}}), nullptr, nullptr);
    EXPECT_EQ(orphan.getClassId(), 0);
    EXPECT_EQ(orphan.getVersion(), 0);
    EXPECT_EQ(orphan.getRootClassId(), 0);
    EXPECT_EQ(orphan.getSuperClassName(), "NoSuperClass");
    EXPECT_EQ(orphan.getAttributeName(0), "y");
    EXPECT_TRUE(orphan.isManufacturerSpecific());
    TByReferenceList<MorivaClassDescr> dependencies;
    orphan.collectDependencies(dependencies);
    EXPECT_EQ(dependencies.getCount(), 0);
    EXPECT_EQ(orphan.createObject(), nullptr); // no creator
}

// Stands in for the data-set class of the device descriptions.
struct FakeDataSet {
    BYTE openState = 0;
    // Points to a flag of the test, because the data set itself is gone when the flag is checked.
    bool* deleted = nullptr;
};

TEST(ObjectInfoTest, RequestsDeleteOnlyTheDataSetsTheyOwn)
{
    ObjectInfo::DataSetHandlers handlers;
    // The request knows the data set only as DBObjectMgmt, so the handler casts the pointer back
    // to the type it was created with before using it.
    handlers.destroy = [](DBObjectMgmt* dataSet) {
        auto* fake = reinterpret_cast<FakeDataSet*>(dataSet);
        *fake->deleted = true;
        delete fake;
    };
    handlers.getOpenState = [](const DBObjectMgmt* dataSet) {
        return reinterpret_cast<const FakeDataSet*>(dataSet)->openState;
    };
    ObjectInfo::setDataSetHandlers(handlers);

    // The request in the next block owns a data set by its flag but was never given one. The
    // destroy handler must not run for it, since it would write through a null pointer.
    bool deleted = false;
    { ObjectInfo owningNothing("a", 0, true); }
    {
        ObjectInfo owning("a", 0, true);
        owning.setObject(reinterpret_cast<DBObjectMgmt*>(new FakeDataSet{0, &deleted}));
    }
    EXPECT_TRUE(deleted);

    bool kept = false;
    // Lives on the stack, so a request that deleted it would corrupt memory; the flag proves that
    // the handler was not called.
    FakeDataSet dataSet{2, &kept};
    {
        MorivaObjectInfo request("/data/ClassDescriptions.td", 1);
        EXPECT_EQ(request.getName(), "/data/ClassDescriptions.td");
        EXPECT_EQ(request.getKind(), 1);
        EXPECT_EQ(request.getState(), 2);
        EXPECT_TRUE(request.isStoreWhole());
        EXPECT_FALSE(request.isAppend());
        EXPECT_FALSE(request.isArticle());
        EXPECT_FALSE(request.isObjectOpen());
        request.setObject(reinterpret_cast<DBObjectMgmt*>(&dataSet));
        EXPECT_TRUE(request.isObjectOpen());
        // The state is asked of the handler on each call and not remembered by the request:
        // changing 2 to 5 turns the answer.
        dataSet.openState = 5;
        EXPECT_FALSE(request.isObjectOpen());
    }
    EXPECT_FALSE(kept);
    // The handlers outlive the requests, so they are cleared to keep later tests from using them.
    ObjectInfo::setDataSetHandlers({});
}

} // namespace
