#pragma once
// What Start reads of the form: the problem, checked field by field.

#include <optional>
#include <string>

#include "regulator/problem.hpp"
#include "ui/backend.hpp"

namespace ostrel {

// Reads and checks the form into problem (whose mode is set) with its derived
// values: the message of the first failing check otherwise. hasReference: a
// reference function is chosen, which the tracking mode needs.
std::optional<std::string> ReadProblem(const ui::Backend& form, bool hasReference,
                                       RegulatorProblem& problem);

// The message for a field whose number no double holds.
std::string OutOfRange(int id);

}  // namespace ostrel
