#pragma once
// The order Tab walks the main form in, in every face: the plant (A, B, Ar, Br, C),
// the initial state, the weights (Q, R, F), the reference, the mode, Tk and Tr,
// Start, Pauza, Stop, the "X", the disturbances, and then the plots, left to right
// and top to bottom. It follows what the form is about, not the order its controls
// were laid out in. A control that is disabled or hidden is passed over.

#include <span>

namespace ostrel::form {

// The controls that take the focus, in the order Tab gives it to them.
std::span<const int> TabOrder();

}  // namespace ostrel::form
