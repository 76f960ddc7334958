#include "platform/files/record_file.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/files/file_handle.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using platform::CloseAction;
using platform::Form;
using platform::Intent;
using platform::RecordFile;
using testing_support::TempDir;

namespace {

// The lines of a file of `bytes` as read_line reads them, cut to `max_length`.
std::vector<std::string> lines_read(const std::string& bytes, std::size_t max_length,
                                    platform::LineEnds ends = platform::LineEnds::LfOrCrLf) {
  TempDir dir;
  dir.write("t.txt", bytes);
  RecordFile f;
  std::vector<std::string> records;
  if (!f.open(dir.file("t.txt"), Form::Text, Intent::Read)) return {"(not opened)"};
  std::string rec;
  while (f.read_line(rec, max_length, ends)) records.push_back(rec);
  return records;
}

// Runs `g_before_lock` once, before the first lock asked for (as the holder
// of a file may delete or replace it just then), and then asks `Real` (flock
// when null).
std::function<void()> g_before_lock;
template <testing_support::LockCallFn Real>
int lock_after_hook(int fd, int operation) {
  if (g_before_lock) std::exchange(g_before_lock, nullptr)();
  return Real != nullptr ? Real(fd, operation) : ::flock(fd, operation);
}

}  // namespace

TEST(RecordFile, TextRecordsArePaddedOrCutToTheirWidth) {
  TempDir dir;
  // The third line is "abcdef東京": "東" would not fit whole in 8 bytes.
  dir.write("t.txt", "ab\r\nabcdefghijk\nabcdef\xE6\x9D\xB1\xE4\xBA\xAC\nlast");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("t.txt"), Form::Text, Intent::Read));
  std::string rec;
  ASSERT_TRUE(f.read_text(rec, 8));
  EXPECT_EQ(rec, "ab      ");
  ASSERT_TRUE(f.read_text(rec, 8));
  EXPECT_EQ(rec, "abcdefgh");
  ASSERT_TRUE(f.read_text(rec, 8));
  EXPECT_EQ(rec, "abcdef  ");
  ASSERT_TRUE(f.read_text(rec, 8)) << "a last line without an end is a record";
  EXPECT_EQ(rec, "last    ");
  const platform::FileResult end = f.read_text(rec, 8);
  EXPECT_TRUE(end.at_end());
  // A message shows an end as the status -1 with no reason after it.
  EXPECT_EQ(platform::shown_status(end.number), -1);
  EXPECT_EQ(platform::error_reason(end.number), "");
  EXPECT_EQ(end.code().message(), "End of file");
}

