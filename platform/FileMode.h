#pragma once
// The one rule for the mode of every file the program writes: a file that
// can hold a description's data (a description or its values, what a meter
// answered, a tariff, a profile, a report, a print or a trace of them) or a
// secret is the user's own; only one that holds neither and is meant for
// others or for the desktop (a view mask, a desktop entry) may be read by
// others. What the program ships (its profiles, class descriptions, help
// and notes) holds neither and is read by every user who runs it; the
// folders the program makes for the user are the user's alone, as the
// files in them.

namespace platform {

inline constexpr unsigned kOwnerOnlyFileMode = 0600;
inline constexpr unsigned kSharedFileMode = 0644;

// Takes from the open file the permission bits that allowed withholds; a
// device such as /dev/null keeps its mode, it holds nothing. Returns 0 or an
// errno value.
int keepModeWithin(int fd, unsigned allowed);

} // namespace platform
