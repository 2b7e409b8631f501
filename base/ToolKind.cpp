#include "base/ToolKind.h"

#include <atomic>

namespace {
std::atomic<int> g_toolKind{1};
} // namespace

int getToolKind()
{
    return g_toolKind.load();
}

void setToolKind(int kind)
{
    g_toolKind.store(kind);
}
