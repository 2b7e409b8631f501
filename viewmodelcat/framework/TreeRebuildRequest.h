#pragma once
// The process-wide request that the detail pane rebuilds the tree instead of
// refreshing it once the applied values are through. GUI thread.

void requestTreeRebuild();
bool isTreeRebuildRequested();
// Answers the request and clears it.
bool takeTreeRebuildRequest();
