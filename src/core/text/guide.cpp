/*
 * Picks the guide's page for a language and takes the example's name out of a link.
 */
#include "text/guide.hpp"

#include <string>

namespace ostrel::guide {

std::string_view Html(std::string_view language) {
  std::string_view polish;
  const std::string wanted = "guide_" + std::string(language) + ".html";
  for (const EmbeddedFile& page : Pages()) {
    if (page.name == wanted) return page.bytes;
    // Remembered on the way, so one pass is enough whichever page comes first.
    if (page.name == "guide_pl.html") polish = page.bytes;
  }
  return polish;
}

std::optional<std::string_view> ExampleOfLink(std::string_view href) {
  constexpr std::string_view kScheme = "example:";
  // A bare "example:" names nothing.
  if (!href.starts_with(kScheme) || href.size() == kScheme.size()) return std::nullopt;
  return href.substr(kScheme.size());
}

}  // namespace ostrel::guide
