#include "dlms/client/UserLog.h"

#include <atomic>

namespace {
std::atomic<UserLogWriter*> s_writer{nullptr};
}

void setUserLogWriter(UserLogWriter* writer)
{
    s_writer.store(writer);
}

UserLogWriter* getUserLogWriter()
{
    return s_writer.load();
}

bool isUserLogWriterInstalled()
{
    return s_writer.load() != nullptr;
}
