// The machine's memory on POSIX systems, and in the browser (emscripten builds
// this file too): there the heap's ceiling is what the page may have.

#include "io/physical_memory.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <unistd.h>
#endif

namespace ostrel::io {

std::uint64_t PhysicalMemoryBytes() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_heap_max();
#else
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
#endif
}

}  // namespace ostrel::io
