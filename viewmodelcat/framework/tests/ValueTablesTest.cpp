#include <gtest/gtest.h>

#include "viewmodelcat/framework/TextValueMap.h"
#include "viewmodelcat/framework/VisualisationInfo.h"

#include <stdexcept>

#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

TEST(TextValueMap, TextsOfValuesAndTheirFallbacks)
{
    TextValueMap map;
    EXPECT_EQ(map.getText(1), "TheValueToTextMap undefied");
    EXPECT_EQ(map.findValue("on"), 60000);
    map.setText(1, "on");
    map.setText(7, "off");
    EXPECT_EQ(map.getText(7), "off");
    EXPECT_EQ(map.getText(2), "Zero@@@//");
    EXPECT_EQ(map.findValue("off"), 7);
    EXPECT_EQ(map.findValue("OFF"), 60000);
    map.setText(7, "on");
    EXPECT_EQ(map.findValue("on"), 1);
}

TEST(VisualisationInfo, KeepsTheOrderOfAddedValues)
{
    VisualisationInfo table;
    table.addValue("three", 3);
    table.addValue("one", 1);
    table.addValue("two", 2);
    table.addValue("uno", 1); // the text is replaced, the value listed again
    ASSERT_EQ(table.getValueCount(), 4);
    EXPECT_EQ(table.valueAt(0), 3);
    EXPECT_EQ(table.valueAt(2), 2);
    EXPECT_EQ(table.valueAt(3), 1);
    EXPECT_EQ(table.getTextMap().getText(1), "uno");
    EXPECT_THROW(table.valueAt(4), std::invalid_argument);
    EXPECT_THROW(table.valueAt(-1), std::invalid_argument);
}

TEST(VisualisationInfoManger, FirstTableUnderAKeyStays)
{
    VisualisationInfoManger* manager = VisualisationInfoManger::getInstance();
    EXPECT_EQ(manager->findByNumber(4711), nullptr);

    auto* first = new VisualisationInfo;
    first->addValue("a", 0);
    EXPECT_EQ(manager->registerForNumber(4711, first), first);
    EXPECT_EQ(manager->registerForNumber(4711, new VisualisationInfo), first);
    EXPECT_EQ(manager->findByNumber(4711), first);

    auto* byType = new VisualisationInfo;
    EXPECT_EQ(manager->registerForType(typeid(MorivaUInt8), byType), byType);
    EXPECT_EQ(manager->findByType(typeid(MorivaUInt8)), byType);
    EXPECT_EQ(manager->findByType(typeid(MorivaVisibleString)), nullptr);
    EXPECT_EQ(manager->registerForNumber(1, nullptr), nullptr);
    EXPECT_EQ(manager->findByNumber(1), nullptr);

    manager->deleteInstance();
    EXPECT_EQ(VisualisationInfoManger::getInstance()->findByNumber(4711), nullptr);
    VisualisationInfoManger::getInstance()->deleteInstance();
}

} // namespace
