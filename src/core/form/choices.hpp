#pragma once
// The texts of the form's two lists: the modes and the reference shapes, in the
// lists' order, before translation (the shapes' formulas are alike in every
// language).

#include <span>
#include <string_view>

#include "regulator/problem.hpp"

namespace ostrel::form {

std::span<const std::string_view> ModeTexts();
std::string_view ModeText(RegulatorMode mode);
std::span<const std::string_view> ReferenceTexts();
// The text of a shape by its index in the list; empty for none.
std::string_view ReferenceText(int index);

}  // namespace ostrel::form
