/*
 * Loads the Param21 description in a sandbox folder and hands out typed parts, references and
 * models over it. SetUp finishes with a default identity, and a test can change it later through
 * pqr or qj, which both end in identity. That method writes the three configuration texts and then
 * refreshes the helper of the description. TearDown releases things in the reverse order, the
 * description first and the shared caches after it.
 */
#pragma once
// A description of the catalogue family for the second-generation editors:
// a P/Q/R meter by default, with helpers that switch the identity texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

class EditorFixture : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        const std::string data = path("data");
        std::filesystem::create_directories(data);
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name,
                                       data + "/" + name);
        setText("Path", "DataPath", data.c_str());
        // The tool kind is in force before the description is created and ends only after the
        // description is gone. The optional lets the scope start in SetUp and stop in TearDown
        // instead of following the fixture object's own lifetime.
        m_toolKind.emplace(ToolKind::Further);
        dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(dd->createFromLogicalModel("Param21", false));
        pqr("M", "P05");
    }
    void TearDown() override
    {
        dd.reset();
        m_toolKind.reset();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        SandboxTest::TearDown();
    }

    // A P/Q/R meter with the network letter at position 2.
    void pqr(const char* network, const char* version)
    {
        std::string designation = "P3M40CPTSCMDO030000000000000000000000000";
        // Counted from zero, so "G" turns P3M40... into P3G40.... Only the first character is
        // used; an empty network would put a zero character here and cut the designation to "P3".
        designation[2] = network[0];
        identity(designation.c_str(), version, "");
    }
    // A meter of the configuration-pair family.
    void qj(const char* meterConfiguration, const char* version, const char* userConfiguration)
    {
        identity(meterConfiguration, version, userConfiguration);
    }
    void identity(const char* designation, const char* version, const char* userConfiguration)
    {
        text("CFG01.MeterConfiguration.0")->setValue(designation);
        text("CFG01.SoftwareVersion.0")->setValue(version);
        text("CFG01.UserConfiguration.0")->setValue(userConfiguration);
        // Comes after all three texts, so the helper is not refreshed on a mix of old and new
        // identity.
        dd->refreshHelper();
    }
    MorivaVisibleString* text(const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        // Records a failure for an unknown path or a part of another type, but does not stop the
        // test: the caller still receives null.
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    MorivaNumValue* number(const char* path)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::unique_ptr<ModelInfo> refs(const char* references)
    {
        auto info = std::make_unique<ModelInfo>(dd.get());
        EXPECT_TRUE(info->setReferences(references, false, false)) << references;
        return info;
    }
    template <class Model>
    std::unique_ptr<Model> make(const char* references, const char* spec)
    {
        // The ModelInfo lives only until the end of this statement, so a model must not keep a
        // reference to it.
        return std::make_unique<Model>(*refs(references), spec);
    }

    ProgramStrings strings;
    std::unique_ptr<DeviceDescription> dd;
    std::optional<ToolKindScope> m_toolKind;
};
