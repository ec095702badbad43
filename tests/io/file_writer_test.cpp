// Files written whole or not at all, on a real file system.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "io/file_writer.hpp"
#include "io/file_writer_os.hpp"
#include "support/files.hpp"
#include "text/translate.hpp"

namespace ostrel::io {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// Binary mode keeps the bytes as given, and the temporary stream is closed at the end of the
// statement, so the file is complete when the function returns.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Bytes that show any piece lost, doubled or out of order.
std::string Pattern(std::size_t size, unsigned seed = 1) {
  std::string text(size, '\0');
  // A linear congruential generator: the unsigned arithmetic wraps by definition, so a seed gives
  // the same bytes on every run. The byte comes from bits 23 to 30, because the low bits of such a
  // generator repeat after short periods.
  unsigned x = seed;
  for (char& c : text) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return text;
}

// The reasons the program words itself, as the user reads them in Polish and in
// English; any other is the system's own.
constexpr const char* kNotFound[] = {"nie ma takiego pliku ani folderu", "no such file or folder"};
constexpr const char* kDenied[] = {"brak uprawnień", "permission denied"};
constexpr const char* kNoSpace[] = {"brak miejsca na urządzeniu", "no space left on the device"};
constexpr const char* kFolder[] = {"to jest folder", "it is a folder"};
constexpr const char* kNameTooLong[] = {"nazwa jest za długa", "the name is too long"};
constexpr const char* kTooLarge[] = {"plik przekracza dozwolony rozmiar",
                                     "the file exceeds the size allowed"};
// For reasons the program does not word itself; the expected text is taken from the system at run
// time, not written out here.
std::string SystemWords(int error) { return std::strerror(error); }

// The writer's message in Polish.
std::string CannotWrite(const fs::path& path, const std::string& reason) {
  return "Nie można zapisać " + path.string() + ": " + reason;
}
// Starts with a space because it is joined straight onto the reason in the message.
constexpr const char* kInPlacePl =
    " (folder pliku nie przyjmuje nowych plików, więc plik był zapisywany w miejscu i może być "
    "teraz zapisany tylko częściowo)";
constexpr const char* kInPlaceEn =
    " (its folder takes no new file, so it was being written in place and may now be partly "
    "written)";

// Uses lstat, so for a link it describes the link and not its target. On failure the test is
// marked as failed and a zeroed structure comes back.
struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// What a forked child said, and how it ended.
struct ChildOutcome {
  bool exitedNormally = false;
  std::string description;  // how it ended otherwise
  std::string output;
};

// Runs body in a child process, which ends after `seconds` at the latest. Its
// result comes back as text. With otherUser, a root test drops to the unprivileged
// user 65534 first, so that permissions apply to it.
ChildOutcome RunInChild(const std::function<std::string()>& body, bool otherUser = false,
                        unsigned seconds = 20) {
  int channel[2];
  if (::pipe(channel) != 0) return {false, "pipe failed", {}};
  const pid_t child = ::fork();
  if (child < 0) return {false, "fork failed", {}};
  // The child reports through the pipe, because an EXPECT failing in it would mark only its own
  // copy of the test state. It leaves through _exit, so that no exit handlers or buffers copied
  // from the parent are run or flushed a second time.
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(seconds);
    std::string output;
    // The group is dropped before the user: once the process is no longer root, setgid would be
    // refused. A process that is not root skips this and runs as it is.
    if (otherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      output = "cannot drop privileges";
    } else {
      output = body();
    }
    const char* data = output.data();
    std::size_t left = output.size();
    // One write may take only part of the data, so the loop goes on from where it stopped.
    while (left > 0) {
      const ssize_t n = ::write(channel[1], data, left);
      if (n <= 0) break;
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  ChildOutcome outcome;
  char buffer[4096];
  ssize_t n;
  // Reads until the end of the pipe, which comes only when every write end is closed; that is why
  // the parent closed its own first. Reading comes before waitpid, as a child with more output
  // than the pipe holds would otherwise block while the parent waits for it.
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0) {
    outcome.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Normal means exit status 0. A child ended by its alarm counts as killed by a signal, and the
  // signal's name goes into the description.
  outcome.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFSIGNALED(status)) outcome.description = strsignal(WTERMSIG(status));
  return outcome;
}

// Puts a result on one line, such as "ok in place|" or "failed|" with the message after the bar,
// so that several results can be joined and compared as one text.
std::string Describe(const WriteResult& result) {
  return std::string(result.ok ? "ok" : "failed") + (result.inPlace ? " in place" : "") + "|" +
         result.error + "\n";
}

// A fresh folder for each test, removed afterwards.
class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reachable by the unprivileged user some tests run as.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  }

  // Every name in the folder, so that a stray temporary file shows.
  std::set<std::string> Names(const fs::path& folder) const {
    // A set, because the directory iterator gives the names in no particular order. It lists names
    // starting with a dot as well, so a hidden leftover would show too.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::set<std::string> Names() const { return Names(dir.Path()); }

  test::TempFolder dir{"ostrel-writer"};
};

