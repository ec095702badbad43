#pragma once
// The commands of a plot's context menu.

namespace ostrel::plotcmd {

inline constexpr int Line = 32772;     // "Liniowy"
inline constexpr int Points = 32773;   // "Punktowy"
inline constexpr int Clear = 32774;    // "Wyczyść"
inline constexpr int Axes = 32775;     // "Osie"
inline constexpr int Save = 32776;     // "Zapisz" (semicolons)
inline constexpr int SaveCsv = 32777;  // "Zapisz CSV" (commas)
inline constexpr int Grid = 32778;     // "Siatka"
inline constexpr int ZoomIn = 32781;   // "Powiększ"
inline constexpr int ZoomOut = 32782;  // "Pomniejsz"
inline constexpr int Fit = 32784;      // "Dopasuj"
inline constexpr int Labels = 32785;   // "Opisy"
// Pictures of the plot, drawn by the window that hosts it (PlotHost).
inline constexpr int CopyPicture = 32786;  // "Kopiuj obraz"
inline constexpr int SavePicture = 32787;  // "Zapisz obraz…"
// The runs' names in a box in the corner.
inline constexpr int Legend = 32788;  // "Legenda"

}  // namespace ostrel::plotcmd
