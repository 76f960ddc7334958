#pragma once
// The names of the temporary files that safe writes make beside the files
// they replace, and the removal of those that ended runs left behind.
//
// A run killed at once (SIGKILL, a power cut) cannot remove its temporary
// files, and every later run would find more of them. So a temporary file
// carries a name of its own kind: the name of the file it is to replace,
// ".tmp-kurvo-", the number of the process that made it, "-" and six
// characters that make it unique; it bears the system's mark, and the
// process holds a lock on it while it writes. A file of the user's that only
// looks like one is never taken for one. One of this user's whose process has ended and that nobody
// holds is a leftover: the next run that writes into its folder removes it.

#include <string>
#include <string_view>

namespace platform {

// Makes a temporary file beside `target` (a name in the open folder
// `folder`): its name, cut (before a whole UTF-8 character) where the
// folder's limit on the length of a name would be passed, followed by the
// run's mark and six characters that make it unique. It is made new, 0600
// whatever the umask, marked as the system's own (an extended attribute,
// where the file system keeps them), held by this run, and noted for removal
// on a signal (by its name, see forget_temporary). Returns the descriptor,
// open for reading and writing, and sets `name`; -1 with errno set.
[[nodiscard]] int make_temporary(int folder, const std::string& target, std::string& name);

// True when `name` (a name without its folder) is one that temporary_template
// makes; `pid` then receives the number of the process that made it.
[[nodiscard]] bool is_temporary_name(std::string_view name, long* pid = nullptr);

// Removes the leftover temporary files of ended runs in the open folder
// `folder` (that of a file about to be written): only files this system
// made (make_temporary's mark), of this user's, that nobody holds. Each
// folder is looked through once in a run.
void remove_leftover_temporaries(int folder);

}  // namespace platform
