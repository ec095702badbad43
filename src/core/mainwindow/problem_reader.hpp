#pragma once
// What Start reads of the form: the problem, checked field by field.

#include <optional>
#include <string>
#include <string_view>

#include "regulator/problem.hpp"
#include "form/form_model.hpp"

namespace ostrel {

// Reads and checks the form into problem (whose mode is set) with its derived
// values: the message of the first failing check otherwise, in the language given.
// hasReference: a reference function is chosen, which the tracking mode needs.
std::optional<std::string> ReadProblem(const form::FormModel& form, bool hasReference,
                                       RegulatorProblem& problem, const Language& language);

// The message for a field whose number no double holds.
std::string OutOfRange(int id, const Language& language);

// The number the form reads a field's text as: the number reader's, and 1 for a
// time (Tk, Tr) that is not positive.
double FieldValue(int id, std::string_view text);

// For a field whose text does not read as typed, what it was read as: its trimmed
// text is empty, or the number reader stops before its end ("1,5", "2e", "0.5x").
// "Odczytano jako 1; ułamki pisz z kropką: 1.5", the second part where a comma
// stands for the point. Nothing for a field that reads as typed.
std::optional<std::string> MisreadNote(int id, std::string_view text, const Language& language);
// Marks a field whose text does not read as typed with that note, or takes the
// mark off.
void MarkIfMisread(form::FormModel& form, int id, const Language& language);

}  // namespace ostrel
