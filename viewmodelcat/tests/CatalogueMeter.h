#pragma once
// The catalogue meter as a chosen meter: its identity texts, its parts by
// path, and the golden files of a test folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/tests/CatalogueTree.h"

class CatalogueMeterTest : public CatalogueTreeTest {
protected:
    // The folder of the golden files, from the source root.
    explicit CatalogueMeterTest(std::string goldenFolder) : m_goldenFolder(std::move(goldenFolder)) { }

    // The model on the references (objects or parts, "!"-separated).
    template <class Model>
    std::unique_ptr<Model> make(const char* references, const char* specification = "TITLE=Group")
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false)) << references;
        return std::make_unique<Model>(info, specification);
    }
    // The model on a node that names nothing.
    template <class Model> std::unique_ptr<Model> makeUnbound(const char* specification = "TITLE=Group")
    {
        ModelInfo info(dd.get());
        return std::make_unique<Model>(info, specification);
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
    void setPartText(const char* path, const char* value) { text(path)->setValue(value); }
    std::string textOf(const char* path) { return text(path)->getValue().GetString(); }

    // The meter's identity: designation, firmware and (QJ) software
    // configuration.
    void meter(const std::string& designation, const std::string& version, const std::string& user = "")
    {
        text("CFG01.MeterConfiguration.0")->setValue(designation.c_str());
        text("CFG01.SoftwareVersion.0")->setValue(version.c_str());
        text("CFG01.UserConfiguration.0")->setValue(user.c_str());
        dd->refreshHelper();
    }

    // Compares with the golden file of the test's folder.
    void expectGolden(const CString& text, const char* name) const { expectGoldenIn(m_goldenFolder, text, name); }

private:
    std::string m_goldenFolder;
};
