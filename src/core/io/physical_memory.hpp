#pragma once
// How much memory the machine has, so that a run never asks for more than it can
// give. One implementation per system (physical_memory_posix.cpp, _windows.cpp).

#include <cstdint>

namespace ostrel::io {

// The physical memory in bytes, or 0 when it cannot be told. In the browser, the
// largest heap the page may grow to.
std::uint64_t PhysicalMemoryBytes();

}  // namespace ostrel::io
