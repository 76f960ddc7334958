// Whether a file that steers a run, and each folder on its way, is in hands
// the run can trust (file_read.hpp): its owner, and who else the kernel
// lets write it, by its mode and by its POSIX access list (ACL). A file or
// folder is judged once a run: the verdict is kept by its device and inode,
// and taken again only while its owner, group, mode and change time are
// those it was judged with (a chmod, chown or setfacl changes the change
// time).

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/files/internal.hpp"

namespace platform {

namespace {

// The owner of the folder that holds the running program (who installed
// the system), looked at through a descriptor of that folder; nullopt when
// it cannot be told.
std::optional<uid_t> installer() {
  static const std::optional<uid_t> owner = []() -> std::optional<uid_t> {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::nullopt;
    std::string program(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    program.resize(slash == 0 ? 1 : slash);
    const int folder = ::open(program.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::nullopt;
    struct stat st{};
    const bool seen = ::fstat(folder, &st) == 0;
    ::close(folder);
    if (!seen) return std::nullopt;
    return st.st_uid;
  }();
  return owner;
}

bool trusted(uid_t owner) {
  return owner == ::geteuid() || owner == 0 || (installer() && owner == *installer());
}

std::string owner_words(uid_t owner) { return owner == ::geteuid() ? std::string("your") : owner_name(owner); }

// The user and group databases are read one at a time, and what they said
// of a group is kept for the run.
std::mutex g_lookups;

// True when the group `gid` is the owner's own: a group of the owner's
// name, the owner's primary group, with no other member (as a user's private
// group is), so that its write bit lets no one else write.
bool owners_own_group(gid_t gid, uid_t owner) {
  const std::lock_guard<std::mutex> hold(g_lookups);
  static std::map<std::pair<gid_t, uid_t>, bool> known;
  if (const auto seen = known.find({gid, owner}); seen != known.end()) return seen->second;
  const auto decided = [&](bool own) { return known[{gid, owner}] = own; };
  const passwd* user = ::getpwuid(owner);
  if (user == nullptr || user->pw_gid != gid) return decided(false);
  const std::string name = user->pw_name;
  const struct group* entry = ::getgrgid(gid);
  if (entry == nullptr || name != entry->gr_name) return decided(false);
  for (char** member = entry->gr_mem; *member != nullptr; ++member)
    if (name != *member) return decided(false);
  // Nor the primary group of another user.
  bool alone = true;
  ::setpwent();
  while (const passwd* other = ::getpwent())
    if (other->pw_gid == gid && other->pw_uid != owner) alone = false;
  ::endpwent();
  return decided(alone);
}

std::string group_words(gid_t gid) {
  const std::lock_guard<std::mutex> hold(g_lookups);
  const struct group* entry = ::getgrgid(gid);
  return entry != nullptr ? std::string(entry->gr_name) : std::to_string(gid);
}

std::string mode_words(mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(mode & 07777));
  return octal;
}

// What is wrong with a file or folder, itself alone.
struct Verdict {
  enum Kind { Trusted, Owner, Mode, AccessList, Unread } kind = Trusted;
  std::string who;  // AccessList: whom the list lets write; Unread: why it was not read
};

// The access list of the object open on `fd` (`path_only`: an O_PATH
// descriptor, whose list is read through /proc/self/fd), or null with errno
// set: ENODATA when it has none beyond its mode. The system keeps no list
// that says no more than the mode, so one look for its attribute tells.
acl_t access_list(int fd, bool path_only) {
  static const char* const kAttribute = "system.posix_acl_access";
  const std::string through = "/proc/self/fd/" + std::to_string(fd);
  OwnedFd reopened;  // without /proc, a folder opened again to be read
  int readable = path_only ? -1 : fd;
  ssize_t size = readable >= 0 ? ::fgetxattr(readable, kAttribute, nullptr, 0) : -1;
  if (size < 0 && readable >= 0 && errno == EBADF) readable = -1;  // an O_PATH descriptor after all
  if (readable < 0) {
    size = ::getxattr(through.c_str(), kAttribute, nullptr, 0);
    if (size < 0 && errno == ENOENT) {
      reopened.reset(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      readable = reopened.get();
      size = readable >= 0 ? ::fgetxattr(readable, kAttribute, nullptr, 0) : -1;
    }
  }
  if (size <= 0) {
    if (size == 0 || errno == ENOTSUP) errno = ENODATA;
    return nullptr;
  }
  return readable >= 0 ? ::acl_get_fd(readable) : ::acl_get_file(through.c_str(), ACL_TYPE_ACCESS);
}

bool grants_write(acl_entry_t entry) {
  acl_permset_t permissions = nullptr;
  return ::acl_get_permset(entry, &permissions) == 0 && ::acl_get_perm(permissions, ACL_WRITE) == 1;
}

// Whom other than its owner (and the owner's own group) the access list
// `list` of the object `st` describes lets write it: "" for no one.
std::string others_in(acl_t list, const struct stat& st) {
  // The mask bounds every entry but the owner's and others'.
  bool mask_writes = true;
  acl_entry_t entry = nullptr;
  for (int at = ACL_FIRST_ENTRY; ::acl_get_entry(list, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK) mask_writes = grants_write(entry);
  }
  for (int at = ACL_FIRST_ENTRY; ::acl_get_entry(list, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) != 0 || !grants_write(entry)) continue;
    if (tag == ACL_OTHER) return "everyone";
    if (!mask_writes) continue;
    if (tag == ACL_USER) {
      void* qualifier = ::acl_get_qualifier(entry);
      const uid_t user = qualifier != nullptr ? *static_cast<uid_t*>(qualifier) : static_cast<uid_t>(-1);
      ::acl_free(qualifier);
      if (user != st.st_uid) return "the user " + owner_name(user);
    } else if (tag == ACL_GROUP || tag == ACL_GROUP_OBJ) {
      gid_t group = st.st_gid;
      if (tag == ACL_GROUP) {
        void* qualifier = ::acl_get_qualifier(entry);
        group = qualifier != nullptr ? *static_cast<gid_t*>(qualifier) : static_cast<gid_t>(-1);
        ::acl_free(qualifier);
      }
      if (!owners_own_group(group, st.st_uid)) return "the group " + group_words(group);
    }
  }
  return {};
}

Verdict judge(int fd, const struct stat& st, bool path_only) {
  if (!trusted(st.st_uid)) return {Verdict::Owner, {}};
  if (acl_t list = access_list(fd, path_only); list != nullptr) {
    std::string who = others_in(list, st);
    ::acl_free(list);
    return who.empty() ? Verdict{} : Verdict{Verdict::AccessList, std::move(who)};
  }
  if (errno != ENODATA) return {Verdict::Unread, error_reason(errno, ": ")};
  if ((st.st_mode & S_IWOTH) != 0) return {Verdict::Mode, {}};
  if ((st.st_mode & S_IWGRP) != 0 && !owners_own_group(st.st_gid, st.st_uid)) return {Verdict::Mode, {}};
  return {};
}

// Verdicts of this run, by device and inode, with what they were judged on.
struct Judged {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  struct timespec changed;
  Verdict verdict;
};
std::mutex g_judged_lock;
std::map<std::pair<dev_t, ino_t>, Judged> g_judged;

Verdict judged(int fd, const struct stat& st, bool path_only) {
  const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
  {
    const std::lock_guard<std::mutex> hold(g_judged_lock);
    if (const auto seen = g_judged.find(key); seen != g_judged.end()) {
      const Judged& j = seen->second;
      if (j.uid == st.st_uid && j.gid == st.st_gid && j.mode == st.st_mode && j.changed.tv_sec == st.st_ctim.tv_sec &&
          j.changed.tv_nsec == st.st_ctim.tv_nsec)
        return j.verdict;
    }
  }
  Verdict verdict = judge(fd, st, path_only);
  if (verdict.kind == Verdict::Unread) return verdict;  // judged again next time
  const std::lock_guard<std::mutex> hold(g_judged_lock);
  g_judged[key] = Judged{st.st_uid, st.st_gid, st.st_mode, st.st_ctim, verdict};
  return verdict;
}

// The name the system has for the open folder `fd`, for the words of a message.
std::string folder_name(int fd) {
  char buffer[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(self.c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("a folder");
}

}  // namespace

std::string distrust_file(int fd, const struct stat& st) {
  const Verdict v = judged(fd, st, false);
  switch (v.kind) {
    case Verdict::Trusted: return {};
    case Verdict::Owner: return "is " + owner_words(st.st_uid) + "'s file, not yours, root's or the installer's";
    case Verdict::Mode: return "may be written by others than its owner (mode " + mode_words(st.st_mode) + ")";
    case Verdict::AccessList:
      return "may be written by others than its owner (its access list lets " + v.who + " write it)";
    case Verdict::Unread: return "has an access list that cannot be read" + v.who;
  }
  return {};
}

std::string distrust_folder(int fd, const struct stat& st, const std::string& spelled) {
  const Verdict v = judged(fd, st, true);
  // In a sticky folder only a file's owner may rename or remove it.
  if (v.kind == Verdict::Trusted || (v.kind != Verdict::Owner && (st.st_mode & S_ISVTX) != 0)) return {};
  const std::string name = spelled.empty() ? folder_name(fd) : spelled;
  if (v.kind == Verdict::Owner)
    return "lies in " + name + ", " + owner_name(st.st_uid) + "'s folder, not yours, root's or the installer's";
  const std::string whose = st.st_uid == ::geteuid() ? std::string("yours") : owner_name(st.st_uid) + "'s";
  if (v.kind == Verdict::Unread)
    return "lies in " + name + ", a folder of " + whose + " whose access list cannot be read" + v.who;
  return "lies in " + name + ", a folder of " + whose + " that others may write (" +
         (v.kind == Verdict::Mode ? "mode " + mode_words(st.st_mode) : "its access list lets " + v.who + " write it") +
         ")";
}

std::string distrust_above(int fd) {
  OwnedFd here(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
  if (!here.valid()) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
  struct stat at{};
  if (::fstat(here.get(), &at) != 0) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
  for (;;) {
    if (std::string words = distrust_folder(here.get(), at, {}); !words.empty()) return words;
    OwnedFd up(::openat(here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat above{};
    if (!up.valid() || ::fstat(up.get(), &above) != 0)
      return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
    if (above.st_dev == at.st_dev && above.st_ino == at.st_ino) return {};  // the top, /
    here = std::move(up);
    at = above;
  }
}

}  // namespace platform
