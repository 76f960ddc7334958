// The one look-up and its handle: a program that locks a file and then
// reads, replaces or removes it does so on one handle, and its own lock is
// never taken for another run's, whatever the file's mode; a lock another
// process holds on a private file still keeps every write by name off it.
// And what a replacement keeps of the file it replaces.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/tests/bound_socket.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

namespace {

using testing_support::bound_socket;
using testing_support::LockHoldingProcess;
using testing_support::TempDir;

struct stat stat_of(const std::string& path) {
  struct stat st{};
  (void)::lstat(path.c_str(), &st);
  return st;
}

// A file of the test's own with the mode it needs, whatever the umask.
std::string file_with_mode(const TempDir& dir, const std::string& name, const std::string& bytes, mode_t mode) {
  dir.write(name, bytes);
  ::chmod(dir.file(name).c_str(), mode);
  return dir.file(name);
}

// `bytes` added at the end of `path`, as the CAD session adds to its log:
// looked up once, then appended to through the handle.
platform::FileResult append_through_handle(const std::string& path, std::string_view bytes) {
  platform::FileHandle file;
  if (const platform::FileResult found =
          platform::look_up(path, platform::kFollowLast | platform::kMayBeStream | platform::kCreate, file);
      !found)
    return found;
  return file.append(bytes);
}

}  // namespace

// The custom vehicle file and a set's lock file: locked, then written or
// removed on the same handle. A private file (as every file is under a
// umask of 077) is no run's work file for the lock this process holds.
TEST(FileHandle, AFileLockedOnItsHandleIsReadWrittenAndRemovedThroughIt) {
  struct Operation {
    const char* name;
    std::function<platform::FileResult(platform::FileHandle&)> run;
    const char* after;  // the bytes under the name afterwards; null: no file
  };
  const Operation operations[] = {
      {"replaced whole", [](platform::FileHandle& f) { return f.replace("new"); }, "new"},
      {"written in place", [](platform::FileHandle& f) { return f.write_in_place("new"); }, "new"},
      {"appended to", [](platform::FileHandle& f) { return f.append("+"); }, "old+"},
      {"removed", [](platform::FileHandle& f) { return f.remove(); }, nullptr},
      {"replaced by name", [](platform::FileHandle& f) { return platform::write_file_safely(f.path(), "new"); },
       "new"},
  };
  for (const mode_t mode : {0600u, 0644u}) {
    for (const Operation& op : operations) {
      SCOPED_TRACE(std::string(op.name) + (mode == 0600 ? ", private file" : ", file others may read"));
      TempDir dir;
      const std::string path = file_with_mode(dir, "VEHICLES.CUS", "old", mode);
      platform::FileHandle file;
      ASSERT_TRUE(platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file));
      ASSERT_TRUE(file.lock(platform::LockMode::Exclusive, std::chrono::milliseconds(0)));
      ASSERT_TRUE(file.locked());
      const platform::FileText read = file.read();
      ASSERT_TRUE(read) << read.error;
      EXPECT_EQ(read.bytes, "old");
      const platform::FileResult done = op.run(file);
      EXPECT_TRUE(done) << done.error;
      if (op.after == nullptr) {
        EXPECT_FALSE(dir.exists("VEHICLES.CUS"));
      } else {
        EXPECT_EQ(dir.read("VEHICLES.CUS"), op.after);
        EXPECT_EQ(stat_of(path).st_mode & 07777, mode) << "the file keeps its mode";
      }
    }
  }
}