TEST(RecordFile, ReadLineDropsOneCarriageReturnOnly) {
  TempDir dir;
  dir.write("t.txt", "a\r\r\n\r\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("t.txt"), Form::Text, Intent::Read));
  std::string rec;
  ASSERT_TRUE(f.read_line(rec));
  EXPECT_EQ(rec, "a\r");
  ASSERT_TRUE(f.read_line(rec));
  EXPECT_EQ(rec, "");
  EXPECT_TRUE(f.read_line(rec).at_end());
}

TEST(RecordFile, AReaderTakingCrLineEndsEndsARecordAtACrAlone) {
  const struct {
    std::string bytes;
    std::vector<std::string> records;
  } cases[] = {
      {"a\rbb\rccc\r", {"a", "bb", "ccc"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\r\n\r\n", {"a", "", ""}},
      {"\r\r", {"", ""}},
      {"abcdefghij\rk", {"abcdefgh", "k"}},  // cut to the width, the rest of the line dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(lines_read(c.bytes, 8, platform::LineEnds::AlsoLoneCr), c.records);
  }
}

// Lines longer than what the stream reads at a time (4096 bytes), cut or
// whole, a CR before the LF in the next block, NUL characters kept.
TEST(RecordFile, LinesAcrossTheStreamsBlocksReadAsTheyStand) {
  const std::string a(4095, 'a');
  const struct {
    std::string bytes;
    std::size_t max_length;
    std::vector<std::string> records;
  } cases[] = {
      {std::string(10000, 'x') + "\nnext\n", 256, {std::string(256, 'x'), "next"}},
      {std::string(70000, 'y') + "\r\nz", 80000, {std::string(70000, 'y'), "z"}},
      {a + "\r\nb", 5000, {a, "b"}},
      {a.substr(1) + "\xE6\x9D\xB1\n", 4096, {a.substr(1)}},  // the character would not fit whole
      {std::string("a\0b\n\n", 5), 8, {std::string("a\0b", 3), ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(lines_read(c.bytes, c.max_length), c.records);
  }
}

TEST(RecordFile, WritersEndLinesWithLineFeed) {
  TempDir dir;
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("o.txt"), Form::Text, Intent::Write));
  ASSERT_TRUE(f.write_text("  31   1"));
  ASSERT_TRUE(f.write_text(""));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("o.txt"), "  31   1\n\n");
}

TEST(RecordFile, BinaryRecordsAreFramedWithTheirLengthBeforeAndAfter) {
  TempDir dir;
  const std::vector<std::uint8_t> payload{1, 2, 3, 0xFF, 0};
  {
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("b.bin"), Form::Binary, Intent::Write));
    ASSERT_TRUE(f.write_binary(payload));
    ASSERT_TRUE(f.close());
  }
  const std::string bytes = dir.read("b.bin");
  EXPECT_EQ(bytes, std::string("\x05\0\0\0\x01\x02\x03\xFF\0\x05\0\0\0", 13));

  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("b.bin"), Form::Binary, Intent::Read));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(f.read_binary(back));
  EXPECT_EQ(back, payload);
  EXPECT_TRUE(f.read_binary(back).at_end());
}

TEST(RecordFile, DamagedBinaryFramesAreErrorsNotRecords) {
  const struct { const char* what; std::string bytes; int number; } cases[] = {
      {"cut inside the length", std::string("\x05\0", 2), EIO},
      {"cut inside the record", std::string("\x05\0\0\0\x01\x02", 6), EIO},
      {"trailer differs", std::string("\x01\0\0\0\x07\x02\0\0\0", 9), EIO},
      {"length beyond any record", std::string("\xFF\xFF\xFF\x7F", 4), EFBIG},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("b.bin", c.bytes);
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("b.bin"), Form::Binary, Intent::Read));
    std::vector<std::uint8_t> rec;
    const platform::FileResult read = f.read_binary(rec);
    EXPECT_EQ(read.number, c.number) << c.what;
    EXPECT_NE(read.error.find(dir.file("b.bin")), std::string::npos) << read.error;
    EXPECT_TRUE(rec.empty()) << c.what;
  }
}

TEST(RecordFile, OpeningToReadNeverCreatesAndAFolderIsNotAFile) {
  TempDir dir;
  RecordFile f;
  EXPECT_EQ(f.open(dir.file("missing.dat"), Form::Text, Intent::Read).number, ENOENT);
  EXPECT_FALSE(dir.exists("missing.dat"));
  EXPECT_FALSE(f.open(dir.path(), Form::Text, Intent::Read));
  EXPECT_FALSE(f.open(dir.path(), Form::Text, Intent::Update));
  EXPECT_FALSE(f.open("", Form::Text, Intent::Write));
}

TEST(RecordFile, UpdateEndsTheFileAtTheLastRecordWritten) {
  TempDir dir;
  dir.write("u.txt", "one\ntwo\nthree\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("u.txt"), Form::Text, Intent::Update));
  ASSERT_TRUE(f.write_text("ONE"));
  ASSERT_TRUE(f.rewind());
  std::string rec;
  ASSERT_TRUE(f.read_line(rec));
  EXPECT_EQ(rec, "ONE");
  EXPECT_TRUE(f.read_line(rec).at_end());
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("u.txt"), "ONE\n");
}

