/*
 * Keeps the window's layout as one constant table and answers questions about it. Whoever builds
 * the form walks the rows through MainFormControls(), and code that knows only an identifier gets
 * its row from FindControl(). A row's position carries meaning, since other code pairs rows with
 * pixel places by index. For the brackets three functions form a chain: the identifier decides
 * large or small, that decides the cell height, and the height together with a measured font gives
 * the pixel size to ask for.
 */
#include "form/dialog_template.hpp"

#include <algorithm>
#include <array>

#include "text/translate.hpp"

namespace ostrel::form {
namespace {

constexpr DialogTemplate kMainForm{"Ostrel Halvik 2006", "MS Shell Dlg", 8, 523, 330};

// Rows with -1 may repeat, but the other identifiers must stay distinct: FindControl() returns the
// first match and FormModel keeps one state per identifier. FormBlocks() pairs rows with places by
// index, so both must follow the same order. The Spin row 1028 has to come directly after 1027,
// the edit it attaches to.
constexpr ControlTemplate kControls[] = {
    {1000, ControlKind::Edit, "", 25, 12, 26, 12},
    {1003, ControlKind::Edit, "", 52, 12, 26, 12},
    {1004, ControlKind::Edit, "", 25, 26, 26, 12},
    {1005, ControlKind::Edit, "", 52, 26, 26, 12},
    {-1, ControlKind::Label, "A=", 5, 21, 11, 8},
    {-1, ControlKind::Label, "B=", 90, 22, 8, 8},
    {1006, ControlKind::Edit, "", 110, 12, 28, 12},
    {1008, ControlKind::Edit, "", 110, 26, 28, 12},
    {1012, ControlKind::Plot, "", 263, 96, 256, 110},
    {1013, ControlKind::Plot, "", 264, 209, 255, 110},
    {1009, ControlKind::Push, "Dirac U", 483, 9, 33, 14},
    {1014, ControlKind::Push, "Start", 408, 78, 34, 14},
    {1015, ControlKind::Edit, "", 173, 12, 35, 12},
    {1016, ControlKind::Edit, "", 173, 26, 35, 12},
    {-1, ControlKind::Label, "X0=", 153, 22, 14, 8},
    {1017, ControlKind::Push, "Stop", 479, 78, 36, 14},
    {1020, ControlKind::Plot, "", 2, 97, 258, 109},
    {1021, ControlKind::Plot, "", 2, 210, 258, 108},
    {1018, ControlKind::Toggle, OSTREL_TR("Pauza"), 445, 78, 32, 14},
    {1011, ControlKind::Toggle, OSTREL_TR("Skok U"), 483, 24, 33, 15},
    {1023, ControlKind::Toggle, OSTREL_TR("Skok X"), 444, 24, 33, 14},
    {1022, ControlKind::Push, "Dirac X", 444, 9, 33, 14},
    {1027, ControlKind::EditRightAligned, "", 405, 25, 37, 12},
    {1028, ControlKind::Spin, "", 431, 9, 11, 14},
    {1029, ControlKind::Toggle, OSTREL_TR("Los. X"), 444, 39, 33, 14},
    {1001, ControlKind::Edit, "", 248, 11, 26, 12},
    {1007, ControlKind::Edit, "", 275, 11, 26, 12},
    {1010, ControlKind::Edit, "", 248, 24, 26, 12},
    {1019, ControlKind::Edit, "", 275, 24, 26, 12},
    {1002, ControlKind::Edit, "", 248, 63, 26, 12},
    {1024, ControlKind::Edit, "", 275, 63, 26, 12},
    {1025, ControlKind::Edit, "", 248, 76, 26, 12},
    {1026, ControlKind::Edit, "", 275, 76, 26, 12},
    {-1, ControlKind::Label, "Q=", 230, 19, 11, 8},
    {-1, ControlKind::Label, "F=", 230, 72, 9, 8},
    {1030, ControlKind::Edit, "", 249, 43, 51, 12},
    {-1, ControlKind::Label, "R=", 230, 45, 9, 8},
    {-1, ControlKind::Label, "C=", 6, 78, 11, 8},
    {1033, ControlKind::Edit, "", 25, 76, 26, 12},
    {1034, ControlKind::Edit, "", 53, 76, 26, 12},
    {1037, ControlKind::List, "", 316, 76, 80, 74},
    {1039, ControlKind::LabelBorder, OSTREL_TR("Nacisnij Start"), 2, 319, 517, 10},
    {1040, ControlKind::List, "", 316, 52, 81, 157},
    {1041, ControlKind::Edit, "", 347, 11, 31, 12},
    {1042, ControlKind::Edit, "", 347, 25, 31, 12},
    {1043, ControlKind::Edit, "", 347, 39, 31, 12},
    {-1, ControlKind::Label, "a=", 336, 13, 8, 8},
    {-1, ControlKind::Label, "b=", 336, 27, 8, 8},
    {-1, ControlKind::Label, "c=", 337, 41, 8, 8},
    {-1, ControlKind::Group, OSTREL_TR("Równania obiektu"), 2, 1, 146, 93},
    {-1, ControlKind::Group, OSTREL_TR("Warunki początkowe"), 151, 1, 72, 92},
    {-1, ControlKind::Group, OSTREL_TR("Wskaźnik jakości"), 226, 1, 85, 92},
    {-1, ControlKind::Group, OSTREL_TR("Zadana funkcja"), 313, 1, 86, 66},
    {-1, ControlKind::Group, OSTREL_TR("Sterowanie"), 403, 56, 116, 37},
    {-1, ControlKind::Group, OSTREL_TR("Zakłócenia"), 402, 1, 116, 55},
    {1044, ControlKind::Bracket, "[", 165, 9, 8, 29},
    {1045, ControlKind::Bracket, "[", 167, 74, 8, 18},
    {1046, ControlKind::Bracket, "[", 240, 8, 8, 29},
    {1047, ControlKind::Bracket, "[", 239, 59, 8, 29},
    {1048, ControlKind::Bracket, "]", 209, 9, 8, 29},
    {1049, ControlKind::Bracket, "]", 209, 74, 8, 16},
    {1050, ControlKind::Bracket, "]", 301, 8, 8, 29},
    {1051, ControlKind::Bracket, "]", 301, 59, 8, 29},
    {1052, ControlKind::Bracket, "[", 18, 74, 7, 16},
    {1053, ControlKind::Bracket, "]", 80, 74, 8, 18},
    {1054, ControlKind::Bracket, "[", 17, 9, 8, 29},
    {1055, ControlKind::Bracket, "]", 78, 8, 8, 29},
    {1056, ControlKind::Bracket, "[", 101, 10, 8, 29},
    {1057, ControlKind::Bracket, "]", 138, 9, 8, 29},
    {1062, ControlKind::Edit, "", 425, 64, 30, 12},
    {-1, ControlKind::Label, "Tk=", 409, 66, 14, 8},
    {-1, ControlKind::Label, "Y0=", 153, 78, 14, 8},
    {1031, ControlKind::EditReadOnly, "", 173, 76, 35, 12},
    {1064, ControlKind::Edit, "", 25, 43, 26, 12},
    {1065, ControlKind::Edit, "", 52, 43, 26, 12},
    {1066, ControlKind::Edit, "", 25, 57, 26, 12},
    {1067, ControlKind::Edit, "", 52, 57, 26, 12},
    {1058, ControlKind::Bracket, "[", 17, 40, 8, 29},
    {1059, ControlKind::Bracket, "]", 78, 39, 8, 29},
    {1068, ControlKind::Edit, "", 110, 42, 28, 12},
    {1069, ControlKind::Edit, "", 110, 56, 28, 12},
    {1060, ControlKind::Bracket, "[", 101, 40, 8, 29},
    {1061, ControlKind::Bracket, "]", 138, 39, 8, 29},
    {1070, ControlKind::Edit, "", 478, 64, 30, 12},
    {-1, ControlKind::Label, "Tr=", 463, 66, 13, 8},
    {-1, ControlKind::Group, OSTREL_TR("Tryb"), 313, 67, 86, 26},
    {1063, ControlKind::LabelNotify, "X", 511, 60, 8, 8},
    {-1, ControlKind::Label, "Ar=", 5, 52, 14, 8},
    {-1, ControlKind::Label, "Br=", 90, 52, 13, 8},
    {-1, ControlKind::EtchedLine, "", 480, 9, 1, 45},
    {1036, ControlKind::Toggle, OSTREL_TR("Los. U"), 483, 39, 33, 14},
};

}  // namespace

const DialogTemplate& MainForm() { return kMainForm; }

std::span<const ControlTemplate> MainFormControls() { return kControls; }

// Searches the rows from the top. The pointer leads into the constant table, so it stays valid for
// the whole run and nobody frees it.
const ControlTemplate* FindControl(int id) {
  // Labels and group boxes carry -1, so without this test a search for -1 would return the "A="
  // label, the first such row.
  if (id < 0) return nullptr;
  const auto it = std::find_if(std::begin(kControls), std::end(kControls),
                               [id](const ControlTemplate& c) { return c.id == id; });
  return it == std::end(kControls) ? nullptr : &*it;
}

// Relies on 1044 to 1061 being used for brackets alone and lists the four exceptions, whose rows
// are 16 or 18 units tall against 29 for the rest. A bracket added outside that range counts as
// small until the range is widened.
bool IsLargeBracket(int id) {
  constexpr std::array<int, 4> kSmall{1045, 1049, 1052, 1053};
  return id >= 1044 && id <= 1061 && std::find(kSmall.begin(), kSmall.end(), id) == kSmall.end();
}

// Whatever is not a large bracket gets 24, even an identifier that is no bracket at all.
int BracketCellHeight(int id) { return IsLargeBracket(id) ? 48 : 24; }

// Takes the cell to grow in proportion to the pixel size, which makes the wanted size cellHeight *
// cellHeight / natural. For a cell of 48 that measured 58, this is (2304 + 29) / 58 = 40.
int BracketFontPixelSize(int cellHeight, int natural) {
  // An unmeasured font leaves the size unscaled, and the test also keeps zero out of the division
  // below.
  if (natural <= 0 || natural == cellHeight) return cellHeight;
  // Adding half the divisor turns the truncating division into rounding to nearest. The lower
  // bound matters when the measured cell is very tall: 24 against 2000 gives 1576 / 2000 = 0,
  // raised to 1.
  return std::max(1, (cellHeight * cellHeight + natural / 2) / natural);
}

}  // namespace ostrel::form
