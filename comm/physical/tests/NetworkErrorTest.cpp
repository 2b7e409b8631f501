/*
 * Checks that NetworkError::fromSocketError turns socket error numbers into the program's own
 * small codes, 10054 into 37 for example, and that numbers without a code of their own give 41.
 */
#include <gtest/gtest.h>

#include "comm/physical/NetworkError.h"

namespace {

TEST(NetworkErrorTest, SocketErrorsMapToTheirCodes)
{
    const struct {
        int socketError;
        int code;
    } cases[] = {
        {10004, 4},  {10022, 35}, {10035, 33}, {10036, 29}, {10038, 30}, {10040, 34}, {10045, 31},
        {10050, 27}, {10053, 36}, {10054, 37}, {10057, 28}, {10058, 32}, {10093, 26},
        // Everything else is unknown, time-outs and "no error" included.
        {10060, 41}, {0, 41},     {10061, 41}, {-1, 41},    {11001, 41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkError::fromSocketError(c.socketError), c.code) << c.socketError;
}

} // namespace
