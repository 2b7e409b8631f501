#pragma once
// A catalogue meter of a chosen family with the configuration models' tree
// root, and a change host that counts what a configuration change asks of
// the shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/tests/CatalogueTree.h"

class CountingChangeHost : public ConfigurationChangeHost {
public:
    void resetPrepared(RootViewModel& root) override
    {
        ++resets;
        ConfigurationChangeHost::resetPrepared(root);
    }
    void prepareModels(RootViewModel& root) override
    {
        ++prepares;
        ConfigurationChangeHost::prepareModels(root);
    }
    void markActiveDocumentModified() override { ++modified; }
    void refreshActiveDocument() override { ++refreshes; }
    void beginWaitCursor() override { ++waits; }

    int resets = 0;
    int prepares = 0;
    int modified = 0;
    int refreshes = 0;
    int waits = 0;
};

class ConfigurationTest : public CatalogueTreeTest {
protected:
    void SetUp() override
    {
        CatalogueTreeTest::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
        setConfigurationChangeHost(&host);
    }
    void TearDown() override
    {
        runPostedConfigurationWork();
        setConfigurationChangeHost(nullptr);
        root.reset();
        CatalogueTreeTest::TearDown();
    }

    MorivaNumValue* number(const char* path)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(path, false, false)) << path;
        auto* part = dynamic_cast<MorivaNumValue*>(info.getPart(0));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    MorivaVisibleString* text(const char* path)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(path, false, false)) << path;
        auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    void setNumber(const char* path, std::int64_t value) { number(path)->setValue64(value); }
    std::int64_t valueOf(const char* path) { return number(path)->getValue64(); }

    // The meter's identity: designation, firmware and (QJ) software
    // configuration.
    void meter(const std::string& designation, const std::string& version, const std::string& user = "")
    {
        text("CFG01.MeterConfiguration.0")->setValue(designation.c_str());
        text("CFG01.SoftwareVersion.0")->setValue(version.c_str());
        text("CFG01.UserConfiguration.0")->setValue(user.c_str());
        dd->refreshHelper();
    }

    // Compares with the golden file; QUORLA_WRITE_GOLDEN=1 writes it instead.
    static void expectGolden(const CString& text, const char* name)
    {
        expectGoldenIn("viewmodelcat/resourcemodelbased/configuration/tests/data", text, name);
    }

    CountingChangeHost host;
    std::unique_ptr<RootViewModel> root;
};
