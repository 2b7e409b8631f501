#pragma once
// A catalogue meter of a chosen family with the configuration models' tree
// root, and a change host that counts what a configuration change asks of
// the shell.
#include <gtest/gtest.h>

#include <memory>

#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/tests/CatalogueMeter.h"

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

class ConfigurationTest : public CatalogueMeterTest {
protected:
    ConfigurationTest() : CatalogueMeterTest("viewmodelcat/resourcemodelbased/configuration/tests/data") {}

    void SetUp() override
    {
        CatalogueMeterTest::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
        setConfigurationChangeHost(&host);
    }
    void TearDown() override
    {
        runPostedConfigurationWork();
        setConfigurationChangeHost(nullptr);
        root.reset();
        CatalogueMeterTest::TearDown();
    }

    CountingChangeHost host;
    std::unique_ptr<RootViewModel> root;
};
