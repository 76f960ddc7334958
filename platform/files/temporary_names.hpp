#pragma once
// The names of the temporary files that safe writes make beside the files
// they replace, and the removal of those that ended runs left behind.
//
// A run killed at once (SIGKILL, a power cut) cannot remove its temporary
// files, and every later run would find more of them. So a temporary file
// carries a name of its own kind: the name of the file it is to replace,
// ".tmp-kurvo-", the number of the process that made it, "-" and six
// characters that make it unique; and the process holds a lock on it while
// it writes. One of this user's whose process has ended and that nobody
// holds is a leftover: the next run that writes into its folder removes it.

#include <string>
#include <string_view>

namespace platform {

// The pattern (for mkostemp) of a temporary file beside `target`: its name
// followed by the run's mark and "XXXXXX", the name cut (before a whole
// UTF-8 character) where the folder's limit on the length of a name would be
// passed, so that every name the folder can hold can be written.
[[nodiscard]] std::string temporary_template(const std::string& target);

// True when `name` (a name without its folder) is one that temporary_template
// makes; `pid` then receives the number of the process that made it.
[[nodiscard]] bool is_temporary_name(std::string_view name, long* pid = nullptr);

// Marks the temporary file open on `fd` as held by this run, for as long as
// it stays open.
void hold_temporary(int fd);

// Removes the leftover temporary files of ended runs in `folder` (the folder
// of a file about to be written; "" or "." is the current folder). Each
// folder is looked through once in a run.
void remove_leftover_temporaries(const std::string& folder);

}  // namespace platform
