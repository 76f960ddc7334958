#include "frontend/core/application/file_object.hpp"
#include "frontend/core/tests/existence_cases.hpp"
#include "platform/tests/child_end.hpp"
#include "platform/tests/file_size_limit.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

using fecore::FileError;
using fecore::FileObject;
using testing::HasSubstr;
using testing_support::TempDir;

namespace {

constexpr std::int16_t kEveryAction[] = {
    FileObject::kActionAppendReadWrite, FileObject::kActionAppendWrite,     FileObject::kActionBinaryRead,
    FileObject::kActionBinaryReadWrite, FileObject::kActionBinaryWrite,     FileObject::kActionInput,
    FileObject::kActionOutput,          FileObject::kActionRandomRead,      FileObject::kActionRandomReadWrite,
    FileObject::kActionRandomWrite};

bool writes_lines(std::int16_t action) {
  return action == FileObject::kActionOutput || action == FileObject::kActionAppendWrite ||
         action == FileObject::kActionAppendReadWrite;
}

// Opens `name` with `action`, writes a line where the action writes lines,
// and closes it: what FileObject threw, or "" when nothing was refused.
std::string open_write_close(const std::string& name, std::int16_t action) {
  FileObject f;
  f.SetFileName(name);
  f.SetAction(action);
  try {
    f.FileOpen();
    if (writes_lines(action)) f.WriteTextLine("written");
    f.FileClose();
  } catch (const FileError& e) {
    return e.what();
  }
  return {};
}

// A run that waits on something no one will ever end counts as stuck.
constexpr auto kStuck = std::chrono::seconds(30);

// Runs `part` in a child process, so that an open that would wait for ever
// fails its own row instead of holding the test: what `part` returns, or
// how the child ended when it did not end well.
std::string in_child(const std::function<std::string()>& part) {
  int said[2];
  if (::pipe2(said, O_CLOEXEC) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(said[0]);
    const std::string text = part();
    const bool sent = ::write(said[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(said[1]);
  const testing_support::Ended ended = testing_support::wait_for_child(pid, kStuck);
  const std::string text = testing_support::read_to_end(said[0]);
  ::close(said[0]);
  return ended.exit_code == 0 ? text : "the child " + ended.how;
}

std::vector<std::string> read_lines(const std::string& path) {
  FileObject f;
  f.SetFileName(path);
  f.SetAction(FileObject::kActionInput);
  f.FileOpen();
  std::vector<std::string> lines;
  while (!f.AtEndOfFile()) lines.push_back(f.ReadTextLine());
  f.FileClose();
  return lines;
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  FileObject f;
  f.SetFileName(path);
  f.SetAction(FileObject::kActionOutput);
  f.FileOpen();
  for (const std::string& line : lines) f.WriteTextLine(line);
  f.FileClose();
}

}  // namespace

TEST(FileObject, SplitsItsNameIntoFolderAndTitle) {
  struct Case {
    const char* name;
    const char* path;
    const char* title;
  } cases[] = {
      {"/home/a/Data/job.dat", "/home/a/Data", "job.dat"},
      {"/job.dat", "", "job.dat"},
      {"job.dat", "", ""},  // no separator: neither folder nor title
      {"/home/a/Data/", "/home/a/Data", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    FileObject f;
    f.SetFileName(c.name);
    EXPECT_EQ(f.FilePath(), c.path) << c.name;
    EXPECT_EQ(f.FileTitle(), c.title) << c.name;
    EXPECT_EQ(f.FilePrefix(), c.path) << c.name;
    EXPECT_EQ(f.FileSuffix(), c.title) << c.name;
    EXPECT_EQ(f.FileName(), c.name);
  }
}

TEST(FileObject, ASetFolderEndsWithASeparator) {
  FileObject f;
  f.SetFilePath("/home/a/Data/");
  EXPECT_EQ(f.FilePath(), "/home/a/Data/");
  f.SetFilePath("/home/a/Data");
  EXPECT_EQ(f.FilePath(), "/home/a/Data/");
  EXPECT_EQ(f.FileName(), "") << "the name is not touched";
}

TEST(FileObject, ClearKeepsActionAndFileNumber) {
  FileObject f;
  EXPECT_TRUE(f.FileSaved());
  EXPECT_EQ(f.Action(), 0);
  EXPECT_EQ(f.FileNumber(), 0);
  f.SetFileName("/a/b.dat");
  f.SetFileSaved(false);
  f.SetAction(FileObject::kActionOutput);
  f.SetFileNumber(7);
  f.Clear();
  EXPECT_EQ(f.FileName(), "");
  EXPECT_EQ(f.FilePath(), "");
  EXPECT_EQ(f.FileTitle(), "");
  EXPECT_TRUE(f.FileSaved());
  EXPECT_EQ(f.Action(), FileObject::kActionOutput);
  EXPECT_EQ(f.FileNumber(), 7);
}

TEST(FileObject, WrittenLinesEndWithLfAndReadBackAlsoWithOtherLineEnds) {
  TempDir dir;
  const std::vector<std::string> lines = {"a", "", "b"};
  write_lines(dir.file("t.txt"), lines);
  EXPECT_EQ(dir.read("t.txt"), "a\n\nb\n");
  EXPECT_EQ(read_lines(dir.file("t.txt")), lines);

  for (const char* bytes : {"a\r\n\r\nb\r\n", "a\r\rb\r", "a\n\nb", "a\r\n\rb"}) {
    dir.write("other.txt", bytes);
    EXPECT_EQ(read_lines(dir.file("other.txt")), lines) << bytes;
  }
  dir.write("empty.txt", "");
  EXPECT_TRUE(read_lines(dir.file("empty.txt")).empty());
  dir.write("one.txt", "\n");
  EXPECT_EQ(read_lines(dir.file("one.txt")), std::vector<std::string>{""});
}

TEST(FileObject, TheReadPositionCountsBytes) {
  TempDir dir;
  dir.write("t.txt", "abc\r\nde\n");
  FileObject f;
  f.SetFileName(dir.file("t.txt"));
  f.SetAction(FileObject::kActionInput);
  f.FileOpen();
  EXPECT_EQ(f.FileLength(), 8u);
  (void)f.ReadTextLine();
  EXPECT_EQ(f.ReadPosition(), 5u);
  (void)f.ReadTextLine();
  EXPECT_EQ(f.ReadPosition(), 8u);
  EXPECT_THROW((void)f.ReadTextLine(), FileError) << "reading past the end";
  f.FileClose();
}

TEST(FileObject, FailuresReachTheCaller) {
  TempDir dir;
  FileObject f;
  f.SetFileName(dir.file("missing.txt"));
  f.SetAction(FileObject::kActionInput);
  EXPECT_THROW(f.FileOpen(), FileError);
  EXPECT_THROW((void)f.ReadTextLine(), FileError) << "nothing is open";
  EXPECT_THROW(f.WriteTextLine("x"), FileError);
  EXPECT_NO_THROW(f.FileClose()) << "closing what is not open does nothing";

  f.SetFileName(dir.file("no-folder/out.txt"));
  f.SetAction(FileObject::kActionOutput);
  EXPECT_THROW(f.FileOpen(), FileError);
  EXPECT_FALSE(f.FileExists());

  // A full disk (/dev/full refuses every write) is named as the cause.
  f.SetFileName("/dev/full");
  f.FileOpen();
  std::string message;
  try {
    for (int i = 0; i < 10000; ++i) f.WriteTextLine(std::string(79, 'x'));
    f.FileClose();
  } catch (const FileError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "error while writing /dev/full: No space left on device");
}

// Where a line written in place cannot be written, the user is told why,
// and a file being replaced keeps what it held: here a device that refuses
// every write, and a limit on the size of a file (as `ulimit -f` sets one).
TEST(FileObject, AFailedWriteIsSaidWithItsReasonAndTheOldFileStaysWhole) {
  const struct {
    std::int16_t action;
    bool limited;         // a regular file under a size limit, else /dev/full
    const char* reason;
    bool replaced;        // the old content is all the file holds afterwards
  } cases[] = {
      {FileObject::kActionAppendWrite, false, "No space left on device", false},
      {FileObject::kActionAppendReadWrite, false, "No space left on device", false},
      {FileObject::kActionAppendWrite, true, "File too large", false},
      {FileObject::kActionOutput, true, "File too large", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << (c.limited ? ", size limit" : ", /dev/full"));
    TempDir dir;
    dir.write("job.dat", "old\n");
    const std::string name = c.limited ? dir.file("job.dat") : "/dev/full";
    const int ended = testing_support::run_with_file_size_limit(8192, [&] {
      FileObject f;
      f.SetFileName(name);
      f.SetAction(c.action);
      std::string message;
      try {
        f.FileOpen();
        for (int i = 0; i < 1000; ++i) f.WriteTextLine(std::string(79, 'x'));
        f.FileClose();
      } catch (const FileError& e) {
        message = e.what();
      }
      return message.starts_with("error while writing " + name + ": ") || message.starts_with("cannot write " + name + ": ")
                 ? (message.ends_with(c.reason) ? 0 : 2)
                 : 1;
    });
    EXPECT_EQ(ended, 0) << "1: no failure said or not for this file, 2: another reason";
    const std::string held = dir.read("job.dat");
    if (c.replaced) {
      EXPECT_EQ(held, "old\n");
    } else {
      EXPECT_TRUE(held.starts_with("old\n")) << held.substr(0, 20);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary is left";
  }
}

// A pipe put under the name is refused at once, whatever the action, with
// what it is: one that the file would be read from, as nothing may ever
// write to it, and one of another user's (as a user of a shared folder
// might put there), as the file would hand what is written to that user.
TEST(FileObject, APipeUnderTheNameIsRefusedAtOnceInEveryAction) {
  const char* const not_read = "Is a pipe (FIFO): it is not read";
  const char* const not_handed = "Is another user's file, pipe or device: what this run writes is not handed to it";
  const struct {
    std::int16_t action;
    const char* reason;  // for a pipe of another user's
    bool own_refused;    // a pipe of this user's own is refused too, with `not_read`
  } cases[] = {
      {FileObject::kActionAppendReadWrite, not_handed, false}, {FileObject::kActionAppendWrite, not_handed, false},
      {FileObject::kActionBinaryRead, not_read, true},         {FileObject::kActionBinaryReadWrite, not_handed, false},
      {FileObject::kActionBinaryWrite, not_handed, false},     {FileObject::kActionInput, not_read, true},
      {FileObject::kActionOutput, not_handed, false},          {FileObject::kActionRandomRead, not_read, true},
      {FileObject::kActionRandomReadWrite, not_handed, false}, {FileObject::kActionRandomWrite, not_handed, false},
  };
  // Only root can give a pipe to another user: as any other user, the rows
  // of this user's own pipe run alone.
  const passwd* nobody = ::getpwnam("nobody");
  const bool can_give_away = ::geteuid() == 0 && nobody != nullptr;
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("own").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo(dir.file("theirs").c_str(), 0666), 0);
  if (can_give_away) {
    ASSERT_EQ(::chown(dir.file("theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    if (c.own_refused) {
      EXPECT_EQ(in_child([&] { return open_write_close(dir.file("own"), c.action); }),
                "cannot open " + dir.file("own") + ": " + not_read);
    }
    if (!can_give_away) continue;
    const std::string said = in_child([&] { return open_write_close(dir.file("theirs"), c.action); });
    EXPECT_THAT(said, HasSubstr(dir.file("theirs") + ": " + c.reason));
  }
}

// A link that another user put under the name, leading to a file of this
// user's, is not followed: nothing is read through it and nothing written.
TEST(FileObject, ALinkOfAnotherUserIsNotFollowedInAnyAction) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can give a link to another user";
  TempDir dir;
  std::filesystem::create_symlink(dir.file("mine.dat"), dir.file("link.dat"));
  ASSERT_EQ(::lchown(dir.file("link.dat").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  for (const std::int16_t action : kEveryAction) {
    SCOPED_TRACE(testing::Message() << "action " << action);
    dir.write("mine.dat", "mine\n");
    EXPECT_THAT(open_write_close(dir.file("link.dat"), action),
                HasSubstr("Is another user's link that leads out of that user's own files"));
    EXPECT_EQ(dir.read("mine.dat"), "mine\n");
  }
}

TEST(FileObject, AnActionOutsideTheTableTakesANumberAndOpensNothing) {
  TempDir dir;
  FileObject f;
  f.SetFileName(dir.file("never.txt"));
  f.FileOpen();
  EXPECT_GT(f.FileNumber(), 0);
  EXPECT_FALSE(dir.exists("never.txt"));
  EXPECT_THROW((void)f.ReadTextLine(), FileError);
}

TEST(FileObject, OpenFilesHaveNumbersOfTheirOwn) {
  TempDir dir;
  dir.write("a.txt", "x\n");
  FileObject a;
  FileObject b;
  a.SetFileName(dir.file("a.txt"));
  b.SetFileName(dir.file("a.txt"));
  a.SetAction(FileObject::kActionInput);
  b.SetAction(FileObject::kActionInput);
  a.FileOpen();
  b.FileOpen();
  EXPECT_NE(a.FileNumber(), b.FileNumber());
  const auto first = a.FileNumber();
  a.FileClose();
  FileObject c;
  c.SetFileName(dir.file("a.txt"));
  c.SetAction(FileObject::kActionInput);
  c.FileOpen();
  EXPECT_EQ(c.FileNumber(), first) << "a closed file's number is free again";
  c.FileClose();
  b.FileClose();
}

TEST(FileObject, AnUnfinishedWriteLeavesTheOldFile) {
  TempDir dir;
  dir.write("job.dat", "old\n");
  {
    FileObject f;
    f.SetFileName(dir.file("job.dat"));
    f.SetAction(FileObject::kActionOutput);
    f.FileOpen();
    f.WriteTextLine("half");
    // never closed: the caller met an error
  }
  EXPECT_EQ(dir.read("job.dat"), "old\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileObject, OpeningAgainClosesTheFileFirst) {
  TempDir dir;
  FileObject f;
  f.SetFileName(dir.file("first.txt"));
  f.SetAction(FileObject::kActionOutput);
  f.FileOpen();
  f.WriteTextLine("one");
  f.SetFileName(dir.file("second.txt"));
  f.FileOpen();
  f.WriteTextLine("two");
  f.FileClose();
  EXPECT_EQ(dir.read("first.txt"), "one\n");
  EXPECT_EQ(dir.read("second.txt"), "two\n");
}

TEST(FileObject, AppendWritesAtTheEnd) {
  TempDir dir;
  dir.write("log.txt", "first\n");
  FileObject f;
  f.SetFileName(dir.file("log.txt"));
  f.SetAction(FileObject::kActionAppendWrite);
  f.FileOpen();
  f.WriteTextLine("second");
  f.AppendTextLine("ignored");
  f.FileClose();
  EXPECT_EQ(dir.read("log.txt"), "first\nsecond\n");
}

// Anything but a folder, as an open would reach it (existence_cases.hpp).
TEST(FileObject, FileExistsForEmptyFilesButNotForFolders) {
  const testing_support::ExistenceCases names;
  for (const auto& c : names.cases()) {
    FileObject f;
    f.SetFileName(c.name);
    EXPECT_EQ(f.FileExists(), c.file_exists) << c.name;
  }
}

TEST(FileObject, KeysOfItsIniFile) {
  TempDir dir;
  dir.write("KPMENU.INI", "[General]\nEditor=vi\nEmpty=\n[N]\nbig=40000\nsmall=-12\n");
  FileObject f;
  f.SetFileName(dir.file("KPMENU.INI"));
  EXPECT_EQ(f.KeyValueString("general", "EDITOR", "xdg-open"), "vi");
  EXPECT_EQ(f.KeyValueString("General", "Missing", "xdg-open"), "xdg-open");
  EXPECT_EQ(f.KeyValueString("General", "Empty", "xdg-open"), "");
  EXPECT_EQ(f.KeyValueInt("N", "small", 5), -12);
  EXPECT_EQ(f.KeyValueInt("N", "big", 5), 5) << "beyond 16 bits";
  EXPECT_EQ(f.KeyValueInt("N", "none", 5), 5);
  f.KeyValueWrite("General", "Editor", "nano");
  EXPECT_EQ(dir.read("KPMENU.INI"), "[General]\nEditor=nano\nEmpty=\n[N]\nbig=40000\nsmall=-12\n");

  f.SetFileName(dir.file("no-folder/KPMENU.INI"));
  EXPECT_THROW(f.KeyValueWrite("General", "Editor", "nano"), FileError);
}
