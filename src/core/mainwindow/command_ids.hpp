#pragma once

#include "mainwindow/examples.hpp"

namespace ostrel {

// The window's command ids, clear of the ids in use elsewhere: the about item of
// the system menu (16) and what it answers (0-31), the plots' scroll bars (100,
// 101), the form's controls (1000-1070) and the plots' commands (32772-32788).
namespace cmd {
// The menus themselves.
inline constexpr int FileMenu = 2000, SimulationMenu = 2050, ViewMenu = 2100, HelpMenu = 2200;
// Plik.
inline constexpr int Open = 2001, Save = 2002, RecentMenu = 2003, ExamplesMenu = 2004,
                     Export = 2005, Quit = 2006, Print = 2007, CopyLink = 2008, OpenLink = 2009;
// Symulacja: the form's run buttons and its "X", each enabled as its control is.
inline constexpr int Start = 2051, Pause = 2052, Stop = 2053, ClearPlots = 2054;
// Widok.
inline constexpr int Analysis = 2101, SpeedMenu = 2102, LanguageMenu = 2103, PlotSizeMenu = 2104,
                     RunList = 2105;
// The speeds, in the order of the menu (RunSpeed's order), and the languages
// (KnownLanguages' order).
inline constexpr int FirstSpeed = 2110, FirstLanguage = 2120;
// The plots' sizes, in the order of ui::PlotSizePercents.
inline constexpr int FirstPlotSize = 2130;
// Pomoc.
inline constexpr int About = 2201, Guide = 2202;
// The recent files, newest first, and the placeholder of an empty list.
inline constexpr int NoRecentFile = 2300, FirstRecentFile = 2301;
// The examples in their order, and the placeholder of an empty list.
inline constexpr int NoExample = 2400, FirstExample = 2401, MaxExamples = ostrel::MaxExamples;
}  // namespace cmd

}  // namespace ostrel
