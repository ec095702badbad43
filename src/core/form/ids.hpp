#pragma once
// Identifiers of the main window's controls, the run timer and the other fixed
// numbers the main window's logic and the backends share.

namespace ostrel::ids {

// Plant, model and output row.
inline constexpr int A11 = 1000, A12 = 1003, A21 = 1004, A22 = 1005;
inline constexpr int B1 = 1006, B2 = 1008;
inline constexpr int Ar11 = 1064, Ar12 = 1065, Ar21 = 1066, Ar22 = 1067;
inline constexpr int Br1 = 1068, Br2 = 1069;
inline constexpr int C11 = 1033, C12 = 1034;
// Initial conditions.
inline constexpr int X01 = 1015, X02 = 1016, Y01 = 1031;
// Weights.
inline constexpr int Q11 = 1001, Q12 = 1007, Q21 = 1010, Q22 = 1019;
inline constexpr int F11 = 1002, F12 = 1024, F21 = 1025, F22 = 1026;
inline constexpr int R = 1030;
// Reference function.
inline constexpr int FunctionList = 1040;
inline constexpr int ParamA = 1041, ParamB = 1042, ParamC = 1043;
// Run control.
inline constexpr int Tk = 1062, Tr = 1070;
inline constexpr int Start = 1014, Pause = 1018, Stop = 1017;
inline constexpr int ClearAll = 1063;
inline constexpr int ModeList = 1037;
inline constexpr int StatusLine = 1039;
// Disturbances.
inline constexpr int Amplitude = 1027, AmplitudeSpin = 1028;
inline constexpr int DiracU = 1009, StepU = 1011, RandomU = 1036;
inline constexpr int DiracX = 1022, StepX = 1023, RandomX = 1029;
// Plots.
inline constexpr int PlotPhaseOrOutput = 1012;  // "x2(x1)" or "y(t)", top right
inline constexpr int PlotU = 1013;              // "u(t)", bottom right
inline constexpr int PlotX1 = 1020;             // "x1(t)", top left
inline constexpr int PlotX2 = 1021;             // "x2(t)", bottom left
// The main window itself as a focus target: no control has the focus.
inline constexpr int WindowItself = 0;
// Bracket glyphs: every control from the first to the last is a grey bracket.
inline constexpr int FirstBracket = 1044, LastBracket = 1061;

// The run timer.
inline constexpr int RunTimer = 18;
inline constexpr int RunTimerPeriodMs = 50;
// Continues the run's work as soon as the window has served its events (period 0):
// the rest of a tick worked in slices, the further ticks of one run-timer expiry,
// and every batch of work at the speed "as fast as the machine can".
inline constexpr int ContinueTimer = 19;


// Scroll bars of a plot.
inline constexpr int PlotHScroll = 100, PlotVScroll = 101;

// The about item of the window menu.
inline constexpr int AboutCommand = 16;

}  // namespace ostrel::ids
