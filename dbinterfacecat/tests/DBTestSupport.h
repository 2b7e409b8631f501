#pragma once
// Settings in a folder of the test's own, with database tracing switched on,
// and the lines the database tracer writes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/TraceHint.h"
#include "base/Tracer.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "platform/Folders.h"

class DBTest : public ::testing::Test, public AdvObserver {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/dbtestXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        ASSERT_TRUE(CAppRegistry().writeNumber(DBInterfaceMgmt::kCategory, DBInterfaceMgmt::kTraceValue, 1));
        Tracer* tracer = DBInterfaceMgmt::getInstance()->getTracer();
        tracer->setLineMode(Tracer::LINE_MODE_PLAIN);
        tracer->attach(this, nullptr);
        DBInterfaceMgmt::getInstance()->resetError();
    }
    void TearDown() override
    {
        DBInterfaceMgmt::getInstance()->getTracer()->detach(this);
        DBInterfaceMgmt::getInstance()->deleteInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (const auto* line = dynamic_cast<const TraceHint*>(hint))
            lines.emplace_back(line->getText().GetString());
    }
    // Lines holding the text, in order.
    std::vector<std::string> linesWith(const std::string& part) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> lines;
    std::string m_root;
};