// A lock that another process holds counts as a run's only on a private
// file: no write or removal by name goes over that one, while a lock on a
// file others may read refuses nothing.
TEST(FileHandle, AnotherProcesssLockKeepsWritesOffAPrivateFileOnly) {
  struct Operation {
    const char* name;
    std::function<platform::FileResult(const std::string&)> run;
  };
  const Operation operations[] = {
      {"replaced", [](const std::string& p) { return platform::write_file_safely(p, "new"); }},
      {"removed", [](const std::string& p) { return platform::remove_file(p); }},
      {"appended to", [](const std::string& p) { return append_through_handle(p, "+"); }},
  };
  for (const mode_t mode : {0600u, 0644u}) {
    for (const Operation& op : operations) {
      SCOPED_TRACE(std::string(op.name) + (mode == 0600 ? ", private file" : ", file others may read"));
      TempDir dir;
      const std::string path = file_with_mode(dir, "KURVO.WRK", "live", mode);
      LockHoldingProcess other(path);
      ASSERT_TRUE(other.held());
      const platform::FileResult done = op.run(path);
      if (mode == 0600) {
        EXPECT_FALSE(done);
        EXPECT_EQ(done.number, platform::kHeldFile);
        EXPECT_EQ(dir.read("KURVO.WRK"), "live");
      } else {
        EXPECT_TRUE(done) << done.error;
      }
    }
  }
}

// The look-up is the one place a name is resolved: what it refuses, the
// handle's operations never reach.
TEST(FileHandle, TheLookUpRefusesWhatTheFlagsDoNotAllow) {
  TempDir dir;
  dir.write("file", "bytes");
  std::filesystem::create_directory(dir.file("folder"));
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    unsigned flags;
    int number;  // 0: found
  } cases[] = {
      {"file", platform::kFollowLast | platform::kRegularFile, 0},
      {"missing", platform::kFollowLast | platform::kRegularFile, ENOENT},
      {"missing", platform::kFollowLast | platform::kRegularFile | platform::kCreate, 0},
      {"pipe", platform::kFollowLast | platform::kRegularFile, platform::kPipeNotRead},
      {"pipe", platform::kFollowLast, 0},
      {"folder/", platform::kFollowLast | platform::kRegularFile, EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FileHandle file;
    const platform::FileResult found = platform::look_up(dir.file(c.name), c.flags, file);
    EXPECT_EQ(found.number, c.number) << found.error;
    EXPECT_EQ(static_cast<bool>(found), c.number == 0);
  }
}

// A replaced file keeps its group; where it cannot (a folder whose
// set-group-ID bit gives new files its group, and a group this user is not
// in), the group's bits are cleared, so that no group reads what it could
// not read before. Root keeps any group.
TEST(FileHandle, AReplacementKeepsTheGroupOfTheFileItReplacesOrClearsItsBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "gives files to nobody and groups; runs as root";
  const passwd* nobody = ::getpwnam("nobody");
  const group* daemon = ::getgrnam("daemon");
  if (nobody == nullptr || daemon == nullptr) GTEST_SKIP() << "no user nobody or group daemon";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  // The team's folder: nobody's, its set-group-ID bit giving new files the group daemon.
  const std::string team = dir.file("team");
  std::filesystem::create_directory(team);
  ASSERT_EQ(::chown(team.c_str(), nobody->pw_uid, daemon->gr_gid), 0);
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  const std::string roots = team + "/root.lst";
  const std::string nobodys = team + "/nobody.lst";
  for (const std::string& path : {roots, nobodys}) {
    { std::ofstream(path) << "old"; }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  }
  // Root's file of group root, and nobody's of group root, which nobody is not in.
  ASSERT_EQ(::chown(roots.c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(nobodys.c_str(), nobody->pw_uid, 0), 0);

  ASSERT_TRUE(platform::write_file_safely(roots, "new"));
  EXPECT_EQ(stat_of(roots).st_gid, 0u) << "root keeps the group";
  EXPECT_EQ(stat_of(roots).st_mode & 07777, 0640u);

  std::filesystem::create_directory(dir.file("own"));
  const int status = testing_support::run_unprivileged(dir.file("own"), [&] {
    return platform::write_file_safely(nobodys, "new") ? 0 : 1;
  });
  ASSERT_EQ(status, 0);
  const struct stat replaced = stat_of(nobodys);
  EXPECT_EQ(TempDir::read_file(nobodys), "new");
  EXPECT_EQ(replaced.st_gid, daemon->gr_gid) << "the folder gave its group";
  EXPECT_EQ(replaced.st_mode & 07777, 0600u) << "the folder's group reads nothing it could not read before";
}

// Small ends of the module, each with the reason said as it is.
TEST(FileHandle, AFailedOpenSaysItsReasonAndAPlantedSocketIsNamed) {
  TempDir dir;
  // write_file_safely says why the temporary could not be made.
  const platform::FileResult missing = platform::write_file_safely(dir.file("no/such/folder/out.lst"), "x");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.number, ENOENT) << missing.error;

  // A socket where an output goes.
  const std::string socket_path = dir.file("out.sock");
  const int sock = bound_socket(socket_path);
  ASSERT_GE(sock, 0);
  for (const auto& write : std::vector<std::function<platform::FileResult()>>{
           [&] { return platform::write_file_safely(socket_path, "x"); },
           [&] { return append_through_handle(socket_path, "x"); }}) {
    const platform::FileResult refused = write();
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("Is a socket"), std::string::npos) << refused.error;
  }
  ::close(sock);
}

