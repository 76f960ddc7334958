// Reading a file that another user may have put in a shared folder: only a
// regular file is read, whatever else stands under the name is refused at
// once with what it is, and a file that steers a run is taken only from
// this user, root or the installer.

#include "platform/files/file_read.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/record_file.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

using testing_support::TempDir;

// A socket bound to `path` (kept open while the test runs).
int bound_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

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
      EXPECT_EQ(file.open(c.path, platform::Form::Text, intent), platform::IoStatus::Error);
      EXPECT_EQ(file.last_error(), c.number);
      EXPECT_EQ(platform::error_reason(file.last_error(), ""), c.said);
    }
  }
  ::close(socket);

  const platform::FileText text = platform::read_file(dir.file("plain.txt"));
  ASSERT_TRUE(text) << text.error;
  EXPECT_EQ(text.bytes, "line 1\nline 2\n");
  platform::RecordFile file;
  ASSERT_EQ(file.open(dir.file("plain.txt"), platform::Form::Text, platform::Intent::Read), platform::IoStatus::Ok);
  std::string line;
  ASSERT_EQ(file.read_line(line), platform::IoStatus::Ok) << "the descriptor reads blocking again";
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
  EXPECT_EQ(file.open(dir.file("theirs.INI"), platform::Form::Text, platform::Intent::ReadSteering),
            platform::IoStatus::Error);
  EXPECT_EQ(file.last_error(), platform::kUntrustedFile);
  EXPECT_EQ(file.open(dir.file("theirs.INI"), platform::Form::Text, platform::Intent::Read), platform::IoStatus::Ok);
}

}  // namespace