TEST_F(FileWriterTest, WritesExactlyTheBytesAndNothingElse) {
  struct Case {
    const char* name;
    const char* old;  // null: no file yet
    std::string contents;
  };
  const Case cases[] = {
      {"fresh.csv", nullptr, "t,x1,x2,u\n0.1,1,2,3\n"},
      {"longer-before.csv", "a much longer old text that must not survive at the end\n", "new\n"},
      {"emptied.csv", "old\n", ""},
      {"large.bin", "old\n", Pattern(200000)},
  };
  // The old text is longer than the new in two cases, so a file overwritten without being cut
  // would keep a tail. The 200000 bytes are more than the writer's 64 KiB buffer holds at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.Path(c.name);
    if (c.old) WriteText(path, c.old);
    const WriteResult result = WriteWholeFile(path.string(), c.contents, Language());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.inPlace);
    EXPECT_EQ(ReadFile(path), c.contents);
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"fresh.csv", "longer-before.csv", "emptied.csv",
                                            "large.bin"}));
}

TEST_F(FileWriterTest, StreamedPiecesReplaceTheFileOnlyAtCommit) {
  const fs::path path = dir.Path("samples.csv");
  WriteText(path, "old\n");
  // Pieces around the writer's 64 KiB buffer: small ones filling it, one just too
  // large for what is left, and ones larger than the whole buffer.
  const std::size_t sizes[] = {1, 65535, 1, 70000, 3, 0, 65536, 10, 131072, 7};
  std::string expected;
  {
    // The sizes meet the buffer's edge of 65536 bytes from several sides: 1 + 65535 add up to
    // exactly that, 65536 is that in one piece, 131072 is twice that, and 0 is an empty piece,
    // which must succeed and add nothing.
    FileWriter writer(path.string(), Language());
    unsigned seed = 1;
    for (std::size_t size : sizes) {
      // Each piece gets its own seed, so two pieces in the wrong order would not compare equal.
      const std::string piece = Pattern(size, seed++);
      EXPECT_TRUE(writer.Write(piece));
      expected += piece;
    }
    // Far more than one buffer has been written by now, yet the path must still show the old text.
    EXPECT_EQ(ReadFile(path), "old\n");
    const WriteResult result = writer.Commit();
    EXPECT_TRUE(result.ok) << result.error;
    // Commit ends the writer: a later piece is refused and must not reach the file.
    EXPECT_FALSE(writer.Write("late"));
  }
  EXPECT_EQ(ReadFile(path), expected);

  // A writer given up before Commit leaves the file as it was, and no temporary.
  {
    // 300000 bytes do not fit the buffer, so part of them has to be put somewhere before the
    // writer is destroyed at the closing brace.
    FileWriter writer(path.string(), Language());
    EXPECT_TRUE(writer.Write(Pattern(300000, 9)));
  }
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(Names(), std::set<std::string>{"samples.csv"});
}