// The module's own refusals are errors of a category of their own, whose
// texts say what stood there; the system's numbers stay the system's.
TEST(FileHandle, TheModulesRefusalsAreACategoryOfTheirOwn) {
  const struct {
    int number;
    bool refusal;
    const char* text;
  } cases[] = {
      {platform::kPipeNotRead, true, "Is a pipe (FIFO): it is not read"},
      {platform::kSocketNotWritten, true, "Is a socket: nothing is written to it"},
      {platform::kNoReader, true, "No program reads this pipe"},
      {ENOENT, false, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const platform::FileResult result{false, "cannot write x", c.number};
    EXPECT_EQ(&result.code().category() == &platform::refusal_category(), c.refusal);
    EXPECT_EQ(result.code().message(), c.text);
    EXPECT_EQ(platform::error_reason(c.number, ": "), std::string(": ") + c.text);
  }
}

// A refusal of the module's own is said in its result, never left in errno,
// where the system's text for it is "Unknown error 65536": a caller that
// tells errno after a failed open tells the system's last failure or none.
TEST(FileHandle, ARefusalNeverReachesErrno) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("link.wrk").c_str()), 0);
  dir.write("twice.wrk", "");
  ASSERT_EQ(::link(dir.file("twice.wrk").c_str(), dir.file("other name").c_str()), 0);
  const std::string socket_path = dir.file("out.sock");
  const int sock = bound_socket(socket_path);
  ASSERT_GE(sock, 0);
  platform::RecordFile work;
  ASSERT_TRUE(work.open_held(dir.file("KURVO.WRK"), platform::Form::Binary));

  // Each refused: what it says.
  const auto records = [](const std::string& path, platform::Intent intent) {
    platform::RecordFile file;
    const platform::FileResult opened = file.open(path, platform::Form::Text, intent);
    return opened ? std::string("opened") : platform::error_reason(opened.number, "");
  };
  const struct {
    const char* what;
    std::function<std::string()> refused;
  } cases[] = {
      {"a pipe read whole", [&] { return platform::read_file(dir.file("pipe")).error; }},
      {"a pipe read as records", [&] { return records(dir.file("pipe"), platform::Intent::Read); }},
      {"a link where a work file goes", [&] { return records(dir.file("link.wrk"), platform::Intent::Work); }},
      {"a work file with another name", [&] { return records(dir.file("twice.wrk"), platform::Intent::Work); }},
      {"records written to a socket", [&] { return records(socket_path, platform::Intent::Write); }},
      {"a socket replaced", [&] { return platform::write_file_safely(socket_path, "x").error; }},
      {"a run's work file replaced", [&] { return platform::write_file_safely(dir.file("KURVO.WRK"), "x").error; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errno = 0;
    const std::string said = c.refused();
    const std::string told = std::strerror(errno);
    EXPECT_NE(said, "opened");
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(said.find("Unknown error"), std::string::npos) << said;
    EXPECT_EQ(told.find("Unknown error"), std::string::npos) << told;
  }
  ::close(sock);
}

// Two links of nobody's refused one after the other, on one thread: each
// result names its own link, however late its text is made.
TEST(FileHandle, EachRefusedLinkIsNamedByItsOwnResult) {
  if (::geteuid() != 0) GTEST_SKIP() << "plants links of nobody's; runs as root";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  TempDir dir;
  dir.write("victim", "root's");
  std::vector<platform::FileResult> refused;
  for (const std::string name : {"first", "second"}) {
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file(name).c_str()), 0);
    ASSERT_EQ(::lchown(dir.file(name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    platform::FileHandle file;
    refused.push_back(platform::look_up(dir.file(name), platform::kFollowLast, file));
  }
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const std::string link = dir.file(i == 0 ? "first" : "second") + " (nobody's)";
    ASSERT_FALSE(refused[i]);
    EXPECT_EQ(platform::error_reason(refused[i].number, ""),
              "Is another user's link that leads out of that user's own files: " + link + " is not followed");
    EXPECT_EQ(&refused[i].code().category(), &platform::refusal_category());
  }
}

// A link found where none is followed (a name looked up as it stands) is
// told as whose it is: this user's own as a link not followed here, another
// user's by its name and owner.
TEST(FileHandle, ALinkWhereNoneIsFollowedIsToldAsWhoseItIs) {
  TempDir dir;
  dir.write("target", "bytes");
  for (const char* name : {"own", "theirs"}) ASSERT_EQ(::symlink("target", dir.file(name).c_str()), 0);
  const bool given = testing_support::give_to_nobody(dir.file("theirs"));
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"own", "Is a symbolic link, which is not followed here"},
      {"theirs", "Is another user's link that leads out of that user's own files: " + dir.file("theirs") +
                     " (nobody's) is not followed"},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) == "theirs" && !given) continue;  // only root gives a link away
    SCOPED_TRACE(c.name);
    platform::FileHandle file;
    ASSERT_TRUE(platform::look_up(dir.file(c.name), platform::kAsItStands, file));
    const platform::FileText text = file.read();
    EXPECT_FALSE(text.ok);
    EXPECT_EQ(platform::error_reason(text.number, ""), c.reason);
  }
}

