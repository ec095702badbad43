/*
 * Serves two fixed lists of display texts, whole or one at a time; a place outside a list gives an
 * empty view.
 */
#include "form/choices.hpp"

#include <array>

#include "text/translate.hpp"

namespace ostrel::form {
namespace {

constexpr std::array<std::string_view, 3> kModes = {
    OSTREL_TR("Stabilizacja stanu"), OSTREL_TR("Stabilizacja wyjścia"), OSTREL_TR("Nadążanie")};
constexpr std::array<std::string_view, 3> kReferences = {"z(t)=a t+b", "z(t)=a sin(bt)+c",
                                                         "z(t)=a(1-exp(-bt))+c"};

}  // namespace

std::span<const std::string_view> ModeTexts() { return kModes; }

// The enumerator's value is the index into kModes, so the array must follow the enum's order; a
// negative value becomes a huge std::size_t and gives the empty view too.
std::string_view ModeText(RegulatorMode mode) {
  const auto index = static_cast<std::size_t>(mode);
  return index < kModes.size() ? kModes[index] : std::string_view();
}

std::span<const std::string_view> ReferenceTexts() { return kReferences; }

std::string_view ReferenceText(int index) {
  return index >= 0 && index < static_cast<int>(kReferences.size()) ? kReferences[index]
                                                                     : std::string_view();
}

}  // namespace ostrel::form
