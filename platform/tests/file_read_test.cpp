// Reading a file that another user may have put in a shared folder: only a
// regular file is read, whatever else stands under the name is refused at
// once with what it is, and a file that steers a run is taken only from
// this user, root or the installer.

#include "platform/files/file_read.hpp"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/direct_output.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/record_file.hpp"
#include "platform/tests/bound_socket.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/time_left.hpp"

namespace {

using testing_support::bound_socket;
using testing_support::TempDir;

// Whatever stands under a name that is no regular file is refused at once,
// by read_file and by a record file opened for reading alike, with its kind.
TEST(FileRead, OnlyARegularFileIsReadAndAnythingElseIsRefusedWithItsKind) {
  TempDir dir;
  dir.write("plain.txt", "line 1\nline 2\n");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0666), 0);
  std::filesystem::create_directory(dir.file("folder"));
  const int socket = bound_socket(dir.file("socket"));
  ASSERT_GE(socket, 0);
  const struct {
    std::string path;
    int number;
    std::string said;
  } cases[] = {
      {dir.file("pipe"), platform::kPipeNotRead, "Is a pipe (FIFO): it is not read"},
      {"/dev/null", platform::kDeviceNotRead, "Is a device: it is not read"},
      {dir.file("socket"), platform::kSocketNotRead, "Is a socket: it is not read"},
      {dir.file("folder"), EISDIR, "Is a directory"},
      {dir.file("missing"), ENOENT, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const platform::FileText text = platform::read_file(c.path);
    EXPECT_FALSE(text);
    EXPECT_EQ(text.number, c.number);
    EXPECT_EQ(text.error, c.path + ": " + c.said);
    for (const platform::Intent intent : {platform::Intent::Read, platform::Intent::ReadSteering}) {
      platform::RecordFile file;
      const platform::FileResult opened = file.open(c.path, platform::Form::Text, intent);
      EXPECT_EQ(opened.number, c.number);
      EXPECT_EQ(platform::error_reason(opened.number, ""), c.said);
    }
  }
  ::close(socket);

  const platform::FileText text = platform::read_file(dir.file("plain.txt"));
  ASSERT_TRUE(text) << text.error;
  EXPECT_EQ(text.bytes, "line 1\nline 2\n");
  platform::RecordFile file;
  ASSERT_TRUE(file.open(dir.file("plain.txt"), platform::Form::Text, platform::Intent::Read));
  std::string line;
  ASSERT_TRUE(file.read_line(line)) << "the descriptor reads blocking again";
  EXPECT_EQ(line, "line 1");
}

// A steering file of another user's is not read, and the message names the
// file, its owner and what to do; the same bytes of this user's are read,
// and a file a user names is read whoever's it is.
TEST(FileRead, AFileThatSteersARunIsReadOnlyFromThisUserRootOrTheInstaller) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  TempDir dir;
  dir.write("KURVO.INI", "q\n");
  dir.write("theirs.INI", "q\n");
  ASSERT_EQ(::chown(dir.file("theirs.INI").c_str(), nobody->pw_uid, nobody->pw_gid), 0);

  EXPECT_TRUE(platform::read_file(dir.file("KURVO.INI"), platform::Trust::Steering));
  const platform::FileText refused = platform::read_file(dir.file("theirs.INI"), platform::Trust::Steering);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.number, platform::kUntrustedFile);
  const std::string told = dir.file("theirs.INI") +
                           " is nobody's file, not yours, root's or the installer's: it is not read; copy it "
                           "into a folder of your own";
  EXPECT_EQ(refused.error, told);
  EXPECT_EQ(platform::not_read_message(dir.file("theirs.INI"), platform::kUntrustedFile), told);
  EXPECT_EQ(platform::read_file(dir.file("theirs.INI")).bytes, "q\n") << "a file the user names is read";

  platform::RecordFile file;
  EXPECT_EQ(file.open(dir.file("theirs.INI"), platform::Form::Text, platform::Intent::ReadSteering).number,
            platform::kUntrustedFile);
  EXPECT_TRUE(file.open(dir.file("theirs.INI"), platform::Form::Text, platform::Intent::Read));
}


