#pragma once
// The folders the program keeps its files in, after the XDG base-directory
// conventions. The user folders are made on demand (mkdir -p, mode 0700) and
// must end up as directories owned by the user; a folder that cannot be made
// so is answered with an empty text, which callers treat as "not available".
#include <string>

namespace platform {

// $XDG_CONFIG_HOME (when absolute) or ~/.config, then "/quorla".
std::string userConfigFolder();
// $XDG_DATA_HOME (when absolute) or ~/.local/share, then "/quorla".
std::string userDataFolder();
// The DOCUMENTS folder of the user's user-dirs.dirs when it names one
// (made on demand), else ~/Documents when it exists, else the home folder.
std::string userDocumentsFolder();
// $TMPDIR (when absolute) or /tmp.
std::string tempFolder();
// /etc/xdg/quorla: installed, machine-wide settings. Never created here;
// the program only reads below it.
std::string machineConfigFolder();

// $HOME when absolute, else the password database's entry; empty if neither.
std::string homeFolder();

// mkdir -p: makes every missing level with the given mode. True when the
// path is a directory afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0700);

// Points every folder above below root (root/config, root/data,
// root/documents, root/tmp, root/machine) so that tests touch nothing of the
// user's; an empty root restores the real folders.
void setFolderRootForTesting(const std::string& root);

} // namespace platform
