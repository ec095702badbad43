/*
 * Holds two constant tables, one of the form's fields and one of tooltips for other controls, and
 * the searches over them. FindField and FindFieldByName scan the field table from the front and
 * return a pointer into it, which stays valid for the whole run. ToolTip asks the field table
 * first and turns to the second table for the rest.
 */
#include "form/form_fields.hpp"

#include <algorithm>
#include <utility>

#include "form/ids.hpp"
#include "text/translate.hpp"

namespace ostrel::form {
namespace {

using P = RegulatorProblem;

// Columns are id, name, initial text, tooltip, member and typed. The three texts share one type,
// so swapping them still compiles. Names must stay unique, since a search stops at the first
// match. Y01 and the amplitude have a null member, so code that stores through member must test it
// first. Y01's text agrees with the other rows: C11 * X01 + C12 * X02 = 10 * 0 + 1 * (-2) = -2.
constexpr FormField kFields[] = {
    {ids::A11, "A11", "0", "A11", &P::A11},
    {ids::A12, "A12", "1", "A12", &P::A12},
    {ids::A21, "A21", "0", "A21", &P::A21},
    {ids::A22, "A22", "0", "A22", &P::A22},
    {ids::B1, "B1", "0", "B1", &P::B1},
    {ids::B2, "B2", "10", "B2", &P::B2},
    {ids::Ar11, "Ar11", "0", "Ar11", &P::Ar11},
    {ids::Ar12, "Ar12", "1", "Ar12", &P::Ar12},
    {ids::Ar21, "Ar21", "0", "Ar21", &P::Ar21},
    {ids::Ar22, "Ar22", "0", "Ar22", &P::Ar22},
    {ids::Br1, "Br1", "0", "Br1", &P::Br1},
    {ids::Br2, "Br2", "10", "Br2", &P::Br2},
    {ids::C11, "C11", "10", "C11", &P::C1},
    {ids::C12, "C12", "1", "C12", &P::C2},
    {ids::X01, "X01", "0", "X01", &P::X01},
    {ids::X02, "X02", "-2", "X02", &P::X02},
    {ids::Y01, "Y01", "-2", "Y01", nullptr, false},
    {ids::Q11, "Q11", "1", "Q11", &P::Q11},
    {ids::Q12, "Q12", "1", "Q12", &P::Q12},
    {ids::Q21, "Q21", "1", "Q21", &P::Q21},
    {ids::Q22, "Q22", "2", "Q22", &P::Q22},
    {ids::F11, "F11", "2", "F11", &P::F11},
    {ids::F12, "F12", "0", "F12", &P::F12},
    {ids::F21, "F21", "0", "F21", &P::F21},
    {ids::F22, "F22", "1", "F22", &P::F22},
    {ids::R, "R", "0.5", "R", &P::R},
    {ids::ParamA, "a", "5", "a", &P::a},
    {ids::ParamB, "b", "2", "b", &P::b},
    {ids::ParamC, "c", "0", "c", &P::c},
    {ids::Tk, "Tk", "5", OSTREL_TR("Czas końcowy"), &P::Tk},
    {ids::Tr, "Tr", "5", OSTREL_TR("Czas regulacji"), &P::Tr},
    {ids::Amplitude, "amplitude", "1.0", OSTREL_TR("Amplituda zakłóceń"), nullptr},
};

// Tooltips of the controls that are not fields.
constexpr std::pair<int, std::string_view> kOtherToolTips[] = {
    {ids::ModeList, OSTREL_TR("Tryb regulatora")},
    {ids::RandomX, OSTREL_TR("Włancza losowe zakłócenia stanu")},
    {ids::RandomU, OSTREL_TR("Włancza losowe zakłócenia sterowania")},
    {ids::DiracX, OSTREL_TR("Zakłócenia Stanu impulsem Diraca")},
    {ids::DiracU, OSTREL_TR("Zakłócenia Sterowania impulsem Diraca")},
    {ids::StepX, OSTREL_TR("Włancza zakłócenia Stanu skokiem")},
    {ids::StepU, OSTREL_TR("Włancza zakłócenia Sterowania skokiem")},
    {ids::ClearAll, OSTREL_TR("Czyści wszystkie wykresy")},
    {ids::Start, OSTREL_TR("Rozpoczyna symulację")},
    {ids::Pause, OSTREL_TR("Wstrzymuje / wznawia symulację")},
    {ids::Stop, OSTREL_TR("Zatrzymuje symulację")},
};

}  // namespace

std::span<const FormField> FormFields() { return kFields; }

const FormField* FindField(int id) {
  const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                               [id](const FormField& f) { return f.id == id; });
  return it == std::end(kFields) ? nullptr : &*it;
}

// The match is exact, case included: "a" finds ParamA, while "A" finds nothing and gives nullptr.
const FormField* FindFieldByName(std::string_view name) {
  const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                               [name](const FormField& f) { return f.name == name; });
  return it == std::end(kFields) ? nullptr : &*it;
}

std::string_view ToolTip(int id) {
  // A field's own tooltip wins, so an entry with the same id in kOtherToolTips would not be
  // reached.
  if (const FormField* field = FindField(id)) return field->tooltip;
  for (const auto& [control, tip] : kOtherToolTips)
    if (control == id) return tip;
  return {};
}

}  // namespace ostrel::form
