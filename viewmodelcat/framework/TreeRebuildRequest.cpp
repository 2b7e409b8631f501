#include "viewmodelcat/framework/TreeRebuildRequest.h"

namespace {

bool g_treeRebuildRequested = false;

} // namespace

void requestTreeRebuild()
{
    g_treeRebuildRequested = true;
}

bool isTreeRebuildRequested()
{
    return g_treeRebuildRequested;
}

bool takeTreeRebuildRequest()
{
    const bool requested = g_treeRebuildRequested;
    g_treeRebuildRequested = false;
    return requested;
}