TEST_F(FileWriterTest, NoLinkAtATemporaryNameIsEverFollowed) {
  const fs::path path = dir.Path("out.csv");
  // The fixed name older versions used, and the first names this writer will try.
  const fs::path victim = dir.Path("victim.txt");
  WriteText(victim, "victim\n");
  fs::create_symlink("victim.txt", dir.Path("out.csv.ostrel-tmp"));
  // Restarting with the same number repeats the sequence of names. The three names drawn here are
  // therefore the ones the writer meets after the second restart with 77 below.
  detail::RestartTemporarySuffixes(77);
  const std::string first = detail::TemporaryName("out.csv");
  const std::string second = detail::TemporaryName("out.csv");
  const std::string third = detail::TemporaryName("out.csv");
  ASSERT_NE(first, second);
  fs::create_symlink("victim.txt", dir.Path(first));
  fs::create_symlink(dir.Path("victim.txt"), dir.Path(second));
  // A plain creating open would follow this dangling link and make its target. The list of names
  // at the end has no made-through-link.txt, which shows that this did not happen.
  fs::create_symlink("made-through-link.txt", dir.Path(third));  // points nowhere yet
  detail::RestartTemporarySuffixes(77);

  // With its first three names taken, the writer has to go on to another one rather than fail or
  // reuse a link.
  const WriteResult result = WriteWholeFile(path.string(), "new contents\n", Language());
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFile(path), "new contents\n");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadFile(victim), "victim\n");
  // The planted links are all still there, and the name the writer did use is gone.
  EXPECT_EQ(Names(), (std::set<std::string>{"out.csv", "victim.txt", "out.csv.ostrel-tmp", first,
                                            second, third}));
  EXPECT_EQ(fs::read_symlink(dir.Path("out.csv.ostrel-tmp")), "victim.txt");
  EXPECT_EQ(fs::read_symlink(dir.Path(first)), "victim.txt");
}

TEST_F(FileWriterTest, ALinkStaysALinkAndItsTargetGetsTheBytes) {
  struct Case {
    const char* name;
    // Links to make, in order: where, and what they hold (relative to their folder).
    std::vector<std::pair<std::string, std::string>> links;
    const char* written;  // the file that gets the bytes, relative to the case's folder
    bool existed;
  };
  // A link's text is read from the link's own folder: sub/hop.csv holds real.csv, which means
  // sub/real.csv and not the real.csv beside out.csv.
  const Case cases[] = {
      {"beside", {{"out.csv", "real.csv"}}, "real.csv", true},
      {"chain across folders",
       {{"out.csv", "sub/hop.csv"}, {"sub/hop.csv", "real.csv"}},
       "sub/real.csv",
       true},
      {"absolute", {{"out.csv", "ABSOLUTE"}}, "real.csv", true},
      {"to a file not made yet", {{"out.csv", "new.csv"}}, "new.csv", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir.Path("case" + std::to_string(n++));
    fs::create_directories(folder / "sub");
    if (c.existed) WriteText(folder / c.written, "old\n");
    for (const auto& [where, holds] : c.links) {
      // The full path can only be built here, because the case's folder is not known when the
      // table is written.
      fs::create_symlink(holds == "ABSOLUTE" ? (folder / c.written).string() : holds,
                         folder / where);
    }
    // Both folders are listed before the write, so a temporary file left beside the link or beside
    // its target would show.
    const std::set<std::string> before = Names(folder);
    const std::set<std::string> beforeSub = Names(folder / "sub");

    const WriteResult result = WriteWholeFile((folder / "out.csv").string(), "through\n", Language());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadFile(folder / c.written), "through\n");
    for (const auto& [where, holds] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder / where)) << where;
    }
    EXPECT_FALSE(fs::is_symlink(folder / c.written));
    std::set<std::string> after = Names(folder);
    std::set<std::string> afterSub = Names(folder / "sub");
    // The one name that may be added is the file the link pointed to. erase returning 1 proves it
    // was made, and taking it out lets the rest be compared with the earlier list.
    if (!c.existed) {
      EXPECT_EQ(after.erase("new.csv"), 1u);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(afterSub, beforeSub);
  }
}

