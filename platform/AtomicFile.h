#pragma once
// Whole-file replacement that a crash or a second process can never see
// half done: the data go to a fresh temporary file in the same folder, are
// synced, and the file is renamed over the target; then the folder is synced
// so that the rename itself survives a power cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Writes data as the new content of path. Returns 0 or an errno value; on
// failure the old content stays and no temporary file is left behind.
int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// Reads the whole file into out. Returns 0, ENOENT when it does not exist,
// EFBIG when it is larger than maxBytes, or another errno value.
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Removes temporary files that an interrupted writeFileAtomically of path
// left behind. Only call it while holding the lock that serialises all
// writers of path, or a live writer's temporary file goes too.
void removeStaleTempFiles(const std::string& path);

// Test hook: called at each stage of a write with the temporary file's path,
// so that a test can end the process there (e.g. with SIGKILL).
enum class AtomicWriteStage {
    PartlyWritten, // half of the data are in the temporary file
    BeforeRename,  // all data written and synced, target not yet replaced
};
using AtomicWriteHook = void (*)(AtomicWriteStage stage, const std::string& tempPath);
void setAtomicWriteHookForTesting(AtomicWriteHook hook);

} // namespace platform
