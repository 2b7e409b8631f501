#pragma once
// What the export tests share: a folder root and settings of their own, the
// model catalogue as data folder, the program's string table, a physical
// description of the catalogue meter, and reading files back as bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "ui/Services.h"

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quorla-export-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        root = folder;
        platform::setFolderRootForTesting(root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        dataFolder = root + "/data/";
        std::filesystem::create_directories(dataFolder);
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name, dataFolder + name);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", dataFolder.c_str()));
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previousModule = platform::setProgramModule(&m_strings);
    }
    void TearDown() override
    {
        platform::setProgramModule(m_previousModule);
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root);
    }

    // The catalogue meter as a converter leaves it: the physical objects.
    std::unique_ptr<DeviceDescription> makePhysicalMeter()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromPhysicalModel("Param21"));
        return description;
    }
    // Marks a member for export in write pass n.
    static MorivaMember* touch(DeviceDescription& description, const char* object, const char* member, int pass)
    {
        MorivaMember* m = description.findMember(object, member);
        EXPECT_NE(m, nullptr) << object << "." << member;
        if (m != nullptr) {
            m->setTouched(true);
            m->setPhase(static_cast<BYTE>(pass));
        }
        return m;
    }

    std::string rootPath(const std::string& name) const { return root + "/" + name; }
    static std::string readBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Compares the file with tests/data/<name> byte for byte;
    // QUORLA_UPDATE_REFERENCES=1 writes the golden file from it instead.
    static void expectGolden(const std::string& path, const std::string& name)
    {
        const std::string bytes = readBytes(path);
        const std::string goldenPath = std::string(QUORLA_SOURCE_DIR) + "/app/documents/tests/data/" + name;
        if (const char* update = std::getenv("QUORLA_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            std::ofstream(goldenPath, std::ios::binary) << bytes;
            return;
        }
        EXPECT_EQ(bytes, readBytes(goldenPath)) << name;
    }
    static ui::FileDialogResult chosen(const std::string& path)
    {
        ui::FileDialogResult result;
        result.ok = true;
        result.paths = {path};
        result.filterIndex = 1;
        return result;
    }
    static ui::FileDialogResult cancelled() { return ui::FileDialogResult{}; }

    std::string root;
    std::string dataFolder;

private:
    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
};