TEST_F(FileWriterTest, ADeviceIsWrittenDirectlyAndNeverReplaced) {
  struct Case {
    const char* device;
    const char* language;
    std::string error;
  };
  const fs::path link = dir.Path("out.csv");
  const Case cases[] = {
      {"/dev/full", "pl", CannotWrite(link, kNoSpace[0])},
      {"/dev/full", "en", "Cannot write " + link.string() + ": " + kNoSpace[1]},
      {"/dev/null", "pl", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + c.language);
    // A skip leaves the whole test, so the cases after a missing device are not run either.
    if (!fs::exists(c.device)) GTEST_SKIP() << c.device << " is missing on this machine";
    // Removes the link and not the device behind it; in the first round there is nothing to
    // remove, which is no error.
    fs::remove(link);
    fs::create_symlink(c.device, link);
    // More than the writer buffers, so that the device sees writes before the end.
    const WriteResult result = WriteWholeFile(link.string(), Pattern(1 << 20), *Language::FromCode(c.language));
    // An empty expected message stands for success: /dev/null takes everything, while /dev/full
    // answers each write with "no space left".
    EXPECT_EQ(result.ok, c.error.empty());
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.device);
    // Had the writer renamed a new file over the device, this would now be a regular file.
    EXPECT_TRUE(fs::is_character_file(c.device));
    EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
  }
}

// Opening a FIFO for writing without blocking fails with ENXIO when nobody reads it. A blocking
// open would wait until the alarm ends the child after 5 seconds, and exitedNormally would be
// false.
TEST_F(FileWriterTest, AFifoWithoutAReaderFailsAtOnce) {
  const fs::path fifo = dir.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // In a child, so that a writer that waits for a reader ends the child, not the tests.
  const ChildOutcome child = RunInChild(
      [&] { return Describe(WriteWholeFile(fifo.string(), "x\n", Language())); }, false, 5);
  EXPECT_TRUE(child.exitedNormally) << child.description;
  EXPECT_EQ(child.output, "failed|" + CannotWrite(fifo, SystemWords(ENXIO)) + "\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(), std::set<std::string>{"pipe"});
}

TEST_F(FileWriterTest, AFifoWithAReaderGetsTheBytes) {
  const fs::path fifo = dir.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets this open return although there is no writer yet. The 17 bytes fit into the
  // pipe's own buffer, so they can be read after the writer is done, as long as this end stays
  // open.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const WriteResult result = WriteWholeFile(fifo.string(), "through the pipe\n", Language());
  EXPECT_TRUE(result.ok) << result.error;
  char buffer[64] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  // A failed or empty read gives an empty string here instead of a huge length from a negative
  // count.
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(), std::set<std::string>{"pipe"});
}

TEST_F(FileWriterTest, PermissionsAreKept) {
  struct Case {
    const char* name;
    int oldMode;  // -1: no file yet
    mode_t umask;
    int expected;
  };
  // An existing file keeps its mode whatever the umask: 0755 stays 0755 under 077. A new one gets
  // 0666 less the umask, so 022 gives 0644 and 027 gives 0640.
  const Case cases[] = {
      {"private.csv", 0600, 022, 0600}, {"group.csv", 0640, 022, 0640},
      {"script.sh", 0755, 077, 0755},   {"new-under-022.csv", -1, 022, 0644},
      {"new-under-027.csv", -1, 027, 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.Path(c.name);
    if (c.oldMode >= 0) {
      WriteText(path, "old\n");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
    }
    // The umask belongs to the whole process, so the old one is put back right after the write.
    const mode_t saved = ::umask(c.umask);
    const WriteResult result = WriteWholeFile(path.string(), "new\n", Language());
    ::umask(saved);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadFile(path), "new\n");
    // The mask leaves out the file type and keeps the permission bits together with setuid, setgid
    // and sticky.
    EXPECT_EQ(StatOf(path).st_mode & 07777, static_cast<mode_t>(c.expected));
  }

  // Replaced by root, another user's file stays theirs.
  if (::geteuid() == 0) {
    const fs::path path = dir.Path("theirs.csv");
    WriteText(path, "old\n");
    // Only root can give a file away, hence the condition above. A file newly made by root would
    // belong to root, so the writer has to hand the replacement to the old owner and group.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(WriteWholeFile(path.string(), "new\n", Language()).ok);
    EXPECT_EQ(StatOf(path).st_uid, 65534u);
    EXPECT_EQ(StatOf(path).st_gid, 65534u);
  }
}

