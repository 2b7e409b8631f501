#pragma once
// The one rule for the mode of every file the program writes: a file that
// can hold a description's data (a description or its values, what a meter
// answered, a tariff, a profile, a report, a print or a trace of them) or a
// secret is the user's own; only one that holds neither and is meant for
// others or for the desktop (a view mask, a desktop entry) may be read by
// others.
#include <string>

namespace platform {

inline constexpr unsigned kOwnerOnlyFileMode = 0600;
inline constexpr unsigned kSharedFileMode = 0644;

// Takes from the open file the permission bits that allowed withholds; a
// device such as /dev/null keeps its mode, it holds nothing. Returns 0 or an
// errno value.
int keepModeWithin(int fd, unsigned allowed);

// For a writer that opens the file by its name with a mode of its own (the
// toolkit's print to file): path is made owner-only before, created so when
// absent. A link is followed, as that writer will follow it. Returns 0 or an
// errno value.
int prepareOwnerOnlyFile(const std::string& path);

} // namespace platform
