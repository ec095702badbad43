/*
 * Gathers streamed bytes in a 64 KiB buffer and hands them to an OsFile, which does the system
 * calls and decides where the bytes land. Write fills or bypasses the buffer, and Commit flushes
 * it, finishes the file and stores the one result that later calls get back. The detail part makes
 * the temporary names the system side tries, from a seed and a counter shared by the whole
 * process.
 */
#include "io/file_writer.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>

#include "io/file_writer_os.hpp"
#include "text/escape.hpp"
#include "text/translate.hpp"

namespace ostrel::io {

namespace detail {
namespace {

// Each step can be undone, so different inputs give different 64-bit outputs; neighbouring counter
// values come out looking unrelated.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t FreshSeed() {
  std::uint64_t seed = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    // No source of randomness: the clock alone still differs from run to run.
  }
  return seed;
}

struct SuffixSequence {
  std::atomic<std::uint64_t> seed{FreshSeed()};
  std::atomic<std::uint64_t> next{0};
};

SuffixSequence& Sequence() {
  static SuffixSequence sequence;
  return sequence;
}

}  // namespace

std::string TemporarySuffix() {
  SuffixSequence& sequence = Sequence();
  // The atomic increment gives each caller its own n, even when several threads write files at
  // once.
  const std::uint64_t n = sequence.next.fetch_add(1, std::memory_order_relaxed);
  std::uint64_t bits = Mix(sequence.seed.load(std::memory_order_relaxed) ^ Mix(n));
  // Lower case only: the names must differ on folders that ignore case too.
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = ".";
  // Takes six base-36 digits, lowest first. That leaves about 2.2 billion suffixes, so a repeat is
  // possible and the code creating the file must cope with a name already taken.
  for (int i = 0; i < 6; ++i) {
    suffix += kAlphabet[bits % 36];
    bits /= 36;
  }
  suffix += ".tmp";
  return suffix;
}

std::string TemporaryName(std::string_view base) {
  const std::string suffix = TemporarySuffix();
  // The suffix is 11 bytes, so a base of 300 bytes is cut to 244. If byte 244 is a UTF-8
  // continuation byte, the loop backs up to the start of that character. A base that fits skips
  // the loop, which would otherwise read past its end.
  std::size_t keep = std::min(base.size(), kMaxNameLength - suffix.size());
  while (keep > 0 && keep < base.size() &&
         (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) {
    --keep;
  }
  return std::string(base.substr(0, keep)) + suffix;
}

void RestartTemporarySuffixes(std::uint64_t seed) {
  Sequence().seed.store(seed);
  Sequence().next.store(0);
}

}  // namespace detail

namespace {

// Streamed writes are gathered into pieces of this size before they reach the system.
constexpr std::size_t kBufferSize = 64 * 1024;

std::string Message(const std::string& path, const std::string& reason, bool inPlace,
                    const Language& language) {
  if (inPlace)
    return language.Translate(OSTREL_TR("Nie można zapisać %1: %2 (folder pliku nie przyjmuje nowych "
                                        "plików, więc plik był zapisywany w miejscu i może być teraz "
                                        "zapisany tylko częściowo)"),
                              {EscapeControls(path), reason});
  return language.Translate(OSTREL_TR("Nie można zapisać %1: %2"), {EscapeControls(path), reason});
}

}  // namespace

struct FileWriter::State {
  State(const std::string& target, const Language& language)
      : path(target), language(language), file(target, language) {}

  bool Flush() {
    if (used == 0) return true;
    const std::size_t size = used;
    // Cleared before the write, so bytes whose write failed are not sent again.
    used = 0;
    return file.Write(buffer.get(), size);
  }

  std::string path;
  Language language;
  detail::OsFile file;
  std::unique_ptr<char[]> buffer;
  std::size_t used = 0;
  // Empty until Commit; once set, it makes Write refuse more bytes.
  std::optional<WriteResult> result;
};

FileWriter::FileWriter(const std::string& path, const Language& language)
    : m_state(std::make_unique<State>(path, language)) {}

// The system's side removes a temporary file that was never put in place.
FileWriter::~FileWriter() = default;

bool FileWriter::Write(std::string_view bytes) {
  State& s = *m_state;
  if (s.result || !s.file.Ok()) return false;
  if (bytes.empty()) return true;
  if (bytes.size() <= kBufferSize - s.used) {
    if (!s.buffer) s.buffer = std::make_unique<char[]>(kBufferSize);
    std::memcpy(s.buffer.get() + s.used, bytes.data(), bytes.size());
    s.used += bytes.size();
    return true;
  }
  // What is buffered goes out first to keep the byte order. With 65,000 bytes held, 1,000 more do
  // not fit in the remaining 536, so the buffer is flushed and then holds just those 1,000.
  if (!s.Flush()) return false;
  if (bytes.size() >= kBufferSize) return s.file.Write(bytes.data(), bytes.size());
  if (!s.buffer) s.buffer = std::make_unique<char[]>(kBufferSize);
  std::memcpy(s.buffer.get(), bytes.data(), bytes.size());
  s.used = bytes.size();
  return true;
}

WriteResult FileWriter::Commit() {
  State& s = *m_state;
  if (s.result) return *s.result;
  // The order matters: Finish puts the file in place, so it runs only after the last buffered
  // bytes were written.
  const bool written = s.file.Ok() && s.Flush() && s.file.Finish();
  WriteResult result;
  result.inPlace = s.file.InPlace();
  if (!written) {
    result.ok = false;
    result.error = Message(s.path, s.file.Reason(), result.inPlace, s.language);
  }
  s.buffer.reset();
  s.result = result;
  return result;
}

WriteResult WriteWholeFile(const std::string& path, std::string_view contents,
                           const Language& language) {
  FileWriter writer(path, language);
  // The return value can be dropped, because a failed write leaves the OsFile not Ok and Commit
  // reports it.
  writer.Write(contents);
  return writer.Commit();
}

}  // namespace ostrel::io
