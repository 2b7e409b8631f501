#pragma once
// Settings in a folder of the test's own, with database tracing switched on,
// and the lines the database tracer writes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "platform/Folders.h"

class DBTest : public ::testing::Test {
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
        tracer->attach(&m_trace, nullptr);
        DBInterfaceMgmt::getInstance()->resetError();
    }
    void TearDown() override
    {
        DBInterfaceMgmt::getInstance()->getTracer()->detach(&m_trace);
        DBInterfaceMgmt::getInstance()->deleteInstance();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }
    // Lines holding the text, in order.
    std::vector<std::string> linesWith(const std::string& part) const { return m_trace.linesWith(part); }

    TraceRecorder m_trace;
    std::string m_root;
};
