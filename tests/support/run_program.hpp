#pragma once
// Runs a command line through the shell as a whole process, for the tests of the
// driver: what it printed on its two streams and how it ended.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ostrel::test {

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

inline ProgramResult RunProgram(const std::string& commandLine) {
  static int calls = 0;
  const std::filesystem::path errPath =
      std::filesystem::temp_directory_path() /
      ("ostrel-test-err-" + std::to_string(::getpid()) + "-" + std::to_string(++calls));
  const std::string command = commandLine + " 2>'" + errPath.string() + "'";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errPath, std::ios::binary);
  std::ostringstream text;
  text << err.rdbuf();
  result.err = text.str();
  err.close();
  std::filesystem::remove(errPath);
  return result;
}

}  // namespace ostrel::test
