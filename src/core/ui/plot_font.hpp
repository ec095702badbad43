#pragma once
// The plot font: the font a Canvas writes a plot's texts in (its title, the
// numbers on its axes, the labels). Each front-end asks its own font system for it,
// which picks a stand-in where the face is missing.

#include <string_view>

namespace ostrel::ui {

inline constexpr std::string_view PlotFontFace = "Verdana";
inline constexpr int PlotFontPoints = 8;

}  // namespace ostrel::ui
