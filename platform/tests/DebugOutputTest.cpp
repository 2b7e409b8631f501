/*
 * Checks where OutputDebugString sends its text: nowhere, to stderr as UTF-8, or to a capture
 * function as raw code page bytes. The mode belongs to the whole process, so the tests put it back
 * to silent, by a call or by the end of a scoped capture. The first test depends on that when
 * tests run in another order.
 */
#include <gtest/gtest.h>

#include "platform/DebugOutput.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(DebugOutput, SilentByDefault)
{
    EXPECT_EQ(platform::debugOutputMode(), platform::DebugOutputMode::Silent);
    testing::internal::CaptureStderr();
    OutputDebugString("nobody hears this\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DebugOutput, StderrGetsUtf8)
{
    testing::internal::CaptureStderr();
    platform::setDebugOutputToStderr();
    OutputDebugString("M\xE4rz \x80\n");
    platform::debugOutputFormat("%7u ms -- opening File [%s] for reading\n", 12u, "a.td");
    // A null text is accepted and adds nothing to the output.
    OutputDebugString(nullptr);
    // Silenced before the captured text is fetched, so "after" must be missing from it. The format
    // pads 12 to seven places, hence the five spaces before it.
    platform::setDebugOutputSilent();
    OutputDebugString("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "M\xC3\xA4rz \xE2\x82\xAC\n     12 ms -- opening File [a.td] for reading\n");
}

TEST(DebugOutput, CaptureSeesCodePageTextsAndScopesRestore)
{
    std::vector<std::string> outer, inner;
    platform::setDebugOutputCapture([&](std::string_view t) { outer.emplace_back(t); });
    OutputDebugString("one");
    {
        // The inner capture takes the place of the outer one and does not add to it: the byte 0xE4
        // reaches only inner, and "two" goes to outer again.
        platform::ScopedDebugOutputCapture scope([&](std::string_view t) { inner.emplace_back(t); });
        OutputDebugString("\xE4");
    }
    OutputDebugString("two");
    platform::setDebugOutputCapture(nullptr);
    EXPECT_EQ(platform::debugOutputMode(), platform::DebugOutputMode::Silent);
    OutputDebugString("gone");
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"\xE4"}));
}

TEST(DebugOutput, ACaptureMayWriteDebugOutputItself)
{
    std::vector<std::string> seen;
    // Calling the capture while holding a plain mutex would hang on the nested call. The test for
    // "outer" ends the recursion after one step.
    platform::ScopedDebugOutputCapture scope([&](std::string_view t) {
        seen.emplace_back(t);
        if (t == "outer")
            OutputDebugString("nested");
    });
    OutputDebugString("outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "nested"}));
}

TEST(DebugOutput, ThreadsMayWriteTogether)
{
    // The capture guards its own counter, as it may run on several threads at once. Four threads
    // with 500 texts each must give 2000.
    std::mutex m;
    size_t count = 0;
    platform::ScopedDebugOutputCapture scope([&](std::string_view) {
        std::lock_guard<std::mutex> g(m);
        ++count;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i)
                OutputDebugString("x");
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(count, 2000u);
}

} // namespace
