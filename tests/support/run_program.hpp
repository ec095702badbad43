#pragma once
// Runs a command line through the shell as a whole process, for the tests of the
// driver: what it printed on its two streams and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/files.hpp"

namespace ostrel::test {

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

inline ProgramResult RunProgram(const std::string& commandLine) {
  const TempFolder folder("ostrel-run");
  const std::string errPath = folder.Path("err").string();
  const std::string command = commandLine + " 2>'" + errPath + "'";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = ReadFile(errPath);
  return result;
}

}  // namespace ostrel::test
