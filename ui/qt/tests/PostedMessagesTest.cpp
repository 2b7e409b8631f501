// Registered message numbers and messages a window posts to itself.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "ui/Controls.h"
#include "ui/qt/tests/Hosts.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;

TEST(RegisteredMessages, ANameKeepsItsOwnNumber)
{
    const UINT first = registerWindowMessage("QUORLA_TEST_FIRST");
    const UINT second = registerWindowMessage("QUORLA_TEST_SECOND");
    // 0xC000 to 0xFFFF is the range Windows keeps for registered messages, apart from the numbers
    // programs choose themselves.
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_GE(second, 0xC000u);
    EXPECT_NE(first, second);
    EXPECT_EQ(registerWindowMessage("QUORLA_TEST_FIRST"), first);
    // An empty name gets 0, which lies outside the range and so cannot be taken for a message.
    EXPECT_EQ(registerWindowMessage(""), 0u);
}

class Mailbox : public Panel {
public:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records each message in order of arrival, without passing it on to Panel.
        got.emplace_back(message, wParam, lParam);
        return 0;
    }
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
};

TEST(PostedMessages, ArriveLaterInOrderAndNotAfterTheWindowWent)
{
    NotifyHost host;
    host.open(100, 60);
    Mailbox box;
    ASSERT_TRUE(box.create(&host, 300, Rect::fromSize(0, 0, 50, 50)));
    const UINT message = registerWindowMessage("QUORLA_TEST_POSTED");
    // The -1 checks that a negative lParam arrives with its sign.
    ASSERT_TRUE(box.postMessage(message, 1, -1));
    ASSERT_TRUE(box.postMessage(message, 2, 0));
    EXPECT_TRUE(box.got.empty()); // queued, not called
    test::pump();
    ASSERT_EQ(box.got.size(), 2u);
    EXPECT_EQ(box.got[0], std::make_tuple(message, WPARAM{1}, LPARAM{-1}));
    EXPECT_EQ(std::get<1>(box.got[1]), 2u);

    // Held by pointer so that the window can be destroyed while its message still waits in the
    // queue.
    auto gone = std::make_unique<Mailbox>();
    ASSERT_TRUE(gone->create(&host, 301, Rect::fromSize(0, 0, 50, 50)));
    ASSERT_TRUE(gone->postMessage(message));
    gone.reset();
    test::pump(); // delivered to nobody

    Mailbox windowless;
    // Never created, so there is no window to post to and the call reports false.
    EXPECT_FALSE(windowless.postMessage(message));
}

} // namespace
