#include "mainwindow/problem_reader.hpp"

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
constexpr int kStateWeightFields[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

// A sample buffer larger than this cannot be counted in 32 bits.
constexpr double kCapacityLimit = 4294967296.0;  // 2^32
constexpr double kTickLimit = 2147483648.0;      // 2^31

}  // namespace

std::string OutOfRange(int id) {
  return Translate(OSTREL_TR("Wartość pola %1 jest poza zakresem"), {form::FindField(id)->name});
}

std::optional<std::string> ReadProblem(const ui::Backend& form, bool hasReference,
                                       RegulatorProblem& p) {
  // Reads a field into its place in the problem. A number too large for a double
  // ends Start with a message naming the field, instead of filling the tables with
  // infinities.
  std::optional<std::string> refusal;
  const auto read = [&](int id) {
    const double value = ReadNumber(form.GetText(id));
    if (std::isinf(value)) {
      refusal = OutOfRange(id);
      return false;
    }
    p.*form::FindField(id)->member = value;
    return true;
  };

  if (!read(ids::ParamA) || !read(ids::ParamB) || !read(ids::ParamC)) return refusal;
  for (int id : kModelFields)
    if (!read(id)) return refusal;

  if (!read(ids::R)) return refusal;
  if (!(p.R > 0)) return Translate(OSTREL_TR("R powinno być dodatnie"));
  p.invR = 1 / p.R;

  if (!read(ids::Q11) || !read(ids::F11)) return refusal;
  if (p.mode == RegulatorMode::StateStabilization) {
    for (int id : kStateWeightFields)
      if (!read(id)) return refusal;
    if (!IsPositiveSemidefinite(p.Q11, p.Q12, p.Q21, p.Q22))
      return Translate(OSTREL_TR("Macierz Q powinna być dodatnio półokreślona !"));
    if (!IsPositiveSemidefinite(p.F11, p.F12, p.F21, p.F22))
      return Translate(OSTREL_TR("Macierz F powinna być dodatnio półokreślona !"));
  } else {
    if (p.Q11 < 0) return Translate(OSTREL_TR("Q nie może być ujemne"));
    if (p.F11 < 0) return Translate(OSTREL_TR("F nie może być ujemne"));
  }

  if (!read(ids::X01) || !read(ids::X02)) return refusal;
  p.Y0 = p.X01 * p.C1 + p.X02 * p.C2;

  if (!read(ids::Tr)) return refusal;
  if (!(p.Tr > 0)) p.Tr = 1;
  if (!read(ids::Tk)) return refusal;
  if (!(p.Tk > 0)) p.Tk = 1;

  p.h = p.Tk / GridIntervals;
  // A grid step that vanishes in the sub-steps would never move the time on.
  if (!(p.h / 100 > 0)) return Translate(OSTREL_TR("Tk jest za małe"));
  const double perTick = 10000 / p.Tk;
  p.intervalsPerTick = perTick < kTickLimit ? static_cast<std::int32_t>(perTick) : 0;
  const double samples = 200000 * p.Tr;
  if (std::isinf(samples))
    return Translate(OSTREL_TR("Tr jest za duże: iloczyn 200000·Tr (Tr=%1) wychodzi poza "
                               "zakres liczb"),
                     {FormatG(p.Tr)});
  const double capacity = samples / p.Tk;
  if (!(capacity < kCapacityLimit))
    return Translate(OSTREL_TR("Tr jest za duże w stosunku do Tk: za dużo próbek"));
  p.sampleCapacity = static_cast<std::uint32_t>(capacity);

  if (p.mode == RegulatorMode::Tracking && !hasReference)
    return Translate(OSTREL_TR("Wybierz funkcję Z"));
  return std::nullopt;
}

}  // namespace ostrel
