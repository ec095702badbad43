#pragma once
// Pictures of the window's plots: Plik → "Eksportuj wykresy…" (the visible plots
// laid out, with the run's line under them, as PNG, SVG or, where the face makes
// one, PDF), the page's "Drukuj…", and each plot's "Kopiuj obraz" and "Zapisz
// obraz…". SVG is drawn here; raster pictures and PDF by the face. The files go
// where the face's FileStore puts them.

#include <optional>
#include <string>
#include <vector>

#include "mainwindow/command_rows.hpp"
#include "mainwindow/file_store.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/window_face.hpp"
#include "plot/pictures.hpp"

namespace ostrel {

class PictureExport {
 public:
  // The kinds of picture offered are those of the face given.
  PictureExport(COstrelDlg& dlg, WindowFace& face, FileStore& files, Face faceKind,
                const Language& language)
      : m_dlg(dlg), m_face(face), m_files(files), m_faceKind(faceKind), m_language(language) {}
  PictureExport(const PictureExport&) = delete;
  PictureExport& operator=(const PictureExport&) = delete;

  void ExportPlots();
  void PrintPlots();
  // A plot's "Kopiuj obraz" and "Zapisz obraz…", for the plot of that control id.
  void CopyPlot(int plotId);
  void SavePlot(int plotId);

 private:
  void ExportTo(const ChosenFile& chosen, const std::vector<FileType>& types);
  void SavePlotTo(int plotId, const ChosenFile& chosen, const std::vector<FileType>& types);
  // The visible plots where they stand, in the client area's coordinates.
  std::vector<pictures::PlacedPlot> VisiblePlots() const;
  // Where a plot stands now; nothing for a plot the window has not placed.
  std::optional<ui::Rect> PlotPlace(int plotId) const;
  // Puts a picture's bytes into the file chosen; says so when they could not be
  // made or written. message has %1 for the file, %2 the reason.
  void Deliver(const ChosenFile& chosen, const std::string& bytes, const char* message);

  COstrelDlg& m_dlg;
  WindowFace& m_face;
  FileStore& m_files;
  Face m_faceKind;
  Language m_language;
};

}  // namespace ostrel
