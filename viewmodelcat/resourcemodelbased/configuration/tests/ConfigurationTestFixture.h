/*
 * Gives each test a fresh tree root over the catalogue meter and sends configuration changes
 * through a counting host, so a test can read afterwards what a change asked for. SetUp registers
 * the host by address once the root exists; TearDown runs the posted work first, then withdraws
 * the host and drops the root. The static helpers search a reference set for anything still held
 * and take bar-separated value strings apart or join them.
 */
#pragma once
// A catalogue meter of a chosen family with the configuration models' tree
// root, and a change host that counts what a configuration change asks of
// the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/SaveStatusBar.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/CountingChangeHost.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/tests/CatalogueMeter.h"

// A status bar whose panes remember every text shown in them.
class RecordingStatusBar : public StatusBarControl {
public:
    CString getPaneText(int pane) const override { return pane == 0 ? current : CString(); }
    void setPaneText(int pane, const CString& text) override
    {
        // Only pane 0 is kept; text for another pane is dropped and reads back empty.
        if (pane == 0) {
            current = text;
            shown.push_back(text.GetString());
        }
    }

    CString current = "Ready";
    std::vector<std::string> shown;
};

class ConfigurationTest : public CatalogueMeterTest {
protected:
    ConfigurationTest() : CatalogueMeterTest("viewmodelcat/resourcemodelbased/configuration/tests/data") {}

    void SetUp() override
    {
        CatalogueMeterTest::SetUp();
        // The root takes the raw dd pointer, so the base SetUp comes first and the base TearDown
        // last.
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
        setConfigurationChangeHost(&host);
    }
    void TearDown() override
    {
        // Work still queued runs here, while the host and the root are alive to receive it.
        runPostedConfigurationWork();
        setConfigurationChangeHost(nullptr);
        root.reset();
        CatalogueMeterTest::TearDown();
    }

    // Whether any object, attribute or part of the references is still held.
    static bool anyHeld(const ModelInfo& info)
    {
        for (int i = 0; i < info.getObjectCount(); ++i)
            if (info.getObject(i)->isHeld())
                return true;
        for (int i = 0; i < info.getAttributeCount(); ++i)
            if (info.getAttribute(i)->isHeld())
                return true;
        for (int i = 0; i < info.getPartCount(); ++i)
            if (info.getPart(i)->isHeld())
                return true;
        return false;
    }
    static std::vector<std::string> fieldsOf(const CString& text)
    {
        std::vector<std::string> fields;
        std::string field;
        for (char c : text.str()) {
            if (c == '|') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no closing bar, so it is added after the loop: "a||b" gives "a", ""
        // and "b", and an empty text gives one empty field.
        fields.push_back(field);
        return fields;
    }
    static std::string joined(const std::vector<std::string>& fields)
    {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? "|" : "") + fields[i];
        return text;
    }

    CountingChangeHost host;
    std::unique_ptr<RootViewModel> root;
};
