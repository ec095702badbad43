#pragma once
// The disturbances a user gives a run, as the form's buttons give them.

namespace ostrel {

// The form's disturbance buttons: Dirac U and Dirac X are pushed, the others
// toggle. "Los. X" is read by each tick as it begins, so pressing it applies nothing.
enum class DisturbanceButton { DiracU, StepU, RandomU, DiracX, StepX, RandomX };

// A disturbance as its button was pressed: the button, its check mark then and the
// amplitude then.
struct Disturbance {
  DisturbanceButton button;
  bool on;
  double amplitude;
  friend bool operator==(const Disturbance&, const Disturbance&) = default;
};

}  // namespace ostrel
