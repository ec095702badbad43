#include "form/tab_order.hpp"

#include "form/ids.hpp"

namespace ostrel::form {
namespace {

using namespace ids;

constexpr int kTabOrder[] = {
    // The plant, the model and the output row.
    A11, A12, A21, A22, B1, B2, Ar11, Ar12, Ar21, Ar22, Br1, Br2, C11, C12,
    // The initial state and its output.
    X01, X02, Y01,
    // The weights.
    Q11, Q12, Q21, Q22, R, F11, F12, F21, F22,
    // The reference, the mode and the times.
    FunctionList, ParamA, ParamB, ParamC, ModeList, Tk, Tr,
    // The run.
    Start, Pause, Stop, ClearAll,
    // The disturbances: their amplitude, those of the state, those of the control.
    Amplitude, DiracX, StepX, RandomX, DiracU, StepU, RandomU,
    // The plots.
    PlotX1, PlotPhaseOrOutput, PlotX2, PlotU,
};

}  // namespace

std::span<const int> TabOrder() { return kTabOrder; }

}  // namespace ostrel::form
