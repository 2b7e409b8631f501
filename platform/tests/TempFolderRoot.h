#pragma once
// Every test of a fixture derived from this runs against a folder root of
// its own (settings store, protection key, logs), removed afterwards.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Folders.h"

class TempFolderRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quorla-test-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        root_ = folder;
        platform::setFolderRootForTesting(root_);
    }
    void TearDown() override
    {
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root_);
    }

    std::string root_;
};