TEST_F(FileWriterTest, AFileSizeLimitIsAnErrorAndLeavesNothingBehind) {
  const fs::path path = dir.Path("samples.csv");
  WriteText(path, "old\n");
  // A lowered hard limit cannot be raised again by an ordinary process, so it is set in a child
  // and ends with it.
  const ChildOutcome child = RunInChild([&] {
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
    std::string output = Describe(WriteWholeFile(path.string(), Pattern(100000), Language()));
    // A streamed file meets the same limit at a flush.
    FileWriter writer(path.string(), Language());
    // Each line has 18 bytes, so 5000 of them are 90000, more than the 64 KiB buffer. The limit of
    // 4096 bytes is thus met during a flush, and the loop ends at the first refused piece.
    for (int i = 0; i < 5000 && writer.Write("0.001,1.5,-2.25,3\n"); ++i) {
    }
    output += Describe(writer.Commit());
    // The program's own handling of the signal is back.
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    // By default SIGXFSZ ends the process, so the writer has to hold it off to get an error back
    // instead. Afterwards the default must be in force again for the rest of the program.
    output += now.sa_handler == SIG_DFL ? "default\n" : "changed\n";
    return output;
  });
  EXPECT_TRUE(child.exitedNormally) << child.description;
  const std::string line = "failed|" + CannotWrite(path, kTooLarge[0]) + "\n";
  // The whole file and the streamed one must give the same message, followed by the state of the
  // signal.
  EXPECT_EQ(child.output, line + line + "default\n");
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_EQ(Names(), std::set<std::string>{"samples.csv"});
}

TEST_F(FileWriterTest, AFolderThatTakesNoNewFileIsWrittenInPlace) {
  // The writer runs as an unprivileged user (root passes every permission check):
  // it may write the files below but neither of the folders.
  const fs::path locked = dir.Path("locked");
  fs::create_directories(locked);
  const fs::path data = locked / "data.csv";
  const fs::path limited = locked / "limited.csv";
  const fs::path readOnly = locked / "read-only.csv";
  WriteText(data, "old contents, longer than the new ones\n");
  WriteText(limited, "0123456789\n");
  WriteText(readOnly, "keep\n");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    // The files are given to the user the child becomes, so that their own modes decide: data.csv
    // and limited.csv can be written, read-only.csv cannot.
    for (const fs::path& file : {data, limited, readOnly}) {
      ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
  }
  // Locked only now, because the files above had to be created in the folder first.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // A replaced file would be a new one with another inode; the same number afterwards shows that
  // the bytes went into the old file.
  const ino_t inode = StatOf(data).st_ino;

  const ChildOutcome child = RunInChild(
      [&] {
        // Without a new file in the folder, what happens depends on the target: data.csv can be
        // opened and is written in place, read-only.csv refuses, and fresh.csv does not exist and
        // cannot be made.
        std::string output = Describe(WriteWholeFile(data.string(), "new\n", Language()));
        output += Describe(WriteWholeFile(readOnly.string(), "new\n", Language()));
        output += Describe(WriteWholeFile((locked / "fresh.csv").string(), "new\n", Language()));
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        // The limit strikes when the write in place has already begun, so this failure carries the
        // "in place" mark and the longer message.
        output += Describe(WriteWholeFile(limited.string(), Pattern(100000), Language()));
        output += Describe(WriteWholeFile((locked / "fresh.csv").string(), "new\n", Language::English()));
        output += Describe(WriteWholeFile(limited.string(), Pattern(100000), Language::English()));
        return output;
      },
      true);
  if (child.output == "cannot drop privileges") GTEST_SKIP() << child.output;
  EXPECT_TRUE(child.exitedNormally) << child.description;
  EXPECT_EQ(child.output,
            "ok in place|\n"
            "failed|" + CannotWrite(readOnly, kDenied[0]) + "\n" +
            "failed|" + CannotWrite(locked / "fresh.csv", kDenied[0]) + "\n" +
            "failed in place|" + CannotWrite(limited, kTooLarge[0]) + kInPlacePl + "\n" +
            "failed|Cannot write " + (locked / "fresh.csv").string() + ": " + kDenied[1] + "\n" +
            "failed in place|Cannot write " + limited.string() + ": " + kTooLarge[1] + kInPlaceEn +
            "\n");
  EXPECT_EQ(ReadFile(data), "new\n");
  EXPECT_EQ(StatOf(data).st_ino, inode);
  EXPECT_EQ(ReadFile(readOnly), "keep\n");
  // The contents of limited.csv are left unchecked, as it may hold only a part of the new bytes;
  // the names show that neither fresh.csv nor a temporary file was made.
  EXPECT_EQ(Names(locked), (std::set<std::string>{"data.csv", "limited.csv", "read-only.csv"}));
}

