#pragma once
// View-model trees over the catalogue meter, read through the real factory
// from files in a data folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

class CatalogueTreeTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        m_data = path("data");
        std::filesystem::create_directories(m_data);
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name,
                                       m_data + "/" + name);
        setText("Path", "DataPath", m_data.c_str());
        dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(dd->createFromLogicalModel("Param21", false));
    }
    void TearDown() override
    {
        dd.reset();
        GenericViewStreamCreate::destroyInstance();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        SandboxTest::TearDown();
    }

    static void writeFile(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Compares the text, with CR LF line ends, with the golden file in the
    // folder of the source tree; QUORLA_WRITE_GOLDEN=1 writes it instead.
    static void expectGoldenIn(const std::string& folder, const CString& text, const char* name)
    {
        std::string crLf;
        for (char c : text.str()) {
            if (c == '\n')
                crLf += '\r';
            crLf += c;
        }
        const std::string file = std::string(QUORLA_SOURCE_DIR) + "/" + folder + "/" + name;
        if (std::getenv("QUORLA_WRITE_GOLDEN")) {
            writeFile(file, crLf);
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(crLf, golden.str()) << name;
    }

    std::string header(const std::string& declarations) const
    {
        const CString logical = dd->getLogicalModel()->getFileInfo().getSourceName();
        return std::string("View_Model_Version_V_1_9\r\n") + logical.GetString() +
               "\r\nSample\r\nBegin_Additional_Declaration\r\n" + declarations + "End_Additional_Declaration\r\n";
    }

    // The tree of the body, its links resolved.
    std::unique_ptr<RootViewModel> load(const std::string& body, const std::string& declarations = "")
    {
        const std::string file = m_data + "/Sample.tvm";
        writeFile(file, header(declarations) + body + "\r\nView_Model_Version_V_1_9_end 0\r\n");
        auto root = std::make_unique<RootViewModel>(dd.get(), "", false);
        ViewModelObjectInfo info(file.c_str());
        EXPECT_TRUE(root->loadFromObjectInfo(info));
        resolveLinksInTree(root.get(), root.get());
        return root;
    }

    std::string m_data;
    ProgramStrings strings;
    std::unique_ptr<DeviceDescription> dd;
};
