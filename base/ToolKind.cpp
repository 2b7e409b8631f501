#include "base/ToolKind.h"

#include <atomic>

namespace {
std::atomic<ToolKind> g_toolKind{ToolKind::ThisProgram};
} // namespace

ToolKind getToolKind()
{
    return g_toolKind.load();
}

void setToolKind(ToolKind kind)
{
    g_toolKind.store(kind);
}