TEST(RecordFile, EndFileCutsAfterTheCurrentRecord) {
  TempDir dir;
  dir.write("u.txt", "one\ntwo\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("u.txt"), Form::Text, Intent::Update));
  std::string rec;
  ASSERT_TRUE(f.read_line(rec));
  ASSERT_TRUE(f.end_file());
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("u.txt"), "one\n");
}

TEST(RecordFile, CloseWithDeleteRemovesTheFile) {
  TempDir dir;
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("w.tmp"), Form::Binary, Intent::Write));
  ASSERT_TRUE(f.close(CloseAction::Delete));
  EXPECT_FALSE(dir.exists("w.tmp"));
  EXPECT_TRUE(f.close()) << "closing a closed file is harmless";
}

TEST(RecordFile, AppendKeepsWhatIsThere) {
  TempDir dir;
  dir.write("a.txt", "one\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("a.txt"), Form::Text, Intent::Append));
  ASSERT_TRUE(f.write_text("two"));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("a.txt"), "one\ntwo\n");
}

namespace {
std::size_t entries_in(const std::string& folder) { return TempDir::files_in(folder).size(); }
}  // namespace

TEST(RecordFile, AReplacedFileKeepsItsOldContentUntilTheClose) {
  TempDir dir;
  dir.write("out.dxf", "previous\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("out.dxf"), Form::Text, Intent::Replace));
  ASSERT_TRUE(f.write_text("new"));
  EXPECT_EQ(dir.read("out.dxf"), "previous\n");
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("out.dxf"), "new\n");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(RecordFile, AReplacementThatIsNotKeptLeavesThePreviousFileAndNoTemporaryFile) {
  for (const bool deleted : {true, false}) {
    TempDir dir;
    dir.write("out.dxf", "previous\n");
    {
      RecordFile f;
      ASSERT_TRUE(f.open(dir.file("out.dxf"), Form::Text, Intent::Replace));
      ASSERT_TRUE(f.write_text("new"));
      if (deleted) {
        ASSERT_TRUE(f.close(CloseAction::Delete));
      }
    }  // never closed: the run stopped
    EXPECT_EQ(dir.read("out.dxf"), "previous\n") << (deleted ? "closed with Delete" : "never closed");
    EXPECT_EQ(entries_in(dir.path()), 1u);
  }
}

TEST(RecordFile, AStagedFileIsPutInPlaceByItsCaller) {
  TempDir dir;
  dir.write("S.IDX", "previous\n");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("S.IDX"), Form::Text, Intent::Replace));
  ASSERT_TRUE(f.write_text("new"));
  RecordFile::Staged staged;
  ASSERT_TRUE(f.stage(staged));
  EXPECT_EQ(dir.read("S.IDX"), "previous\n");
  EXPECT_EQ(entries_in(dir.path()), 1u) << "the new records are under no name until they are put in place";
  ASSERT_TRUE(staged.replacement.place().ok);
  EXPECT_EQ(dir.read("S.IDX"), "new\n");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(RecordFile, ANameWithAControlCharacterIsNeverOpened) {
  for (const std::string& bad : {std::string("A\0B", 3), std::string("A\nB"), std::string("A\x1b" "B"),
                                std::string("A\x7f" "B")}) {
    for (const Intent intent : {Intent::Write, Intent::Update, Intent::Append, Intent::Replace}) {
      TempDir dir;
      RecordFile f;
      EXPECT_FALSE(f.open(dir.file(bad), Form::Text, intent));
      EXPECT_EQ(entries_in(dir.path()), 0u) << "no file under a name cut short";
    }
  }
}

TEST(RecordFile, UpdateNeverEmptiesAFileThatExists) {
  TempDir dir;
  dir.write("KURVO.WRK", "records of another run");
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("KURVO.WRK"), Form::Binary, Intent::Update));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("KURVO.WRK"), "records of another run");
}

