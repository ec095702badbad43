/*
 * Finds a text's translation by binary search in the generated catalogue, which must be sorted as
 * the comparison here orders it.
 */
#include "text/catalogue.hpp"

#include <algorithm>

namespace ostrel {

std::optional<std::string_view> EnglishText(std::string_view source) {
  const detail::CatalogueEntry* first = detail::kEnglishCatalogue;
  const detail::CatalogueEntry* last = first + detail::kEnglishCatalogueSize;
  const auto found = std::lower_bound(
      first, last, source,
      [](const detail::CatalogueEntry& entry, std::string_view text) {
        return std::string_view(entry.source) < text;
      });
  // lower_bound gives the first entry not below the source, which may be another text.
  if (found == last || found->source != source) return std::nullopt;
  return std::string_view(found->translation);
}

}  // namespace ostrel
