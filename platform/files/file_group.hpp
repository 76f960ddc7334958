#pragma once
// Files of one folder replaced and removed as one unit (a plot-file set):
// a run killed at any instant leaves the old files or the new ones, never
// some of each.
//
// Before the first rename, a journal beside the files names each old file
// that goes (replaced or removed) and each name where nothing stood; then
// each old file gets a second name of the run's own (a hard link, the name
// followed by ".kurvo-old-" and the run's process number). Once every file
// is in place and every file removed, the journal is marked done, the second
// names go, and the journal last. A run that finds a journal whose run has
// ended puts the old files back under their names and removes the new ones
// (settle_journal), or, for a journal marked done, removes what the run left
// of it. Either is done again from the start when it is itself killed.
//
// The caller keeps every other writer and reader of the files out while it
// places them or settles a journal (the unit's lock, taken exclusive): a
// journal found under that lock is one whose run has ended.

#include <string>
#include <vector>

#include "platform/files/file_result.hpp"
#include "platform/files/replacement.hpp"

namespace platform {

struct FileGroup {
  struct Placed {
    Replacement* file;  // its new content, written
    std::string name;   // the name it takes in the journal's folder
  };
  // Put in place in this order, each in the folder of the journal.
  std::vector<Placed> placed;
  // Names of files in that folder removed once all of them are in place; a
  // name where nothing stands is passed over, and so is a file that cannot
  // be kept under a second name or cannot be removed: it stays.
  std::vector<std::string> removed;
};

// Puts `group` in place with the journal `journal` (a path in the folder
// of the files). Every new content is made ready first (Replacement::ready,
// synced all at once), so that a sync or close that fails fails before
// anything is put in place. A failure before the first rename leaves every
// old file as it was and removes what was made for it; one after it puts
// the old files back (and says so when that too fails). The text of a
// failure names the file.
[[nodiscard]] FileResult replace_together(const std::string& journal, FileGroup& group);

enum class Settled {
  Nothing,     // no journal
  PutBack,     // the old files are back in place
  Finished,    // the run had put all of it in place: what it left is removed
  RunGoesOn,   // the journal's run still runs (only without the lock)
};

// Settles the journal `journal` that an ended run left. `locked` tells that
// the caller holds the unit's lock exclusive; without it (a file system
// that keeps no locks) a journal is settled only when the process it names
// has ended. A journal is acted on only when it is a regular file of this
// user's (or, for root, of the owner of every file it names) with no other
// name; otherwise the failure names it, its owner and what to do.
[[nodiscard]] FileResult settle_journal(const std::string& journal, bool locked, Settled* what = nullptr);

// True when something stands under the name `journal` (not followed).
[[nodiscard]] bool journal_there(const std::string& journal);

// Called before each change of a name in the folder while a group is put
// in place or a journal settled; null for none. A test stops the run there.
using NameChangeHook = void (*)();
void set_name_change_hook(NameChangeHook hook);

}  // namespace platform
