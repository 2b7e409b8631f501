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

// A status bar whose panes remember every text shown in them.
class RecordingStatusBar : public StatusBarControl {
public:
    CString getPaneText(int pane) const override { return pane == 0 ? current : CString(); }
    void setPaneText(int pane, const CString& text) override
    {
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

    // Every value of the description, one line per attribute.
    std::string snapshot() const
    {
        std::string out;
        for (int i = 0; i < dd->getObjectCount(); ++i) {
            const MorivaObject* object = dd->getObject(i);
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
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : std::string();
            const std::string y = i < b.size() ? b[i] : std::string();
            if (x != y)
                out += "-" + x + "\n+" + y + "\n";
        }
        return out;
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