// The job a user names is the user's choice: a pipe or socket of the user's
// own is read as the stream it is (a pipe once a program writes it), a
// descriptor the caller handed over as well; another user's pipe is refused,
// and so is a descriptor the program opened itself, which names nothing. A
// file the system finds on its own is never read from a pipe (the first
// test).
TEST(FileRead, TheJobTheUserNamesIsReadAsTheStreamItIs) {
  TempDir dir;
  const passwd* nobody = ::getpwnam("nobody");
  const bool as_root = ::geteuid() == 0 && nobody != nullptr;
  ASSERT_EQ(::mkfifo(dir.file("own.job").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.file("theirs.job").c_str(), 0666), 0);
  if (as_root) {
      ASSERT_EQ(::chown(dir.file("theirs.job").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
  const int server = bound_socket(dir.file("own.sock"));
  ASSERT_GE(server, 0);
  ASSERT_EQ(::listen(server, 1), 0);
  int opened_here[2];
  ASSERT_EQ(::pipe(opened_here), 0);
  const std::string job = "$JOB Through a stream\n$END\n";
  const struct {
    std::string what;
    std::string path;
    std::function<void()> writer;  // what feeds the stream, on a thread of its own
    platform::Intent intent;
    int number;  // 0: read, and the job's bytes got
  } cases[] = {
      {"the user's own pipe, written a moment later", dir.file("own.job"),
       [&] { dir.write("own.job", job); }, platform::Intent::ReadChosen, 0},
      {"the user's own socket", dir.file("own.sock"),
       [&] {
         const int client = ::accept(server, nullptr, nullptr);
         (void)!::write(client, job.data(), job.size());
         ::close(client);
       },
       platform::Intent::ReadChosen, 0},
      {"the user's own pipe found as a file", dir.file("own.job"), nullptr, platform::Intent::Read,
       platform::kPipeNotRead},
      {"a descriptor the program opened itself", "/dev/fd/" + std::to_string(opened_here[0]), nullptr,
       platform::Intent::ReadChosen, EBADF},
      {"the same by /proc", "/proc/self/fd/" + std::to_string(opened_here[0]), nullptr, platform::Intent::ReadChosen,
       EBADF},
      {"a device", "/dev/null", nullptr, platform::Intent::ReadChosen, platform::kDeviceNotRead},
      {"another user's pipe", dir.file("theirs.job"), nullptr, platform::Intent::ReadChosen,
       as_root ? platform::kOthersStream : 0},
  };
  for (const auto& c : cases) {
    if (c.number == 0 && !c.writer) continue;  // another user's pipe, when no other user can be had
    SCOPED_TRACE(c.what);
    std::thread writer;
    if (c.writer) writer = std::thread(c.writer);
    platform::RecordFile file;
    const platform::FileResult status = file.open(c.path, platform::Form::Text, c.intent);
    std::string got;
    for (std::string line; status && file.read_line(line);) got += line + "\n";
    if (writer.joinable()) writer.join();
    EXPECT_EQ(status.number, c.number) << status.error;
    if (c.number == 0) {
      EXPECT_EQ(got, job);
    }
  }
  ::close(server);
  ::close(opened_here[0]);
  ::close(opened_here[1]);
  // This process's standard input was handed over by its caller.
  platform::RecordFile input;
  EXPECT_TRUE(input.open("/dev/stdin", platform::Form::Text, platform::Intent::ReadChosen));
}

// A file that steers a run is read only when it, and every folder on its
// way from /, is in hands the run can trust: this user's, root's or the
// installer's, and writable by no one else (a sticky folder excepted, where
// only a file's owner may rename or remove it). Otherwise the message names
// the file and what is wrong. Cases that give a file or folder to another
// user or group need root.
TEST(FileRead, AFileThatSteersARunIsReadOnlyWhereNoOneElseCanWriteItOrItsFolders) {
  const passwd* nobody = ::getpwnam("nobody");
  const group* daemon_group = ::getgrnam("daemon");
  const bool as_root = ::geteuid() == 0 && nobody != nullptr && daemon_group != nullptr;
  const uid_t other_user = as_root ? nobody->pw_uid : 0;
  const gid_t other_group = as_root ? daemon_group->gr_gid : 0;
  const struct {
    std::string what;
    mode_t folder_mode;
    bool folder_others;  // the folder is nobody's
    bool folder_group;   // the folder's group is daemon
    mode_t file_mode;
    bool file_group;     // the file's group is daemon
    bool under_open;     // the folder lies in a folder of mode 0777 of this user's
    bool root_only;
    std::string said;    // empty: read; else what follows the file's name
  } cases[] = {
      {"this user's file in this user's folder", 0755, false, false, 0644, false, false, false, ""},
      {"a folder that only its owner may write, in a sticky one", 01777, false, false, 0600, false, false, false, ""},
      {"a file others may write", 0755, false, false, 0646, false, false, false,
       "may be written by others than its owner (mode 646)"},
      {"a file its group may write", 0755, false, false, 0664, true, false, true,
       "may be written by others than its owner (mode 664)"},
      {"a folder others may write", 0777, false, false, 0644, false, false, false,
       "lies in @, a folder of yours that others may write (mode 777)"},
      {"a folder on the way that others may write", 0755, false, false, 0644, false, true, false,
       "lies in @, a folder of yours that others may write (mode 777)"},
      {"a team folder its group may write", 02775, false, true, 0644, false, false, true,
       "lies in @, a folder of yours that others may write (mode 2775)"},
      {"another user's folder", 0755, true, false, 0644, false, false, true,
       "lies in @, nobody's folder, not yours, root's or the installer's"},
      {"another user's sticky folder", 01777, true, false, 0644, false, false, true,
       "lies in @, nobody's folder, not yours, root's or the installer's"},
  };
  for (const auto& c : cases) {
    if (c.root_only && !as_root) continue;
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string folder = dir.file("settings");
    if (c.under_open) {
      std::filesystem::create_directory(dir.file("open"));
      ASSERT_EQ(::chmod(dir.file("open").c_str(), 0777), 0);
      folder = dir.file("open/settings");
    }
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/KURVO.INI";
    { std::ofstream(file) << "q\n"; }
    ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
    if (c.file_group) {
      ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), other_group), 0);
    }
    if (c.folder_others) {
      ASSERT_EQ(::chown(folder.c_str(), other_user, static_cast<gid_t>(-1)), 0);
    }
    if (c.folder_group) {
      ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), other_group), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);

    const platform::FileText text = platform::read_file(file, platform::Trust::Steering);
    if (c.said.empty()) {
      EXPECT_TRUE(text) << text.error;
      continue;
    }
    EXPECT_FALSE(text);
    EXPECT_EQ(text.number, platform::kUntrustedFile);
    const std::string refused_folder = c.under_open ? dir.file("open") : folder;
    const std::string said =
        file + " " + testing_support::with_folder(c.said, refused_folder) + ": it is not read; copy it into a folder of your own";
    EXPECT_EQ(text.error, said);
    platform::RecordFile records;
    EXPECT_EQ(records.open(file, platform::Form::Text, platform::Intent::ReadSteering).number,
              platform::kUntrustedFile);
    EXPECT_TRUE(platform::read_file(file)) << "a file the user names is read as named";
  }
}

