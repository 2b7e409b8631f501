// "Compare Trees" on a document without a meter: the session is asked for
// through the communication centre; when none comes nothing changes.
#include <gtest/gtest.h>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

class CompareTreesTest : public DeviceDocsTest {};

TEST_F(CompareTreesTest, WithoutASessionTheTreeStaysAsItWas)
{
    for (const int mode : {ServiceTree, ParamTree2}) {
        SCOPED_TRACE(mode);
        ServiceDeviceDoc doc;
        doc.getApplicationObject().setDeviceDescription(catalogueDescription(), false);
        doc.setTreeMode(mode);
        doc.setModifiedFlag(false);
        environment.centreOk = false;
        environment.centreRuns.clear();
        EXPECT_TRUE(doc.onCommand(ServiceDeviceDoc::kCompareTrees));
        EXPECT_EQ(environment.centreRuns.size(), 1u);
        EXPECT_TRUE(environment.disconnects.empty());
        EXPECT_FALSE(doc.isModifiedDeep());
        EXPECT_EQ(doc.getTreeMode(), mode);
        EXPECT_EQ(doc.getSessionName(), CString());
    }
}

} // namespace
} // namespace devicedocsTest