// A program copied with its installed mode never takes a set-user-ID or
// set-group-ID bit along.
TEST(FileHandle, ACopyOfTheSourcesModeDropsTheSetIdBits) {
  TempDir dir;
  const std::string from = file_with_mode(dir, "prog", "#!/bin/sh\n", 0755);
  ASSERT_EQ(::chmod(from.c_str(), 06755), 0);
  platform::FileHandle source;
  platform::FileHandle copy;
  ASSERT_TRUE(platform::look_up(from, platform::kFollowLast | platform::kRegularFile, source));
  ASSERT_TRUE(platform::look_up(dir.file("copy"), platform::kFollowLast | platform::kCreate, copy));
  ASSERT_TRUE(copy.replace(source, platform::WriteAccess::FollowUmask, platform::CopyMode::OfSource));
  EXPECT_EQ(stat_of(dir.file("copy")).st_mode & 07777, 0755u);
}

// However few descriptors are left, a replacement that cannot begin leaves
// no temporary under any name.
TEST(FileHandle, AReplacementThatCannotBeginLeavesNoTemporary) {
  TempDir dir;
  const std::string out = dir.file("out.lst");
  // Named temporaries, as on a file system without unnamed ones.
  platform::allow_unnamed_temporaries(false);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  for (int spare = 0; spare <= 6; ++spare) {
    SCOPED_TRACE(std::to_string(spare) + " descriptors spare");
    // Every descriptor but `spare` taken.
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0 && taken.size() < 4096;) taken.push_back(fd);
    rlimit tight = old;
    tight.rlim_cur = taken.empty() ? 3 : static_cast<rlim_t>(taken.back() + 1);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    for (int i = 0; i < spare && !taken.empty(); ++i) {
      ::close(taken.back());
      taken.pop_back();
    }
    {
      platform::Replacement replacement;
      (void)replacement.open(out);
    }
    ::setrlimit(RLIMIT_NOFILE, &old);
    for (const int fd : taken) ::close(fd);
    for (const auto& [name, bytes] : TempDir::files_in(dir.path()))
      EXPECT_EQ(name.find(".tmp-kurvo-"), std::string::npos) << name << " left";
  }
  platform::allow_unnamed_temporaries(true);
}

