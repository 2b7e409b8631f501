#pragma once
// The temporary files that saves killed halfway left beside the files they
// were replacing (documents, settings, exports) are removed: at start in
// every folder the program knows, and from a folder whenever a save goes
// into it (platform/AtomicFile) or a document is opened from it; a save
// another instance is making keeps its own.
#include <string>

class RecentFileList;

// Sweeps the program's own folders whole, and by themselves the documents
// folder, the folder of each recent document and each folder a save went
// into (see recordSaveFolder).
void removeWhatInterruptedSavesLeft(const RecentFileList& recent);

// Notes, before a save makes its temporary file there, a folder outside
// the program's own, so that the next start sweeps it even if this run is
// killed. Any thread. The program installs it as the write-folder hook.
void recordSaveFolder(const std::string& folder);
