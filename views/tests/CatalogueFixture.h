/*
 * Builds a DeviceDescription from the logical model Param21 for each test and takes it down
 * afterwards. SetUp fills a data folder under m_root and writes its path as DataPath before it
 * creates the description. TearDown runs the other way: the description goes first, then the
 * shared caches and the manager, and the base fixture last. Derived fixtures call both methods
 * from their own and work on dd in between.
 */
#pragma once
// The catalogue meter of the shared model catalogue as a device
// description, in a settings store and data folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/ToolKind.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "views/tests/RegistryFixture.h"

class CatalogueFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        const std::string data = m_root + "/data";
        std::filesystem::create_directories(data);
        // copy_file without options throws when the target exists, so the data folder must not
        // hold these files yet.
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name,
                                       data + "/" + name);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", data.c_str()));
        m_toolKind.emplace(ToolKind::Further);
        dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(dd->createFromLogicalModel("Param21", false));
    }
    void TearDown() override
    {
        dd.reset();
        m_toolKind.reset();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        RegistryFixture::TearDown();
    }

    std::unique_ptr<DeviceDescription> dd;
    std::optional<ToolKindScope> m_toolKind;
};