TEST(RecordFile, OnlyOneHolderTakesTheLock) {
  TempDir dir;
  RecordFile first;
  RecordFile second;
  ASSERT_TRUE(first.open_held(dir.file("KURVO.WRK"), Form::Binary));
  EXPECT_EQ(second.open_held(dir.file("KURVO.WRK"), Form::Binary).number, platform::kHeldFile);
  ASSERT_TRUE(first.close());
  EXPECT_TRUE(second.open_held(dir.file("KURVO.WRK"), Form::Binary));
}

// A held file is one run's for as long as that run holds it; a file that no
// run holds any more, whatever it holds, is taken over as it stands.
TEST(RecordFile, AHeldFileIsTakenOverOnceNoRunHoldsIt) {
  const struct {
    const char* what;
    bool left;    // a file is there
    bool holder;  // and another run holds it
    int hold;  // the error number open_held gives (0: held)
  } cases[] = {
      {"nothing there", false, false, 0},
      {"a file no run holds", true, false, 0},
      {"a file another run holds", true, true, platform::kHeldFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.left) dir.write("KURVO.WRK", "records of another run");
    RecordFile other;
    if (c.holder) {
      ASSERT_EQ(other.open_held(dir.file("KURVO.WRK"), Form::Binary).number, 0);
    }
    RecordFile f;
    EXPECT_EQ(f.open_held(dir.file("KURVO.WRK"), Form::Binary).number, c.hold);
    EXPECT_EQ(f.is_open(), c.hold == 0);
    EXPECT_EQ(dir.read("KURVO.WRK"), c.left ? "records of another run" : "");
    if (c.hold != 0) continue;
    // Held until it is closed: no one else takes it meanwhile.
    RecordFile late;
    EXPECT_EQ(late.open_held(dir.file("KURVO.WRK"), Form::Binary).number, platform::kHeldFile);
    ASSERT_TRUE(f.close(CloseAction::Delete));
    EXPECT_FALSE(dir.exists("KURVO.WRK"));
  }
}

// A work file left in a shared folder by another user's run (root's here,
// readable by all) cannot be written by this user (nobody): it is removed
// and made afresh where the folder lets this user remove it, and is refused
// where it does not (a folder with the sticky bit, as /tmp), while that run
// holds it, and when this user may not read it (its lock cannot be tested).
TEST(RecordFile, AnotherUsersHeldFileIsTakenOverWhereTheFolderAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a file of another user's";
  enum Outcome { kHeld = 1, kBusy, kPermissionDenied, kOther };
  const struct {
    const char* what;
    mode_t folder_mode, file_mode;
    bool holder;
    Outcome outcome;
  } cases[] = {
      {"a shared folder", 0777, 0644, false, kHeld},
      {"a shared folder with the sticky bit", 01777, 0644, false, kPermissionDenied},
      {"a shared folder, the file held", 0777, 0644, true, kBusy},
      // Its lock cannot be tested: it counts as held.
      {"a shared folder, the file unreadable", 0777, 0600, false, kBusy},
      {"a shared folder, the file unreadable and held", 0777, 0600, true, kBusy},
      {"a shared folder with the sticky bit, the file unreadable", 01777, 0600, false, kPermissionDenied},
  };
  // Under flock and under the byte-range locks of an NFS client, which lock
  // a file exclusively only through a descriptor that may write it.
  for (const platform::LockCall call : {platform::LockCall{nullptr}, platform::LockCall{testing_support::byte_range_flock}})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (call != nullptr ? ", byte-range locks" : ", flock"));
    TempDir dir;
    const std::string work =
        testing_support::share_folder_with_file(dir.path(), c.folder_mode, "KURVO.WRK", c.file_mode, "nobody");
    RecordFile holder;
    if (c.holder) {
      ASSERT_TRUE(holder.open_held(work, Form::Binary, call).ok);
    }
    const int outcome = testing_support::run_unprivileged(dir.file("nobody"), [&] {
      RecordFile f;
      switch (f.open_held(work, Form::Binary, call).number) {
        case 0: return f.write_binary(std::vector<std::uint8_t>{1}) ? kHeld : kOther;
        case platform::kHeldFile: return kBusy;
        case EACCES: return kPermissionDenied;
        default: return kOther;
      }
    });
    EXPECT_EQ(outcome, c.outcome);
    struct stat st{};
    ASSERT_EQ(::stat(work.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid == 0, c.outcome != kHeld) << "owner " << st.st_uid;
    EXPECT_EQ(dir.read("shared/KURVO.WRK") == "root's records", c.outcome != kHeld);
  }
}

