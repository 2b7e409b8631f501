#include <gtest/gtest.h>

#include "lpmconvertercat/ConversionPartStrategy.h"

namespace {

class NoFlowConverter : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override { return false; }
};

TEST(ConversionPartStrategy, StartsWithEmptyLists)
{
    NoFlowConverter converter;
    EXPECT_EQ(converter.getLeftList().getCount(), 0);
    EXPECT_EQ(converter.getRightList().getCount(), 0);
    EXPECT_EQ(converter.getFirstLeft(), nullptr);
}

} // namespace
