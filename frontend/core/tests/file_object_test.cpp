#include "frontend/core/application/file_object.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using fecore::FileError;
using fecore::FileObject;
using testing_support::TempDir;

namespace {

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

TEST(FileObject, FileExistsForEmptyFilesButNotForFolders) {
  TempDir dir;
  dir.write("empty", "");
  FileObject f;
  f.SetFileName(dir.file("empty"));
  EXPECT_TRUE(f.FileExists());
  f.SetFileName(dir.path());
  EXPECT_FALSE(f.FileExists());
  f.SetFileName(dir.file("missing"));
  EXPECT_FALSE(f.FileExists());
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