// A root's link in a folder of this user's, to a file of this user's that
// lies in another user's folder: the file's own folder decides.
TEST(FileRead, ASteeringFileReachedThroughALinkIsJudgedWhereItLies) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can give a folder to another user";
  TempDir dir;
  std::filesystem::create_directory(dir.file("theirs"));
  dir.write("theirs/KPPARAM", "j.job\n");
  ASSERT_EQ(::chmod(dir.file("theirs/KPPARAM").c_str(), 0644), 0);
  ASSERT_EQ(::chown(dir.file("theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  std::filesystem::create_symlink(dir.file("theirs/KPPARAM"), dir.file("KPPARAM"));
  const platform::FileText text = platform::read_file(dir.file("KPPARAM"), platform::Trust::Steering);
  EXPECT_EQ(text.number, platform::kUntrustedFile);
  EXPECT_EQ(text.error, dir.file("KPPARAM") + " lies in " + dir.file("theirs") +
                            ", nobody's folder, not yours, root's or the installer's: it is not read; copy it into a "
                            "folder of your own");
}

// The steering file `file` is read (`said` empty), or refused with `said`
// ('@' standing for `folder`) after its name, by read_file and by a record
// file alike.
void expect_steering_read(const std::string& file, const std::string& said, const std::string& folder) {
  const platform::FileText text = platform::read_file(file, platform::Trust::Steering);
  platform::RecordFile records;
  const platform::FileResult opened = records.open(file, platform::Form::Text, platform::Intent::ReadSteering);
  if (said.empty()) {
    EXPECT_TRUE(text) << text.error;
    EXPECT_TRUE(opened);
    return;
  }
  EXPECT_EQ(text.number, platform::kUntrustedFile);
  EXPECT_EQ(text.error, file + " " + testing_support::with_folder(said, folder) +
                            ": it is not read; copy it into a folder of your own");
  EXPECT_EQ(opened.number, platform::kUntrustedFile);
}

// An access list (ACL) that lets another user or group write a file that
// steers a run, or a folder on its way, counts as others writing it,
// whatever the mode shows (its group bits are then the list's mask); a list
// that grants only the owner, or whose mask takes the write away, does not.
TEST(FileRead, AnAccessListThatLetsOthersWriteASteeringFileOrAFolderOnItsWayIsNotTrusted) {
  const std::string me = std::to_string(::geteuid());
  const struct {
    std::string what;
    std::string on;    // "file", "folder" (the file's) or "above" (the folder holding that)
    std::string list;  // the access list set, as setfacl writes it
    std::string said;  // empty: read; else what follows the file's name
  } cases[] = {
      {"a file whose list grants only its owner", "file", "u::rw-,u:" + me + ":rw-,g::r--,m::rw-,o::r--", ""},
      {"a file whose mask takes the write away", "file", "u::rw-,u:nobody:rw-,g::r--,m::r--,o::r--", ""},
      {"a file another user may write", "file", "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::r--",
       "may be written by others than its owner (its access list lets the user nobody write it)"},
      {"a file another group may write", "file", "u::rw-,g::r--,g:daemon:rw-,m::rw-,o::r--",
       "may be written by others than its owner (its access list lets the group daemon write it)"},
      {"a folder another user may write", "folder", "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::r-x",
       "lies in @open/settings, a folder of yours that others may write (its access list lets the user nobody write it)"},
      {"a folder on the way another user may write", "above", "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::r-x",
       "lies in @open, a folder of yours that others may write (its access list lets the user nobody write it)"},
      {"a folder on the way whose list grants only its owner", "above", "u::rwx,u:" + me + ":rwx,g::r-x,m::rwx,o::r-x",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directories(dir.file("open/settings"));
    const std::string file = dir.file("open/settings/KURVO.INI");
    { std::ofstream(file) << "q\n"; }
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.file("open").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.file("open/settings").c_str(), 0755), 0);
    const std::string target = c.on == "file" ? file : c.on == "folder" ? dir.file("open/settings") : dir.file("open");
    acl_t list = ::acl_from_text(c.list.c_str());
    ASSERT_NE(list, nullptr);
    const int set = ::acl_set_file(target.c_str(), ACL_TYPE_ACCESS, list);
    const int err = errno;
    ::acl_free(list);
    if (set != 0 && (err == ENOTSUP || err == EOPNOTSUPP)) GTEST_SKIP() << "the file system keeps no access lists";
    ASSERT_EQ(set, 0) << std::strerror(err);

    expect_steering_read(file, c.said, dir.path());
  }
}

// The folders judged are those of the path as it is written, from / on,
// and those of each link's target: a link in a folder others may write can
// be exchanged for another at any moment, wherever it leads. A sticky
// folder keeps a link of this user's where it is.
TEST(FileRead, EveryFolderOfTheWayAsWrittenAndOfEachLinksTargetIsJudged) {
  const struct {
    std::string what;
    mode_t shared_mode;  // the folder W that holds the link
    std::string link;    // the link W/lnk, to the folder safe/ (or to the text given)
    std::string path;    // the file read, from the test's folder
    std::string said;    // empty: read; else what follows the file's name
  } cases[] = {
      {"a link in a folder others may write", 0777, "@safe", "W/lnk/KURVO.INI",
       "lies in @W, a folder of yours that others may write (mode 777)"},
      {"a link in a sticky folder", 01777, "@safe", "W/lnk/KURVO.INI", ""},
      {"a link in a safe folder", 0755, "@safe", "W/lnk/KURVO.INI", ""},
      {"a link whose target passes a folder others may write", 0755, "@open/../safe", "W/lnk/KURVO.INI",
       "lies in @open, a folder of yours that others may write (mode 777)"},
      {"a way back out of a folder others may write", 0755, "@safe", "open/../safe/KURVO.INI",
       "lies in @open, a folder of yours that others may write (mode 777)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const char* folder : {"safe", "W", "open"}) std::filesystem::create_directory(dir.file(folder));
    dir.write("safe/KURVO.INI", "q\n");
    ASSERT_EQ(::chmod(dir.file("safe/KURVO.INI").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.file("safe").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.file("open").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir.file("W").c_str(), c.shared_mode), 0);
    std::string to = c.link;
    if (to.front() == '@') to = dir.path() + to.substr(1);
    std::filesystem::create_symlink(to, dir.file("W/lnk"));

    expect_steering_read(dir.file(c.path), c.said, dir.path());
  }
}

// A file or folder is judged once while it stays as it was: once its
// owner mends its mode or its access list, the same process reads the file
// (and a folder opened up again is refused again).
TEST(FileRead, AVerdictLastsOnlyWhileTheFolderStaysAsItWas) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("settings"));
  dir.write("settings/KURVO.INI", "q\n");
  const std::string folder = dir.file("settings");
  const std::string file = folder + "/KURVO.INI";
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  for (const mode_t mode : {0777u, 0755u, 0757u, 0755u}) {
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    const platform::FileText text = platform::read_file(file, platform::Trust::Steering);
    EXPECT_EQ(static_cast<bool>(text), mode == 0755) << std::oct << mode << ": " << text.error;
  }
  acl_t list = ::acl_from_text("u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::r-x");
  ASSERT_NE(list, nullptr);
  const int set = ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, list);
  ::acl_free(list);
  if (set != 0) GTEST_SKIP() << "the file system keeps no access lists";
  EXPECT_FALSE(platform::read_file(file, platform::Trust::Steering)) << "an access list added";
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // the mask takes the write away
  EXPECT_TRUE(platform::read_file(file, platform::Trust::Steering)) << "the list's mask mended";
}

}  // namespace

