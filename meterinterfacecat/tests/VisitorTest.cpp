#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

namespace {

class RecordingVisitor : public MorivaLoopVisitor {
public:
    bool visitObject(MorivaObject* object, int index) override
    {
        log.push_back("object " + std::to_string(index));
        return MorivaLoopVisitor::visitObject(object, index);
    }
    bool leaveObject(MorivaObject*, int index) override
    {
        log.push_back("leave " + std::to_string(index));
        return true;
    }
    bool visitMember(MorivaMember* member, int index) override
    {
        log.push_back("member " + std::to_string(index) + " " + member->getName().GetString());
        return MorivaLoopVisitor::visitMember(member, index);
    }
    bool visitAttribute(MorivaAttribute* attribute, int index) override
    {
        log.push_back("attribute " + std::to_string(index) + " " + attribute->getName().GetString());
        return MorivaLoopVisitor::visitAttribute(attribute, index);
    }
    bool visitPart(MorivaPart* part) override
    {
        log.push_back(std::string("part ") + (dynamic_cast<MorivaComposite*>(part) != nullptr ? "composite"
                                              : dynamic_cast<MorivaAny*>(part) != nullptr     ? "any"
                                                                                              : "leaf"));
        return MorivaLoopVisitor::visitPart(part);
    }
    bool visitAny(MorivaAny*) override
    {
        log.push_back("any");
        return true;
    }
    bool visitComposite(MorivaComposite*) override
    {
        log.push_back("composite");
        return true;
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

class VisitorTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        MorivaStructDescr* inner = t.structure("Inner", {{"x", t.u8}});
        MorivaStructDescr* record = t.structure("Record", {{"a", t.u8}, {"in", inner}});
        addClass(7, 1, "ProfileStruct", {{"Name", t.oct}, {"Rec", record}, {"run", service()}, {"Val", t.any}});
        object.reset(MorivaFactory::createObject(7, 0, 1, false, 0));
        ASSERT_FALSE(object->hasError());
    }

    Log walk(BYTE options)
    {
        RecordingVisitor visitor;
        visitor.clearOptions(0xFF);
        visitor.setOptions(options);
        object->accept(&visitor, 2);
        EXPECT_EQ(visitor.getCurrentObject(), object.get());
        return visitor.log;
    }

    std::unique_ptr<MorivaObject> object;
};

TEST_F(VisitorTest, OptionsChooseHowDeepTheWalkGoes)
{
    RecordingVisitor fresh;
    EXPECT_EQ(fresh.getOptions(), 0x28);

    EXPECT_EQ(walk(0x01), (Log{"object 2", "leave 2"}));
    EXPECT_EQ(walk(0x08), (Log{"object 2", "attribute 0 Name", "attribute 1 Rec", "attribute 2 Val", "leave 2"}));
    EXPECT_EQ(walk(0x10), (Log{"object 2", "member 0 Name", "member 1 Rec", "member 2 run", "member 3 Val",
                               "leave 2"}));
    // Composites report themselves and their elements, nested ones only as
    // parts; any-typed parts report themselves and not what they hold.
    EXPECT_EQ(walk(0x09), (Log{"object 2", "attribute 0 Name", "part leaf", "attribute 1 Rec", "composite",
                               "part leaf", "part composite", "attribute 2 Val", "any", "part any", "leave 2"}));
    EXPECT_EQ(walk(0x18).size(), 9u); // with both bits an attribute is visited twice
}

TEST_F(VisitorTest, AnyAndCompositeBitsAloneDoNotReachParts)
{
    // Without 0x01 the attributes do not hand the visitor on.
    EXPECT_EQ(walk(0x0E), (Log{"object 2", "attribute 0 Name", "attribute 1 Rec", "attribute 2 Val", "leave 2"}));

    RecordingVisitor visitor;
    visitor.clearOptions(0xFF);
    visitor.setOptions(0x04);
    object->getAttribute(1)->getValuePart()->accept(&visitor);
    object->getAttribute(2)->getValuePart()->accept(&visitor);
    EXPECT_EQ(visitor.log, (Log{"composite", "part leaf", "part composite", "part any"}));
    EXPECT_NE(visitor.getCurrentPart(), nullptr);
}