// The file that a close with Delete removes is the one it opened: another
// that has taken its name meanwhile stays.
TEST(RecordFile, CloseWithDeleteRemovesOnlyTheFileItOpened) {
  TempDir dir;
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("KURVO.WRK"), Form::Binary, Intent::Update));
  dir.write("new.wrk", "the next run's");
  std::filesystem::rename(dir.file("new.wrk"), dir.file("KURVO.WRK"));
  ASSERT_TRUE(f.close(CloseAction::Delete));
  EXPECT_EQ(dir.read("KURVO.WRK"), "the next run's");
}

TEST(RecordFile, TheLockOfAFileDeletedMeanwhileIsRefused) {
  // A run opened the work file just before its holder ended and deleted it:
  // the lock it then takes would be on a file nobody else can see, so it
  // holds the file the name names now instead.
  TempDir dir;
  dir.write("KURVO.WRK", "the ended run's");
  const std::string work = dir.file("KURVO.WRK");
  g_before_lock = [&] { std::filesystem::remove(work); };
  RecordFile late;
  ASSERT_TRUE(late.open_held(work, Form::Binary, &lock_after_hook<nullptr>));
  EXPECT_FALSE(g_before_lock) << "the holder deleted its file";
  EXPECT_EQ(testing_support::other_process_locking(work), testing_support::OtherProcess::ShutOut);
}

