// What the shut-down deletes itself, before the singletons go: the model
// caches, the PDU descriptions and the descriptor manager.
#include <gtest/gtest.h>

#include "app/shell/Quorla.h"
#include "dlms/types/DLMS_PDU.h"
#include "views/tests/CatalogueFixture.h"

namespace {

// Its address serves as a marker that the test can recognise in the descriptor manager; the body
// is not meant to run.
MorivaObject* probeObject()
{
    return nullptr;
}

using ShutdownTest = CatalogueFixture;

TEST_F(ShutdownTest, TheProgramsStepsDeleteTheCachesTheDescriptionsAndTheDescriptorManager)
{
    dd.reset();
    // The caches and the PDU description are shown to be filled first; otherwise the zero counts
    // after the steps would prove nothing.
    ASSERT_GT(LogicalModel::getCachedCount(), 0);
    ASSERT_NE(PhysicalModel::getCached("Param21"), nullptr);
    { DLMS_PDU warm(static_cast<BYTE>(192)); }
    ASSERT_NE(DLMS_PDU::getPduDescription(), nullptr);
    MorivaDescrManager::getInstance()->registerObjectCreator("ShutdownProbe", probeObject);

    ShutdownSteps steps;
    steps.deleteModelCaches();
    steps.deleteDlmsDescriptions();
    steps.deleteDescriptorManager();

    EXPECT_EQ(LogicalModel::getCachedCount(), 0);
    EXPECT_EQ(PhysicalModel::getCachedCount(), 0);
    EXPECT_EQ(DLMS_PDU::getPduDescription(), nullptr);
    // getInstance still answers after the deletion. The marker registered before is gone, so this
    // is not the manager that held it.
    EXPECT_NE(MorivaDescrManager::getInstance()->getObjectCreator("ShutdownProbe"), probeObject)
        << "a manager made afresh";
}

} // namespace