// A folder looked up once stays the folder walked: its listing, the names
// looked up in it and the folders made in it are those of the folder held,
// however its name is swapped afterwards, for another folder or for a link
// to one.
TEST(FileHandle, AFolderHeldIsListedWalkedAndMadeInWhateverItsNameComesToName) {
  const struct {
    const char* name;
    std::function<void(const TempDir&)> swap;  // puts something else under the name "held"
  } swaps[] = {
      {"another folder", [](const TempDir& d) { std::filesystem::create_directories(d.file("held/sub")); }},
      {"a link to another folder",
       [](const TempDir& d) {
         std::filesystem::create_directories(d.file("elsewhere/sub"));
         std::filesystem::create_directory_symlink(d.file("elsewhere"), d.file("held"));
       }},
  };
  for (const auto& swap : swaps) {
    SCOPED_TRACE(swap.name);
    TempDir dir;
    std::filesystem::create_directories(dir.file("held/sub"));
    dir.write("held/a", "held a");
    dir.write("held/sub/b", "held b");
    platform::FileHandle folder;
    ASSERT_TRUE(platform::look_up(dir.file("held/"), platform::kFollowLast, folder));
    std::filesystem::rename(dir.file("held"), dir.file("moved"));
    swap.swap(dir);
    dir.write("held/planted", "planted");

    std::vector<std::string> names;
    ASSERT_TRUE(folder.list(names));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "sub"}));
    platform::FileHandle file;
    ASSERT_TRUE(platform::look_up(folder, "sub/b", platform::kFollowLast | platform::kRegularFile, file));
    EXPECT_EQ(file.read().bytes, "held b");
    EXPECT_EQ(file.path(), dir.file("held/sub/b")) << "named as looked up";
    const platform::FileResult missing = platform::look_up(folder, "planted", platform::kFollowLast, file);
    EXPECT_EQ(missing.number, ENOENT);
    ASSERT_TRUE(platform::make_folders(folder, "new/deeper", 0700));
    EXPECT_TRUE(dir.exists("moved/new/deeper"));
    EXPECT_FALSE(dir.exists("held/new"));
    EXPECT_FALSE(dir.exists("elsewhere/new"));
    ASSERT_TRUE(platform::try_writing_in(folder));
  }
}

// A look-up from a held folder keeps the link rule: another user's link in
// it is refused, and what holds a file, not a folder, is no place to start.
TEST(FileHandle, ALookUpFromAHeldFolderKeepsTheLinkRule) {
  TempDir dir;
  dir.write("victim", "root's");
  dir.write("file", "");
  platform::FileHandle folder;
  ASSERT_TRUE(platform::look_up(dir.path(), platform::kFollowLast, folder));
  platform::FileHandle file;
  ASSERT_TRUE(platform::look_up(dir.file("file"), platform::kFollowLast, file));
  platform::FileHandle from_file;
  EXPECT_EQ(platform::look_up(file, "x", platform::kFollowLast, from_file).number, ENOTDIR);
  std::vector<std::string> names;
  EXPECT_EQ(file.list(names).number, ENOTDIR);
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
  if (!testing_support::give_to_nobody(dir.file("link"))) GTEST_SKIP() << "only root plants a link of nobody's";
  platform::FileHandle linked;
  const platform::FileResult refused = platform::look_up(folder, "link", platform::kFollowLast, linked);
  ASSERT_FALSE(refused);
  EXPECT_EQ(platform::error_reason(refused.number, ""),
            "Is another user's link that leads out of that user's own files: " + dir.file("link") +
                " (nobody's) is not followed");
}