// A run's own file is made new, or used when it is a regular file of this
// user's own with no other name; whatever else stands under its name is
// refused, saying what it is, and is left as it was.
TEST(RecordFile, AWorkFileIsOnlyEverARegularFileOfTheRunsOwn) {
  const struct {
    const char* what;
    int refusal;  // 0: opened
  } cases[] = {
      {"nothing", 0},
      {"a file of the run's own", 0},
      {"a link to another file", platform::kLinkInPlace},
      {"a link to nothing", platform::kLinkInPlace},
      {"a second name of another file", platform::kFileWithOtherNames},
      {"a pipe", platform::kNotRegularFile},
      {"a folder", platform::kNotRegularFile},
      {"another user's file", platform::kOtherUsersFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    if (what == "another user's file" && ::geteuid() != 0) continue;  // only root can leave one
    TempDir dir;
    dir.write("private", "private bytes");
    const std::string work = dir.file("SORT1.123");
    int planted = 0;
    if (what == "a file of the run's own") dir.write("SORT1.123", "an earlier run's");
    if (what == "a link to another file") planted = ::symlink(dir.file("private").c_str(), work.c_str());
    if (what == "a link to nothing") planted = ::symlink(dir.file("made").c_str(), work.c_str());
    if (what == "a second name of another file") planted = ::link(dir.file("private").c_str(), work.c_str());
    if (what == "a pipe") planted = ::mkfifo(work.c_str(), 0666);
    if (what == "a folder") std::filesystem::create_directory(work);
    if (what == "another user's file") {
      dir.write("SORT1.123", "another user's bytes");
      planted = ::chown(work.c_str(), 65534, 65534);
    }
    ASSERT_EQ(planted, 0);
    RecordFile f;
    const platform::FileResult st = f.open(work, Form::Binary, Intent::Work);
    if (c.refusal == 0) {
      ASSERT_TRUE(st);
      ASSERT_TRUE(f.write_binary(std::vector<std::uint8_t>{7}));
      ASSERT_TRUE(f.end_file());
      EXPECT_EQ(dir.read("SORT1.123").size(), 9u);
    } else {
      EXPECT_EQ(st.number, c.refusal) << st.error;
      EXPECT_NE(platform::error_reason(st.number), "");
    }
    EXPECT_EQ(dir.read("private"), "private bytes");
    EXPECT_FALSE(dir.exists("made"));
  }
}

// Every lock on a named file is taken through one step, tried here under
// flock and under the byte-range locks of an NFS client: a file another
// process holds is not taken, and a lock counts only on the file the name
// still names.
TEST(RecordFile, TheLocksOfHeldFilesHoldUnderEveryKindOfLock) {
  const struct {
    const char* what;
    platform::LockCall call;
    platform::LockCall after_hook;  // the same, running g_before_lock first
  } kinds[] = {
      {"flock", nullptr, &lock_after_hook<nullptr>},
      {"byte-range locks", testing_support::byte_range_flock, &lock_after_hook<&testing_support::byte_range_flock>},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    const std::string work = dir.file("KURVO.WRK");
    dir.write("KURVO.WRK", "the records of the run going on");
    {
      testing_support::LockHoldingProcess other_run(work, k.call);
      ASSERT_TRUE(other_run.held());
      RecordFile f;
      EXPECT_EQ(f.open_held(work, Form::Binary, k.call).number, platform::kHeldFile);
      platform::FileHandle lock;
      ASSERT_TRUE(platform::look_up(work, platform::kFollowLast | platform::kRegularFile, lock));
      EXPECT_FALSE(lock.lock(platform::LockMode::Exclusive, std::chrono::milliseconds(0), [] {}, k.call));
    }
    EXPECT_EQ(dir.read("KURVO.WRK"), "the records of the run going on");
    // The holder removed its file and another took the name as this run
    // asked for the lock: the lock on the file opened before is refused,
    // the one on the new file taken.
    g_before_lock = [&] {
      std::filesystem::remove(work);
      dir.write("KURVO.WRK", "the next run's");
    };
    RecordFile f;
    ASSERT_TRUE(f.open_held(work, Form::Binary, k.after_hook).ok);
    EXPECT_FALSE(g_before_lock) << "the holder removed its file";
    EXPECT_EQ(testing_support::other_process_locking(work, k.call), testing_support::OtherProcess::ShutOut);
    // (Read only now: a close of any descriptor of the file lets go of this
    // process's byte-range locks on it.)
    EXPECT_EQ(dir.read("KURVO.WRK"), "the next run's");
  }
}

// No output is written over the file a run holds as its work file, nor
// over one that another run holds.
TEST(RecordFile, NoOutputTakesThePlaceOfAHeldFile) {
  TempDir dir;
  dir.write("OTHER.WRK", "another run's records");
  ASSERT_EQ(::chmod(dir.file("OTHER.WRK").c_str(), 0600), 0);  // a work file is private
  // Started first: a process forked later would hold this one's lock too.
  testing_support::LockHoldingProcess other_run(dir.file("OTHER.WRK"));
  ASSERT_TRUE(other_run.held());
  RecordFile held;
  ASSERT_EQ(held.open_held(dir.file("KURVO.WRK"), Form::Binary).number, 0);
  ASSERT_TRUE(held.write_binary(std::vector<std::uint8_t>{1, 2}));
  ASSERT_EQ(::symlink(dir.file("KURVO.WRK").c_str(), dir.file("status").c_str()), 0);
  for (const char* name : {"KURVO.WRK", "status", "OTHER.WRK"}) {
    for (const Intent intent : {Intent::Write, Intent::Replace, Intent::Append}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<int>(intent)));
      RecordFile out;
      EXPECT_EQ(out.open(dir.file(name), Form::Text, intent).number, platform::kHeldFile);
    }
  }
  EXPECT_EQ(dir.read("OTHER.WRK"), "another run's records");
  ASSERT_TRUE(held.close());
  EXPECT_EQ(dir.read("KURVO.WRK").size(), 10u);
  RecordFile out;
  EXPECT_TRUE(out.open(dir.file("status"), Form::Text, Intent::Replace)) << "held no more";
}