TEST_F(FileWriterTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  // A writable folder, a read-only file in it.
  const fs::path open = dir.Path("open");
  fs::create_directories(open);
  const fs::path path = open / "read-only.csv";
  WriteText(path, "keep\n");
  // Renaming over a file needs permission on the folder only, not on the file. The writer
  // therefore has to respect the file's own mode, or this one would be replaced.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    // The child's user must own the folder to be able to create files in it; otherwise the refusal
    // would come from the folder and prove nothing about the file.
    ASSERT_EQ(::chown(open.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  const ChildOutcome child =
      RunInChild([&] { return Describe(WriteWholeFile(path.string(), "new\n", Language())); }, true);
  if (child.output == "cannot drop privileges") GTEST_SKIP() << child.output;
  EXPECT_EQ(child.output, "failed|" + CannotWrite(path, kDenied[0]) + "\n");
  EXPECT_EQ(ReadFile(path), "keep\n");
  EXPECT_EQ(Names(open), std::set<std::string>{"read-only.csv"});
}

TEST_F(FileWriterTest, FailuresNameTheReason) {
  WriteText(dir.Path("file.txt"), "keep\n");
  fs::create_directories(dir.Path("folder.csv"));
  // The two links point at each other, so following either one ends in ELOOP.
  fs::create_symlink("loop-b", dir.Path("loop-a"));
  fs::create_symlink("loop-a", dir.Path("loop-b"));
  const std::set<std::string> before = Names();
  struct Case {
    std::string path;
    // The reason in Polish and in English: the program's words for the common
    // reasons, the system's for the others.
    std::string pl, en;
  };
  // The long name has 256 + 4 = 260 bytes, above the usual limit of 255 for one name. In
  // file.txt/x.csv a regular file stands where a folder is needed, which gives ENOTDIR, and an
  // empty path counts as not found.
  const Case cases[] = {
      {(dir.Path("missing") / "x.csv").string(), kNotFound[0], kNotFound[1]},
      {(dir.Path("folder.csv")).string(), kFolder[0], kFolder[1]},
      {dir.Path(std::string(256, 'n') + ".csv").string(), kNameTooLong[0], kNameTooLong[1]},
      {(dir.Path("file.txt") / "x.csv").string(), SystemWords(ENOTDIR), SystemWords(ENOTDIR)},
      {(dir.Path("loop-a")).string(), SystemWords(ELOOP), SystemWords(ELOOP)},
      {"", kNotFound[0], kNotFound[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const WriteResult result = WriteWholeFile(c.path, "new\n", Language());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.inPlace);
    EXPECT_EQ(result.error, CannotWrite(c.path, c.pl));
    // A writer that failed at the start takes no more bytes.
    FileWriter writer(c.path, Language());
    // The constructor reports nothing itself: its failure shows in the refused Write, and Commit
    // gives the same message as the one-call form.
    EXPECT_FALSE(writer.Write("more"));
    EXPECT_EQ(writer.Commit().error, result.error);
    EXPECT_EQ(WriteWholeFile(c.path, "new\n", Language::English()).error, "Cannot write " + c.path + ": " + c.en);
  }
  // No failed attempt may leave a file behind, whether a temporary one or an empty target.
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(ReadFile(dir.Path("file.txt")), "keep\n");
  EXPECT_TRUE(fs::is_empty(dir.Path("folder.csv")));
}

}  // namespace
}  // namespace ostrel::io
