/*
 * Draws the progress of a run on standard error, over one line that is rewritten in place. Update
 * drops calls that come too early or too soon after the last drawing, and otherwise builds the
 * whole line, pads it and starts it with a carriage return. The width it leaves in m_width tells
 * Erase how much to blank.
 */
#include "progress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#elif defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/number.hpp"

namespace ostrel::sim {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kBarWidth = 24;

}  // namespace

bool StandardErrorIsTerminal() {
#ifdef __EMSCRIPTEN__
  // The module takes every standard stream for a terminal; node knows better.
  return EM_ASM_INT({
    return typeof process !== 'undefined' && process.stderr && process.stderr.isTTY ? 1 : 0;
  }) != 0;
#elif defined(_WIN32)
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

ProgressLine::ProgressLine(bool enabled) : m_enabled(enabled) {}

void ProgressLine::Update(double t, double runTime) {
  if (!m_enabled) return;
  const Clock::time_point now = Clock::now();
  if (now - m_start < kQuietStart || now - m_drawn < kRedrawEvery) return;
  m_drawn = now;
  // A run time of zero or a t that is not finite counts as nothing done, which also leaves out the
  // estimate below and its division by done.
  const double done = runTime > 0 && std::isfinite(t) ? std::clamp(t / runTime, 0.0, 1.0) : 0.0;
  // Cut down, not rounded: 0.99 done gives 23 of the 24 marks.
  const int filled = static_cast<int>(done * kBarWidth);
  std::string line = "t=";
  line += FormatFixed(t, 2);
  line += " of ";
  line += FormatG(runTime);
  line += " [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  line += ']';
  if (done > 0) {
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    line += ' ';
    // Assumes the pace so far holds: 3 s spent on 0.25 of the run leave 3 * 0.75 / 0.25 = 9 s.
    line += std::to_string(std::lround(elapsed * (1 - done) / done));
    line += " s left";
  }
  // Padded over what the last line left.
  const std::size_t width = line.size();
  if (width < m_width) line.append(m_width - width, ' ');
  std::fprintf(stderr, "\r%s", line.c_str());
  std::fflush(stderr);
  // Keeps the widest line since the last Erase, so that blanking reaches all that was written.
  m_width = std::max(m_width, width);
}

void ProgressLine::Erase() {
  if (m_width == 0) return;
  std::fprintf(stderr, "\r%s\r", std::string(m_width, ' ').c_str());
  std::fflush(stderr);
  m_width = 0;
}

}  // namespace ostrel::sim
