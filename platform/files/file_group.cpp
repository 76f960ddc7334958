#include "platform/files/file_group.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <random>
#include <sstream>
#include <string_view>

#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/temporaries.hpp"

namespace platform {

namespace {

std::atomic<NameChangeHook> g_hook{nullptr};

void name_changes() {
  if (const NameChangeHook hook = g_hook.load()) hook();
}

// The journal's first byte: the run was putting its files in place, or had
// put all of them there.
constexpr char kPlacing = 'P';
constexpr char kDone = 'D';
constexpr std::string_view kJournalTitle = " kurvo journal of process ";
constexpr std::string_view kOldMark = ".kurvo-old-";
// The largest journal read: a set's files take a few kilobytes.
constexpr std::size_t kJournalLimit = std::size_t{1} << 20;

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  bool operator==(const Identity& o) const { return device == o.device && inode == o.inode; }
};

// What stands under `name` in `folder`, not followed: false when nothing does.
bool identity_of(int folder, const std::string& name, Identity& out, int* err = nullptr) {
  struct stat st{};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (err != nullptr) *err = errno;
    return false;
  }
  out = {st.st_dev, st.st_ino, st.st_uid};
  return true;
}

// One line of a journal: an old file kept under target + kOldMark + mark
// (`old`), or a new file where nothing stood.
struct Entry {
  bool old = false;
  Identity file;
  std::string mark;    // for an old file: what follows kOldMark
  std::string target;  // the name in the folder
  [[nodiscard]] std::string kept() const { return target + std::string(kOldMark) + mark; }
};

std::string journal_text(char state, const std::vector<Entry>& entries) {
  std::ostringstream out;
  out << state << kJournalTitle << ::getpid() << '\n';
  for (const Entry& e : entries) {
    out << (e.old ? 'O' : 'N') << ' ' << e.file.device << ' ' << e.file.inode << ' ' << e.file.owner << ' '
        << (e.old ? e.mark : "-") << ' ' << e.target << '\n';
  }
  return out.str();
}

// The entries of a journal's text and the process it names: false when the
// text is not a journal's.
bool parse_journal(const std::string& text, char& state, long& pid, std::vector<Entry>& entries) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line.size() < 1 + kJournalTitle.size() ||
      line.compare(1, kJournalTitle.size(), kJournalTitle) != 0)
    return false;
  state = line[0];
  if (state != kPlacing && state != kDone) return false;
  try {
    pid = std::stol(line.substr(1 + kJournalTitle.size()));
  } catch (...) {
    return false;
  }
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    char kind = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long owner = 0;
    Entry e;
    if (!(fields >> kind >> device >> inode >> owner >> e.mark) || (kind != 'O' && kind != 'N')) return false;
    e.old = kind == 'O';
    e.file = {static_cast<dev_t>(device), static_cast<ino_t>(inode), static_cast<uid_t>(owner)};
    fields.get();  // the blank before the name, which runs to the end of the line
    std::getline(fields, e.target);
    if (e.target.empty() || e.target.find('/') != std::string::npos) return false;
    entries.push_back(std::move(e));
  }
  return true;
}

// Removes `name` in `folder` while it is still the file `file`.
int remove_if_same(int folder, const std::string& name, const Identity& file) {
  Identity now;
  if (!identity_of(folder, name, now) || !(now == file)) return 0;
  name_changes();
  return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

// Puts the old files of `entries` back and removes the new ones: 0 or the
// error number of the first step that failed (`failed` names its file).
int put_back(int folder, const std::vector<Entry>& entries, std::string& failed) {
  for (const Entry& e : entries) {
    int err = 0;
    if (!e.old) {
      err = remove_if_same(folder, e.target, e.file);
    } else {
      Identity kept;
      Identity now;
      if (!identity_of(folder, e.kept(), kept) || !(kept == e.file)) continue;  // back already
      if (identity_of(folder, e.target, now) && now == kept) {
        err = remove_if_same(folder, e.kept(), kept);  // the run never replaced it
      } else {
        name_changes();
        if (::renameat(folder, e.kept().c_str(), folder, e.target.c_str()) != 0) err = errno;
      }
    }
    if (err != 0) {
      failed = e.target;
      return err;
    }
  }
  return 0;
}

// Removes the second names of the old files once the new ones are in place.
void drop_kept(int folder, const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (e.old) (void)remove_if_same(folder, e.kept(), e.file);
}

// Syncs the folder held (an O_PATH descriptor) now: 0 or an error number.
int sync_folder_now(int folder) {
  OwnedFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return 0;  // a folder that may not be read cannot be synced by this user
  const std::vector<int> errs = sync_together({dir.get()}, true);
  return errs.empty() ? 0 : errs.front();
}

std::string fresh_mark() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string mark = std::to_string(::getpid()) + "-";
  for (int i = 0; i < 6; ++i) mark.push_back(kLetters[letter(pick)]);
  return mark;
}

