/*
 * Turns the form's texts into a regulator problem, or into the message of the first check that
 * fails. FieldValue is the single reading of a field: ReadProblem stores its result and
 * MisreadNote reports it, so a note shows the number Start would use. ReadProblem fills the
 * problem as it goes, so after a refusal it is only partly written and the caller must not use it.
 */
#include "mainwindow/problem_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// The order in which Start reads and checks the fields.
constexpr int kModelFields[] = {ids::A11, ids::A12, ids::A21, ids::A22, ids::B1, ids::B2,
                                ids::Ar11, ids::Ar12, ids::Ar21, ids::Ar22, ids::Br1, ids::Br2,
                                ids::C11, ids::C12};
// Read in the state mode only; Q11 and F11 are read apart because the other modes need them too.
constexpr int kStateWeightFields[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

// What the number reader passes over before a number, and what may follow one.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// A sample buffer larger than this cannot be counted in 32 bits.
constexpr double kCapacityLimit = 4294967296.0;  // 2^32
// Converting a double of 2^31 or more to a 32-bit signed integer is undefined, so the value is
// compared with this before the cast.
constexpr double kTickLimit = 2147483648.0;      // 2^31

}  // namespace

// The id must be that of a form field, since the lookup's result is used without a test.
std::string OutOfRange(int id, const Language& language) {
  return language.Translate(OSTREL_TR("Wartość pola %1 jest poza zakresem"), {form::FindField(id)->name});
}

double FieldValue(int id, std::string_view text) {
  const double value = ReadNumber(text);
  // Written as a negation so that NaN also becomes 1, as "0" and "-3" do; ReadProblem can then
  // divide by Tk.
  if ((id == ids::Tk || id == ids::Tr) && !(value > 0)) return 1;
  return value;
}

std::optional<std::string> MisreadNote(int id, std::string_view text, const Language& language) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  const std::size_t last = text.find_last_not_of(kBlanks);
  // The length counts from the start of the text, leading blanks included: in " 1.5 " last is 3,
  // so a full reading has length 4. In "1,5" last is 2 but the reader stops after 1 character,
  // which leads to the note.
  if (first != std::string_view::npos && ReadNumberLength(text) == last + 1) return std::nullopt;
  std::string note = language.Translate(OSTREL_TR("Odczytano jako %1"), {FormatG(FieldValue(id, text))});
  const std::string_view typed =
      first == std::string_view::npos ? std::string_view() : text.substr(first, last + 1 - first);
  if (typed.find(',') != std::string_view::npos) {
    std::string pointed(typed);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    note = language.Translate(OSTREL_TR("%1; ułamki pisz z kropką: %2"), {note, pointed});
  }
  return note;
}

void MarkIfMisread(form::FormModel& form, int id, const Language& language) {
  const std::optional<std::string> note = MisreadNote(id, form.Text(id), language);
  form.Mark(id, note ? std::string_view(*note) : std::string_view());
}

std::optional<std::string> ReadProblem(const form::FormModel& form, bool hasReference,
                                       RegulatorProblem& p, const Language& language) {
  // Reads a field into its place in the problem. A number too large for a double
  // ends Start with a message naming the field, instead of filling the tables with
  // infinities.
  std::optional<std::string> refusal;
  // On false the message is in refusal, which the caller returns; the infinite value is not
  // stored.
  const auto read = [&](int id) {
    const double value = FieldValue(id, form.Text(id));
    if (std::isinf(value)) {
      refusal = OutOfRange(id, language);
      return false;
    }
    p.*form::FindField(id)->member = value;
    return true;
  };

  if (!read(ids::ParamA) || !read(ids::ParamB) || !read(ids::ParamC)) return refusal;
  for (int id : kModelFields)
    if (!read(id)) return refusal;

  if (!read(ids::R)) return refusal;
  // Must precede the division below; the negated test refuses NaN as well as zero and negative
  // numbers.
  if (!(p.R > 0)) return language.Translate(OSTREL_TR("R powinno być dodatnie"));
  p.invR = 1 / p.R;

  if (!read(ids::Q11) || !read(ids::F11)) return refusal;
  if (p.mode == RegulatorMode::StateStabilization) {
    for (int id : kStateWeightFields)
      if (!read(id)) return refusal;
    if (!IsPositiveSemidefinite(p.Q11, p.Q12, p.Q21, p.Q22))
      return language.Translate(OSTREL_TR("Macierz Q powinna być dodatnio półokreślona !"));
    if (!IsPositiveSemidefinite(p.F11, p.F12, p.F21, p.F22))
      return language.Translate(OSTREL_TR("Macierz F powinna być dodatnio półokreślona !"));
  } else {
    if (p.Q11 < 0) return language.Translate(OSTREL_TR("Q nie może być ujemne"));
    if (p.F11 < 0) return language.Translate(OSTREL_TR("F nie może być ujemne"));
  }

  if (!read(ids::X01) || !read(ids::X02)) return refusal;
  // The output at the start, by the formula PlotPanel::OnFeed plots, so C1 and C2 must already be
  // set.
  p.Y0 = p.X01 * p.C1 + p.X02 * p.C2;

  if (!read(ids::Tr) || !read(ids::Tk)) return refusal;

  p.h = p.Tk / GridIntervals;
  // A grid step that vanishes in the sub-steps would never move the time on.
  if (!(p.h / 100 > 0)) return language.Translate(OSTREL_TR("Tk jest za małe"));
  const double perTick = 10000 / p.Tk;
  // The fraction is dropped: Tk = 3 gives 3333. Tk = 20000 gives 0.5 and so 0, and a Tk of
  // 0.000001 gives 10^10, past the limit, which is also stored as 0.
  p.intervalsPerTick = perTick < kTickLimit ? static_cast<std::int32_t>(perTick) : 0;
  const double samples = 200000 * p.Tr;
  if (std::isinf(samples))
    return language.Translate(OSTREL_TR("Tr jest za duże: iloczyn 200000·Tr (Tr=%1) wychodzi poza "
                               "zakres liczb"),
                     {FormatG(p.Tr)});
  const double capacity = samples / p.Tk;
  // With Tk = 1, Tr = 21474 gives 4294800000 samples and passes, while 21475 gives 4295000000 and
  // is refused. An infinite quotient fails the test too, so the cast below stays in range.
  if (!(capacity < kCapacityLimit))
    return language.Translate(OSTREL_TR("Tr jest za duże w stosunku do Tk: za dużo próbek"));
  p.sampleCapacity = static_cast<std::uint32_t>(capacity);

  // Checked last, so a wrong number in a field is reported before a missing reference.
  if (p.mode == RegulatorMode::Tracking && !hasReference)
    return language.Translate(OSTREL_TR("Wybierz funkcję Z"));
  return std::nullopt;
}

}  // namespace ostrel
