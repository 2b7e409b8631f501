#pragma once
// At start, the temporary files that saves killed halfway left beside the
// files they were replacing (documents, settings, exports) are removed; a
// save another instance is making keeps its own.
class RecentFileList;

// Sweeps the program's own folders whole, and the documents folder and the
// folder of each recent document by themselves.
void removeWhatInterruptedSavesLeft(const RecentFileList& recent);
