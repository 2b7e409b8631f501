#pragma once
// The fixture of the device-description tests: settings in a folder of the
// test's own, a data folder holding the test meter's type description and
// models, fresh descriptor and model caches, and the lines a tracer writes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/StreamReader.h"
#include "base/TraceHint.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

inline std::string fixturePath(const std::string& name)
{
    return std::string(QUORLA_SOURCE_DIR) + "/devicedescriptioncat/tests/data/" + name;
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Collects the lines of a tracer while it lives.
class TraceLines : public AdvObserver {
public:
    explicit TraceLines(Tracer& tracer) : m_tracer(tracer)
    {
        tracer.setLineMode(Tracer::LINE_MODE_PLAIN);
        tracer.enable();
        tracer.attach(this, nullptr);
    }
    ~TraceLines() override { m_tracer.detach(this); }
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (const auto* line = dynamic_cast<const TraceHint*>(hint))
            lines.emplace_back(line->getText().GetString());
    }
    bool has(const std::string& part) const
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Tracer& m_tracer;
};

class DDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/ddtestXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root = templ;
        platform::setFolderRootForTesting(root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        dataFolder = root + "/data/";
        std::filesystem::create_directories(dataFolder);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", dataFolder.c_str()));
        for (const char* name : {"ClassDescriptions.td", "Mini.lmo", "Mini.pmo", "Broken.lmo"})
            copyFixture(name);
        resetCaches();
    }
    void TearDown() override
    {
        resetCaches();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root);
    }
    static void resetCaches()
    {
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
    }
    void copyFixture(const char* name)
    {
        std::filesystem::copy_file(fixturePath(name), dataFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A file in the test's folder, outside the data folder.
    std::string outputPath(const std::string& name) const { return root + "/" + name; }

    // The test meter, built from its logical model.
    std::unique_ptr<DeviceDescription> makeMini()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Mini", false));
        EXPECT_FALSE(description->hasError()) << description->getErrorText().GetString();
        return description;
    }

    std::string root;
    std::string dataFolder;
};
