// A parameter file swapped for a FIFO between the reader's check and its open:
// the reader must answer, never wait for a writer that does not come.

#include <gtest/gtest.h>

#ifndef _WIN32

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "io/parameter_file.hpp"
#include "support/files.hpp"

namespace ostrel::io {
namespace {

namespace fs = std::filesystem;

// Waits for a child for at most the given time; false (the child killed) when it
// has not ended by then.
bool EndsWithin(pid_t child, std::chrono::milliseconds limit, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

TEST(ParameterFileRaceTest, AFifoSwappedInAfterTheCheckNeverBlocksTheReader) {
  const test::TempFolder dir("ostrel-race");
  const fs::path target = dir.Path("setup.ostrel");
  std::ofstream(target) << FormatParameters(InitialParameters());

  // The swapper puts a FIFO and a good file in the target's place, in turn, as
  // fast as it can.
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const std::string fifo = dir.Path("fifo").string(), file = dir.Path("file").string();
    const std::string text = FormatParameters(InitialParameters());
    for (;;) {
      ::mkfifo(fifo.c_str(), 0600);
      std::rename(fifo.c_str(), target.c_str());
      if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
      }
      std::rename(file.c_str(), target.c_str());
    }
  }

  // The reader opens the target again and again for most of a second; every
  // open must come back, with the file or a message.
  const pid_t reader = ::fork();
  if (reader == 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    bool answered = true;
    while (answered && std::chrono::steady_clock::now() < until) {
      const ParameterLoad load = ReadParameterFile(target.string(), Language());
      answered = load.parameters.has_value() || !load.message.empty();
    }
    ::_exit(answered ? 0 : 1);
  }
  int status = 0;
  const bool ended = reader >= 0 && EndsWithin(reader, std::chrono::seconds(2), status);
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(ended) << "the reader waited on a FIFO";
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace ostrel::io

#endif