// Writes the journal `name` in `folder` whole or not at all: an unnamed
// file given its name when written and synced. The descriptor (to mark it
// done), or -1 with `err` set.
int write_journal(int folder, const std::string& name, const std::string& text, int& err) {
  std::string temp;
  OwnedFd fd;
  if ((err = make_temporary(folder, name, temp, fd)) != 0) return -1;
  if ((err = write_whole(fd.get(), text, name).number) != 0) {
    if (!temp.empty()) (void)remove_held(folder, temp, fd.get());
    return -1;
  }
  if (::fsync(fd.get()) != 0) {
    err = errno;
    if (!temp.empty()) (void)remove_held(folder, temp, fd.get());
    return -1;
  }
  name_changes();
  if (temp.empty()) {
    err = link_temporary_as(fd.get(), folder, name);
  } else {
    err = ::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (err != 0) (void)remove_held(folder, temp, fd.get());
    forget_temporary(temp);
  }
  if (err != 0) return -1;
  return fd.release();
}

// The path of `name` in the folder of `journal`, for messages.
std::string beside(const std::string& journal, const std::string& name) {
  return journal.substr(0, journal.rfind('/') + 1) + name;
}

}  // namespace

void set_name_change_hook(NameChangeHook hook) { g_hook.store(hook); }

