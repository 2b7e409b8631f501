/*
 * Checks that an application object runs an application visitor but answers a plain VisitorBase
 * with -1000.
 */
#include <gtest/gtest.h>

#include "app/documents/AppVisitor.h"
#include "app/documents/ApplicationObject.h"

namespace {

class CountingVisitor : public AppVisitor {
public:
    // Returns the count after incrementing, so the first call gives 1, which accept must hand
    // back.
    int visit(ApplicationObject*, ApplicationInfo*) override { return ++visits; }
    int visits = 0;
};

} // namespace

TEST(ApplicationObjectVisitors, AcceptRunsOnlyApplicationVisitors)
{
    ApplicationObject app;
    VisitorBase plain;
    EXPECT_EQ(app.accept(&plain), -1000);
    CountingVisitor counting;
    EXPECT_EQ(app.accept(&counting), 1);
    EXPECT_EQ(counting.visits, 1);
}
