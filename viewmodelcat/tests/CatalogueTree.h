/*
 * Gives each test a data folder of its own, loads the Param21 description from it and builds trees
 * from text that the test supplies. SetUp copies the model files and sets the data path before it
 * creates the description; TearDown releases the description and then the shared caches. load
 * wraps a body in the version lines, writes it to a file and reads that file into a RootViewModel.
 * snapshot and changesSince show what a test has altered in the description, and expectGoldenIn
 * compares a text with a stored file.
 */
#pragma once
// View-model trees over the catalogue meter, read through the real factory
// from files in a data folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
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
        // The path has to be set before the description is created, as Param21 is given by name
        // only. If the creation fails, the fatal assertion in SetUp keeps the test body from
        // running.
        setText("Path", "DataPath", m_data.c_str());
        dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(dd->createFromLogicalModel("Param21", false));
    }
    void TearDown() override
    {
        // The description goes before the caches and managers it was built with. Emptying those
        // keeps models read from this test's folder out of the next test.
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
        // The text must come with bare LF line ends: a CR already in front of an LF would be
        // doubled.
        for (char c : text.str()) {
            if (c == '\n')
                crLf += '\r';
            crLf += c;
        }
        const std::string file = std::string(QUORLA_SOURCE_DIR) + "/" + folder + "/" + name;
        // Only the presence of the variable counts, whatever its value. In this mode nothing is
        // compared.
        if (std::getenv("QUORLA_WRITE_GOLDEN")) {
            writeFile(file, crLf);
            return;
        }
        // A file that cannot be opened reads as empty text, so a missing golden file fails the
        // comparison unless the text is empty too.
        std::ifstream in(file, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(crLf, golden.str()) << name;
    }

    // Every value of the description, one line per attribute.
    std::string snapshot() const
    {
        std::string out;
        for (int i = 0; i < dd->getObjectCount(); ++i) {
            const MorivaObject* object = dd->getObject(i);
            // A null object ends this loop at once, and an attribute without a value part adds no
            // line.
            for (int a = 0; object && a < object->getAttributeCount(); ++a) {
                const MorivaAttribute* attribute = object->getAttribute(a);
                if (const MorivaPart* part = attribute ? attribute->getValuePart() : nullptr)
                    out += (object->getName() + "." + attribute->getName() + " " + part->getTextValue(0) + "\n").GetString();
            }
        }
        return out;
    }
    // The lines of the snapshot that differ from the earlier one, as
    // "-before" and "+after".
    std::string changesSince(const std::string& before) const
    {
        const auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);)
                out.push_back(line);
            return out;
        };
        const std::vector<std::string> a = lines(before);
        const std::vector<std::string> b = lines(snapshot());
        std::string out;
        // Lines are paired by position, not by name. If a line is added or dropped, the lines
        // after it are compared with shifted partners and can all show up as changes. The shorter
        // side is filled up with empty lines.
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : std::string();
            const std::string y = i < b.size() ? b[i] : std::string();
            if (x != y)
                out += "-" + x + "\n+" + y + "\n";
        }
        return out;
    }
    std::string header(const std::string& declarations) const
    {
        // The second line names the source of the logical model that is loaded, so the written
        // file refers to the same model as dd. The declarations must end with their own line
        // break, because the closing keyword follows them directly.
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
        // Links are resolved only after the whole file has been read, when all the nodes of the
        // tree exist.
        resolveLinksInTree(root.get(), root.get());
        return root;
    }

    std::string m_data;
    ProgramStrings strings;
    std::unique_ptr<DeviceDescription> dd;
};
