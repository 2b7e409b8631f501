// Writes the service mask the golden tests start from (the catalogue
// meter's documents are written by the fixture itself).
// Run with --gtest_also_run_disabled_tests --gtest_filter='*Regenerate*';
// the file lands in tests/data.
#include <gtest/gtest.h>

#include "app/documents/ApplicationObject.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace documentsTest {
namespace {

using Regenerate = DocumentsTest;

TEST_F(Regenerate, DISABLED_ServiceMask)
{
    ViewMask mask;
    mask.setName("ServiceViewMask");
    ViewMaskObjectInfo maskRequest(golden("ServiceViewMask.ttm").c_str(), 1);
    maskRequest.setOutsideMaskFolderAllowed(true);
    ASSERT_TRUE(mask.writeToFile(maskRequest));
}

} // namespace
} // namespace documentsTest
