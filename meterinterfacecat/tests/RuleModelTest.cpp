#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "meterinterfacecat/tests/ModelTestSupport.h"

class RuleModelTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        RuleFactoryBase::setMaker(&FakeRuleFactory::make);
    }
    void TearDown() override
    {
        RuleFactoryBase::setMaker(nullptr);
        ModelFileTest::TearDown();
    }

    static std::vector<int> numbers(const RuleModel& model)
    {
        std::vector<int> result;
        for (int i = 0; i < model.getRuleCount(); ++i)
            result.push_back(model.getRule(i)->getNumber());
        return result;
    }
};

TEST_F(RuleModelTest, FixtureLoadsAndSurvivesAStoreAndLoad)
{
    copyFixture("Meter.rul", "Meter.rul");
    RuleModel model;
    ASSERT_TRUE(model.load(RuleObjectInfo("Meter")));
    EXPECT_EQ(numbers(model), (std::vector<int>{11, 12, 13}));
    // A text in parentheses is one token, read without them.
    auto* inert = dynamic_cast<InertRule*>(model.getRule(1));
    ASSERT_NE(inert, nullptr);
    EXPECT_EQ(inert->text, "CFG01,Value,0 > 5");

    ASSERT_TRUE(model.store(RuleObjectInfo("Copy"), false));
    EXPECT_NE(readWholeFile(dataFolder + "Copy.rul").find("RuleDefCount 3 \r\nclass CountingRule 11 \r\n"),
              std::string::npos);
    RuleModel copy;
    ASSERT_TRUE(copy.load(RuleObjectInfo("Copy")));
    EXPECT_EQ(numbers(copy), numbers(model));
    EXPECT_EQ(dynamic_cast<InertRule&>(*copy.getRule(1)).text, inert->text);
}

TEST_F(RuleModelTest, BodiesReadAsMuchAsTheyAnnounceAndHold)
{
    const struct {
        const char* label;
        const char* body;
        std::vector<int> rules;
        bool countError;
    } cases[] = {
        {"zero", "RuleDefCount 0 class CountingRule 1", {}, false},
        {"more texts than the count", "RuleDefCount 2 class CountingRule 1 class CountingRule 2 class CountingRule 3",
         {1, 2}, false},
        {"fewer texts than the count", "RuleDefCount 5 class CountingRule 1 class Unknown 2 class CountingRule 3",
         {1, 3}, false},
        // Ends at the end of the input instead of making the attempts.
        {"huge count", "RuleDefCount 2000000000 class CountingRule 1", {1}, false},
        {"no count keyword", "ruledefcount 1 class CountingRule 1", {}, false},
        {"negative count", "RuleDefCount -1 class CountingRule 1", {}, true},
        {"count not a number", "RuleDefCount some class CountingRule 1", {}, true},
        {"no count", "RuleDefCount", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RuleModel model;
        StreamReader reader(CString(c.body));
        model.read(reader);
        EXPECT_EQ(numbers(model), c.rules);
        EXPECT_EQ(model.hasCountError(), c.countError);

        writeDataFile(dataFolder + "Case.rul", RuleFileInfo::kFormatName, c.body);
        RuleModel loaded;
        EXPECT_EQ(loaded.load(RuleObjectInfo("Case")), !c.countError);
    }
}

TEST_F(RuleModelTest, WithoutRuleEngineNoRuleIsMade)
{
    RuleFactoryBase::setMaker(nullptr);
    RuleModel model;
    StreamReader reader(CString("RuleDefCount 1 class CountingRule 1"));
    model.read(reader);
    EXPECT_EQ(model.getRuleCount(), 0);
    EXPECT_FALSE(model.hasCountError());
}

TEST_F(RuleModelTest, InstancesAreBoundAndNumberedLikeTheirDefinitions)
{
    RuleModel model;
    StreamReader reader(CString("RuleDefCount 3 class CountingRule 7 class InertRule 8 () class CountingRule 9"));
    model.read(reader);
    ASSERT_EQ(model.getRuleCount(), 3);

    FakeDescription description;
    RuleList target;
    model.instantiateRules("Meter", &description, target);
    ASSERT_EQ(target.getCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* instance = dynamic_cast<CountingRule*>(target.getAt(i));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->boundTo, &description);
        EXPECT_NE(instance, model.getRule(i * 2)); // definitions stay unbound in the model
        EXPECT_EQ(dynamic_cast<CountingRule&>(*model.getRule(i * 2)).boundTo, nullptr);
    }
    EXPECT_EQ(target.getAt(0)->getNumber(), 7);
    EXPECT_EQ(target.getAt(1)->getNumber(), 9);
}

TEST_F(RuleModelTest, LogicalModelLoadsEachRuleModelOnce)
{
    LogicalModel logical;
    FakeDescription description;
    RuleList target;

    EXPECT_FALSE(logical.attachRules("Meter", &description, target));
    EXPECT_EQ(target.getCount(), 0);
    EXPECT_EQ(logical.findRuleModel("Meter"), nullptr);

    copyFixture("Meter.rul", "Meter.rul");
    EXPECT_TRUE(logical.attachRules("Meter", &description, target));
    EXPECT_EQ(target.getCount(), 2);
    RuleModel* rules = logical.findRuleModel("METER");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLogicalModel(), &logical);

    std::filesystem::remove(dataFolder + "Meter.rul");
    EXPECT_TRUE(logical.attachRules("meter", &description, target));
    EXPECT_EQ(target.getCount(), 4);
    EXPECT_EQ(logical.findRuleModel("Meter"), rules);

    writeDataFile(dataFolder + "Broken.rul", RuleFileInfo::kFormatName, "RuleDefCount -5 class CountingRule 1");
    EXPECT_FALSE(logical.attachRules("Broken", &description, target));
    EXPECT_EQ(logical.findRuleModel("Broken"), nullptr);

    std::filesystem::copy_file(modelFixturePath("Meter.rul"), outsideFolder() + "Outside.rul");
    EXPECT_FALSE(logical.attachRules("../Outside", &description, target));
    EXPECT_EQ(target.getCount(), 4);
}

TEST_F(RuleModelTest, RuleFileNameFollowsTheModelFileName)
{
    RuleModel model;
    const ObjectInfo request("C:\\M\\Meter.lmo", 1, false);
    EXPECT_EQ(model.getRuleFileName(&request), "C:\\M\\Meter.rul");
    EXPECT_EQ(model.getRuleFileName(nullptr), "");
}
