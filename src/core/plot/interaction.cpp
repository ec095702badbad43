// The plot's context menu, pointer readout and save commands.

#include "plot/wykres.hpp"

namespace ostrel {

Wykres::MenuChecks Wykres::ContextMenuChecks() const { return {}; }
void Wykres::OnCommand(int) {}
void Wykres::OnMouseMove(int, int) {}
void Wykres::OnLButtonDblClk() {}
void Wykres::Save(char) {}

}  // namespace ostrel
