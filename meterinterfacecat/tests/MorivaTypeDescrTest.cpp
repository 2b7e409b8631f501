/*
 * Checks the type descriptions that tell the program how to build parts: creation by keyword,
 * reading a body from text, writing it back and listing the types it depends on. The fixture
 * offers a small name table with two simple types, through which the bodies resolve their type
 * names. Several tests also look at the token left in the reader, because a body that reads too
 * little or too much would spoil the entry after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDefineDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescrFactory.h"

namespace {

class TypeDescrTest : public ::testing::Test {
protected:
    // The table holds the addresses of the two descriptions. They are declared before it, so they
    // exist before it does and are destroyed after it.
    TypeDescrTest()
    {
        types.setAt(StringKey("Int8"), &int8);
        types.setAt(StringKey("UInt16"), &uint16);
    }
    MorivaSimpleTypeDescr int8{1, "Int8", &MorivaInt8::create};
    MorivaSimpleTypeDescr uint16{2, "UInt16", &MorivaUInt16::create};
    MorivaTypesByName types;
};

TEST_F(TypeDescrTest, FactoryMakesEachKindByCaseSensitiveKeyword)
{
    for (const char* keyword : {"Struct", "Simple", "Reserved", "Service", "Array", "TypeDefine"}) {
        std::unique_ptr<MorivaTypeDescr> descr(MorivaTypeDescrFactory::createDescr(keyword, 7, "T"));
        ASSERT_NE(descr, nullptr) << keyword;
        EXPECT_EQ(descr->getKindKeyword(), keyword);
        EXPECT_EQ(descr->getId(), 7);
        EXPECT_EQ(descr->getName(), "T");
    }
    // Without creator or link there is no part to make.
    for (const char* keyword : {"Simple", "Reserved", "Service", "TypeDefine"}) {
        // These kinds need a creator or a link to another type before they can make a part. Until
        // then they answer null and report no dependencies. Struct and Array are left out of this
        // loop.
        std::unique_ptr<MorivaTypeDescr> descr(MorivaTypeDescrFactory::createDescr(keyword, 7, "T"));
        EXPECT_EQ(descr->createPart(), nullptr) << keyword;
        EXPECT_EQ(descr->createMemberPart(nullptr), nullptr) << keyword;
        TByReferenceList<MorivaTypeDescr> deps;
        descr->collectDependencies(deps);
        EXPECT_EQ(deps.getCount(), 0);
    }
    EXPECT_EQ(MorivaTypeDescrFactory::createDescr("struct", 1, "T"), nullptr);
}

TEST_F(TypeDescrTest, StructReadsMemberLinesAndFlags)
{
    MorivaStructDescr s(10, "S");
    // Line ends do not close a member. After "b UInt16" the next word is a flag word, so it is
    // used up as b's flag although it was meant as a name. "c Missing" names a type that is not in
    // the table and is dropped, which leaves a, b and d. The closing word is accepted in capitals.
    StreamReader reader{CString("a Int8 ServiceFlag\r\nb UInt16\r\nServiceFlag\r\nc Missing\r\nd Int8 "
                                "ParametrizedAccess\r\nEND Type")};
    s.readBody(reader, types);
    const auto& m = s.getMembers();
    ASSERT_EQ(m.getCount(), 3);
    EXPECT_EQ(m.getAt(0)->getName(), "a");
    EXPECT_EQ(m.getAt(0)->getFlag(), MorivaStructPartDescr::kServiceFlag);
    // b takes the next line's member name as its flag word.
    EXPECT_EQ(m.getAt(1)->getName(), "b");
    EXPECT_EQ(m.getAt(1)->getFlag(), MorivaStructPartDescr::kServiceFlag);
    EXPECT_EQ(m.getAt(2)->getName(), "d");
    EXPECT_EQ(m.getAt(2)->getFlag(), MorivaStructPartDescr::kParametrizedAccess);
    EXPECT_EQ(reader.getToken(), "Type");

    TByReferenceList<MorivaTypeDescr> deps;
    // The list already holds the struct itself, so new entries start at index 1. Int8 is used by a
    // and d but is listed once: 1 + 2 = 3.
    deps.add(&s);
    s.collectDependencies(deps);
    ASSERT_EQ(deps.getCount(), 3);
    EXPECT_EQ(deps.getAt(1), &uint16);
    EXPECT_EQ(deps.getAt(2), &int8);

    std::ostringstream out;
    s.write(out);
    // The writer uses tabs and "End" whatever spelling was read, and the dropped member c does not
    // come back.
    EXPECT_EQ(out.str(), "Type Struct S \t\n \t\"a\" \tInt8 \tServiceFlag \t\n \t\"b\" \tUInt16 \tServiceFlag \t\n"
                         " \t\"d\" \tInt8 \tParametrizedAccess \t\nEnd \t \n\n");
}

TEST_F(TypeDescrTest, LinkKindsReadTheirBodies)
{
    MorivaArrayDescr array(11, "A");
    StreamReader arrayText{CString("of UInt16")};
    array.readBody(arrayText, types);
    EXPECT_EQ(array.getElementType(), &uint16);
    std::ostringstream arrayOut;
    array.writeBody(arrayOut);
    EXPECT_EQ(arrayOut.str(), "\t of \tUInt16");

    MorivaServiceDescr plain(12, "P");
    // "Class" is not a known type but the start of the next entry, so it must stay in the reader.
    StreamReader next{CString("Class X")};
    plain.readBody(next, types);
    EXPECT_EQ(plain.getArgumentType(), nullptr);
    EXPECT_EQ(next.getToken(), "Class");

    MorivaServiceDescr block(13, "B");
    // A Begin block is passed over up to its End and gives no argument type, even though UInt16
    // inside it is known.
    StreamReader skipped{CString("Begin UInt16 x End Int8")};
    block.readBody(skipped, types);
    EXPECT_EQ(block.getArgumentType(), nullptr);
    EXPECT_EQ(skipped.getToken(), "Int8");

    MorivaServiceDescr withArg(14, "W");
    StreamReader arg{CString("UInt16")};
    withArg.readBody(arg, types);
    std::unique_ptr<MorivaPart> argPart(withArg.createMemberPart(nullptr));
    EXPECT_NE(dynamic_cast<MorivaUInt16*>(argPart.get()), nullptr);

    MorivaReservedDescr reserved(15, "R");
    StreamReader none{CString("")};
    reserved.readBody(none, types);
    // As a member, a reserved slot still makes an Int8 part, but it makes none on its own.
    std::unique_ptr<MorivaPart> slot(reserved.createMemberPart(nullptr));
    EXPECT_NE(dynamic_cast<MorivaInt8*>(slot.get()), nullptr);
    EXPECT_EQ(reserved.createPart(), nullptr);

    MorivaTypeDefineDescr define(16, "D");
    StreamReader defText{CString("UInt16")};
    define.readBody(defText, types);
    // The definition makes the part of the type it links to, here UInt16, and writes only that
    // type's name.
    std::unique_ptr<MorivaPart> defined(define.createPart());
    EXPECT_NE(dynamic_cast<MorivaUInt16*>(defined.get()), nullptr);
    std::ostringstream defOut;
    define.writeBody(defOut);
    EXPECT_EQ(defOut.str(), " \tUInt16");
}

TEST_F(TypeDescrTest, ArrayWithoutElementTypeWritesAReadableEntry)
{
    MorivaArrayDescr array(11, "A");
    std::ostringstream out;
    array.writeBody(out);
    MorivaArrayDescr back(12, "B");
    // The extra word after the written body shows that reading stops exactly at its end: the
    // element type is null again and "Type" is still there.
    StreamReader reader{CString(out.str().c_str()) + " Type"};
    back.readBody(reader, types);
    EXPECT_EQ(back.getElementType(), nullptr);
    EXPECT_EQ(reader.getToken(), "Type");
}

} // namespace