bool journal_there(const std::string& journal) {
  struct stat st{};
  return ::fstatat(AT_FDCWD, journal.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

FileResult replace_together(const std::string& journal, FileGroup& group) {
  HeldName held;
  if (const int err = look_up(journal, kCreate, held); err != 0) return failure("cannot write", journal, err);
  const int folder = held.folder.get();
  struct stat here{};
  if (::fstat(folder, &here) != 0) return failure("cannot write", journal, errno);

  // What goes, and where nothing stood, before anything is changed.
  std::vector<Entry> entries;
  const std::string mark = fresh_mark();
  const auto note = [&](const std::string& target, const Identity* placed) -> int {
    Identity old;
    int err = 0;
    if (identity_of(folder, target, old, &err)) {
      entries.push_back({true, old, mark, target});
      if (entries.back().kept().size() > NAME_MAX) return ENAMETOOLONG;
    } else if (err != ENOENT) {
      return err;
    }
    if (placed != nullptr && err == ENOENT) entries.push_back({false, *placed, "-", target});
    return 0;
  };
  std::vector<Replacement*> files;
  std::vector<std::string> names;
  for (const FileGroup::Placed& p : group.placed) {
    if (p.file->direct()) continue;  // a pipe or device written through: nothing to put in place
    struct stat in{};
    if (::fstat(p.file->folder(), &in) != 0 || in.st_dev != here.st_dev || in.st_ino != here.st_ino)
      return failure("cannot put in place with the others", beside(journal, p.name), EXDEV);
    files.push_back(p.file);
    names.push_back(p.name);
  }
  // Made ready all at once: a failure here leaves everything as it was.
  const std::vector<FileResult> ready = Replacement::ready(files);
  for (std::size_t i = 0; i < ready.size(); ++i)
    if (!ready[i]) return FileResult{false, failure("cannot write", beside(journal, names[i]), ready[i].number).error, ready[i].number};
  for (std::size_t i = 0; i < files.size(); ++i) {
    Identity placed;
    int err = 0;
    if (!identity_of(folder, files[i]->temporary_name(), placed, &err)) return failure("cannot put in place", beside(journal, names[i]), err);
    if (const int noted = note(names[i], &placed); noted != 0) return failure("cannot keep", beside(journal, names[i]), noted);
  }
  for (const std::string& name : group.removed)
    if (const int err = note(name, nullptr); err != 0) return failure("cannot keep", beside(journal, name), err);

  int err = 0;
  OwnedFd written(write_journal(folder, held.name, journal_text(kPlacing, entries), err));
  if (!written.valid()) return failure("cannot write", journal, err);
  // Settles what was made so far, when anything fails from here on.
  const auto undo = [&](const std::string& what, const std::string& name, int why) {
    std::string failed;
    FileResult result = failure(what, beside(journal, name), why);
    if (const int back = put_back(folder, entries, failed); back != 0) {
      result.error += "; the old files stay in place under the journal " + journal + " (" +
                      failure("cannot put back", beside(journal, failed), back).error + ")";
      return result;
    }
    (void)sync_folder_now(folder);
    name_changes();
    (void)remove_held(folder, held.name, written.get());
    return result;
  };

  // A file to be removed that cannot be kept stays, named by no index: it
  // is passed over as one that cannot be removed would be.
  const auto only_removed = [&](const std::string& name) {
    return std::find(group.removed.begin(), group.removed.end(), name) != group.removed.end();
  };
  std::vector<bool> goes(entries.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (!e.old) continue;
    name_changes();
    Identity kept;
    const bool linked = ::linkat(folder, e.target.c_str(), folder, e.kept().c_str(), 0) == 0;
    const int why = linked ? ESTALE : errno;
    if (linked && identity_of(folder, e.kept(), kept) && kept == e.file) {
      goes[i] = only_removed(e.target);
      continue;
    }
    if (!only_removed(e.target)) return undo("cannot keep", e.target, why);
    if (linked) (void)remove_if_same(folder, e.kept(), kept);
  }
  // The journal and the second names on the disk before any rename; a
  // folder that cannot be synced fails its sync after the renames as well,
  // which says so as every run's folder syncs do.
  (void)sync_folder_now(folder);

  FolderSyncs together;
  for (std::size_t i = 0; i < files.size(); ++i) {
    name_changes();
    if (const FileResult placed = files[i]->place(); !placed) return undo("cannot put in place", names[i], placed.number);
  }
  // A stale file that cannot be removed stays, named by no index.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (goes[i]) (void)remove_if_same(folder, entries[i].target, entries[i].file);
  if (const FileResult synced = together.sync(); !synced) return undo("cannot sync the folder of", held.name, synced.number);

  // From here on the new files stay: the journal says so before the old
  // files' second names go.
  name_changes();
  if (::pwrite(written.get(), &kDone, 1, 0) != 1 || ::fsync(written.get()) != 0)
    return undo("cannot write", held.name, errno);
  drop_kept(folder, entries);
  name_changes();
  (void)remove_held(folder, held.name, written.get());
  (void)sync_folder_now(folder);
  return {true, {}, 0};
}

FileResult settle_journal(const std::string& journal, bool locked, Settled* what) {
  if (what != nullptr) *what = Settled::Nothing;
  HeldName held;
  if (const int err = look_up(journal, kCreate, held); err != 0) return failure("cannot read", journal, err);
  const int folder = held.folder.get();
  OwnedFd fd(::openat(folder, held.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT) return {true, {}, 0};
    return failure("cannot read", journal, errno == ELOOP ? kLinkInPlace : errno);
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return failure("cannot read", journal, errno);
  if (!S_ISREG(st.st_mode)) return failure("cannot read", journal, kind_refusal(st.st_mode));
  const uid_t me = ::geteuid();
  if (st.st_uid != me && me != 0) {
    FileResult refused = failure("will not act on", journal, kOthersObject);
    refused.error += "; it is left as it is: " + owner_name(st.st_uid) +
                     "'s next run that writes or reads these files puts them back";
    return refused;
  }
  if (st.st_nlink != 1) return failure("will not act on", journal, kFileWithOtherNames);

  std::string text;
  if (const int err = read_whole(fd.get(), kJournalLimit, text); err != 0) return failure("cannot read", journal, err);
  char state = 0;
  long pid = 0;
  std::vector<Entry> entries;
  if (!parse_journal(text, state, pid, entries)) {
    FileResult bad = failure("cannot read", journal, 0);  // its number is EIO
    bad.error += ": it is no journal of this system; remove it";
    return bad;
  }
  if (!locked && pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) {
    if (what != nullptr) *what = Settled::RunGoesOn;
    return {true, {}, 0};
  }
  // Root acts for the journal's owner on that owner's files only.
  for (const Entry& e : entries) {
    if (e.file.owner != st.st_uid) return failure("will not act on", journal, kOthersObject);
  }
  if (state == kPlacing) {
    std::string failed;
    if (const int err = put_back(folder, entries, failed); err != 0) return failure("cannot put back", beside(journal, failed), err);
    if (const int synced = sync_folder_now(folder); synced != 0) return failure("cannot sync the folder of", journal, synced);
  } else {
    drop_kept(folder, entries);
  }
  name_changes();
  if (const int err = remove_held(folder, held.name, fd.get()); err != 0 && err != ENOENT)
    return failure("cannot remove", journal, err);
  (void)sync_folder_now(folder);
  // The temporaries of the files the run had made ready go too.
  remove_leftover_temporaries(folder);
  if (what != nullptr) *what = state == kPlacing ? Settled::PutBack : Settled::Finished;
  return {true, {}, 0};
}

}  // namespace platform
