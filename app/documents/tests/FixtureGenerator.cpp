// Writes the input files of the golden tests from the model catalogue.
// Run with --gtest_also_run_disabled_tests --gtest_filter='*Regenerate*'
// after the catalogue changed; the files land in tests/data.
#include "app/documents/ApplicationObject.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/ViewMask.h"
#include "viewmodelcat/ViewMaskObjectInfo.h"

namespace documentsTest {
namespace {

using Regenerate = DocumentsTest;

TEST_F(Regenerate, DISABLED_CatalogueDocuments)
{
    // The service document: the catalogue meter with its default values.
    DeviceDescription dd;
    ASSERT_TRUE(dd.createFromLogicalModel("Param21", false));
    DD_DefValueHandler_V_3_0 defaults(&dd, catalogue("Param21_V3.def").c_str(), false);
    ASSERT_TRUE(defaults.apply());
    dd.setTreeType(CString());
    dd.setName("Catalogue");
    DDObjectInfo request(false, golden("Catalogue.dds").c_str(), 1, true, false);
    ASSERT_TRUE(dd.writeToFile(request));

    // The production file of software B13: the physical objects.
    std::filesystem::copy_file(data + "Param21.pmo", data + "B13.pmo");
    DeviceDescription physical;
    ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
    physical.setName("Catalogue_B13");
    static_cast<MorivaVisibleString*>(physical.findPart("CFG01.SoftwareVersion.0"))->setValue("B13");
    static_cast<MorivaNumValue*>(physical.findPart("CFG01.NominalVoltage.0"))->setValue64(400);
    physical.getFileInfo().setValue("FirmwareVersion", "B13");
    physical.getFileInfo().setValue("TreeType", "BPara");
    DDObjectInfo prd(false, golden("Catalogue_B13.prd").c_str(), 1, true, false);
    ASSERT_TRUE(physical.writeToFile(prd));

    ViewMask mask;
    mask.setName("ServiceViewMask");
    ViewMaskObjectInfo maskRequest(golden("ServiceViewMask.ttm").c_str(), 1);
    maskRequest.setOutsideMaskFolderAllowed(true);
    ASSERT_TRUE(mask.writeToFile(maskRequest));
}

} // namespace
} // namespace documentsTest