// A job named as a pipe that no program writes yet is waited for as long as
// it takes: the screen is told which pipe waits for a program to write into
// it, and then that the wait is over. The program writes only once it has
// seen the wait said.
TEST(FileRead, AJobPipeThatNoProgramWritesYetSaysThatItWaits) {
  TempDir dir;
  const std::string pipe = dir.file("own.job");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string job = "$JOB Through a pipe\n$END\n";
  std::mutex screen_mutex;
  std::condition_variable shown;
  std::vector<std::string> said;
  platform::show_reader_wait_on([&](const std::string& line) {
    const std::lock_guard<std::mutex> hold(screen_mutex);
    said.push_back(line);
    shown.notify_all();
  });
  std::thread writer([&] {
    {
      // (The limit only guards a hang: the job is written then all the same.)
      std::unique_lock<std::mutex> hold(screen_mutex);
      shown.wait_for(hold, testing_support::TimeLeft(), [&] { return !said.empty(); });
    }
    dir.write("own.job", job);
  });
  const platform::FileText text = platform::read_file(pipe, platform::Trust::Chosen);
  writer.join();
  platform::show_reader_wait_on({});
  EXPECT_TRUE(text.ok) << text.error;
  EXPECT_EQ(text.bytes, job);
  EXPECT_EQ(said, (std::vector<std::string>{std::string(platform::kWaitingForWriter) + pipe, ""}));
}
