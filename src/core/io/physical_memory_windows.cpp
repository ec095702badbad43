// The machine's memory on Windows.

#include "io/physical_memory.hpp"
#include "io/windows_api.hpp"

namespace ostrel::io {

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys;
}

}  // namespace ostrel::io
