/*
 * Turns the plots into picture files, clipboard images and printed pages. Saving runs in two
 * steps: a file is asked for, and the callback then picks the format, draws the bytes and hands
 * them to Deliver, which writes them or tells why not. The plots, their places and the status text
 * are read only in that second step, so the picture shows them as they stand at the answer.
 * Copying and printing ask for no file and go straight to the face.
 */
#include "mainwindow/picture_export.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "mainwindow/plot_panel.hpp"
#include "text/escape.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

std::vector<FileType> ExportTypes(const Language& language) {
  return {{language.Translate(OSTREL_TR("Obraz PNG (*.png)")), "png"},
          {language.Translate(OSTREL_TR("Rysunek SVG (*.svg)")), "svg"},
          // The page has no PDF of its own: printing gives it there.
          {language.Translate(OSTREL_TR("Dokument PDF (*.pdf)")), "pdf", Desktop}};
}

// The kinds of picture of one plot; the second is drawn at scale 2.
std::vector<FileType> PlotPictureTypes(const Language& language) {
  return {{language.Translate(OSTREL_TR("Obraz PNG (*.png)")), "png"},
          {language.Translate(OSTREL_TR("Obraz PNG dwa razy większy (*.png)")), "png"},
          {language.Translate(OSTREL_TR("Rysunek SVG (*.svg)")), "svg"}};
}
// An index into PlotPictureTypes, to be kept in step with its order: both PNG entries have the
// same extension, so only the index tells them apart.
constexpr std::size_t kTwicePngType = 1;

// Keeps the types whose faces mask shares a bit with face. The chosen type is looked up in this
// shortened list, so the same list must go on to FormatChosen.
std::vector<FileType> TypesIn(Face face, std::vector<FileType> types) {
  std::erase_if(types, [face](const FileType& type) { return (type.faces & face) == 0; });
  return types;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::optional<pictures::Format> FormatOfExtension(std::string_view extension) {
  if (extension == "png") return pictures::Format::Png;
  if (extension == "svg") return pictures::Format::Svg;
  if (extension == "pdf") return pictures::Format::Pdf;
  return std::nullopt;
}

// The format a picture's file asks for: by its name's extension, else by the type
// chosen; a PNG where neither names one the types offer.
pictures::Format FormatChosen(std::string_view name, std::size_t type, const std::vector<FileType>& types) {
  const std::string extension = Utf8(FsPath(name).extension());
  // The extension comes with its dot, so "plot.SVG" gives ".SVG" and then "svg". The empty case is
  // split off because substr(1) throws on an empty string.
  std::optional<pictures::Format> format =
      FormatOfExtension(extension.empty() ? std::string() : Lower(extension.substr(1)));
  // Reached for a name with no extension or an unknown one, such as "plot.txt"; an index past the
  // list leaves the format unset.
  if (!format && type < types.size()) format = FormatOfExtension(types[type].extension);
  // A known extension can still be one not offered: ".pdf" for a single plot, whose types hold no
  // PDF, ends as PNG.
  const bool offered = format && std::any_of(types.begin(), types.end(), [&](const FileType& offer) {
                         return FormatOfExtension(offer.extension) == format;
                       });
  return offered ? *format : pictures::Format::Png;
}

FileRequest PictureRequest(std::vector<FileType> types) {
  FileRequest request;
  request.save = true;
  request.types = std::move(types);
  request.suggestedName = "Ostrel.png";
  return request;
}

}  // namespace

void PictureExport::ExportPlots() {
  const FileRequest request = PictureRequest(TypesIn(m_faceKind, ExportTypes(m_language)));
  // The answer may come after this function has returned, so the callback owns a copy of the
  // types; this object must still exist then.
  m_files.Choose(request, UserSettings::Folder::Pictures,
                 [this, types = request.types](std::optional<ChosenFile> chosen) {
                   if (chosen) ExportTo(*chosen, types);
                 });
}

void PictureExport::ExportTo(const ChosenFile& chosen, const std::vector<FileType>& types) {
  const pictures::Format format = FormatChosen(m_files.NameOf(chosen), chosen.type, types);
  const std::vector<pictures::PlacedPlot> plots = VisiblePlots();
  const std::string text = m_dlg.Status().PictureText();
  const std::string bytes = format == pictures::Format::Svg ? pictures::LayoutSvg(plots, text)
                                                            : m_face.LayoutPicture(plots, text, format);
  Deliver(chosen, bytes, OSTREL_TR("Nie można zapisać wykresów '%1':\n%2"));
}

void PictureExport::PrintPlots() { m_face.Print(pictures::LayoutSvg(VisiblePlots(), m_dlg.Status().PictureText())); }

void PictureExport::CopyPlot(int plotId) {
  const std::optional<ui::Rect> place = PlotPlace(plotId);
  // A plot without a place or with no area is passed over silently, before anything is drawn.
  if (!place || place->Width() <= 0 || place->Height() <= 0) return;
  const auto failed = [this](std::string reason) {
    Tell(m_dlg, m_language.Translate(OSTREL_TR("Nie można skopiować obrazu do schowka:\n%1"), {reason}),
         ui::MessageIcon::Error);
  };
  std::string png = m_face.PlotPng(m_dlg.Plots().Plot(plotId), place->Width(), place->Height(), 1.0);
  if (png.empty()) {
    failed(m_language.Translate(OSTREL_TR("nie udało się narysować obrazu")));
    return;
  }
  // The callback takes its own copy of failed, as the local one may be gone when the answer comes.
  m_face.CopyPng(std::move(png), [this, failed](bool copied) {
    if (!copied) failed(m_language.Translate(OSTREL_TR("brak pozwolenia na zapis do schowka")));
  });
}

void PictureExport::SavePlot(int plotId) {
  const FileRequest request = PictureRequest(PlotPictureTypes(m_language));
  m_files.Choose(request, UserSettings::Folder::Pictures,
                 [this, plotId, types = request.types](std::optional<ChosenFile> chosen) {
                   if (chosen) SavePlotTo(plotId, *chosen, types);
                 });
}

void PictureExport::SavePlotTo(int plotId, const ChosenFile& chosen, const std::vector<FileType>& types) {
  const pictures::Format format = FormatChosen(m_files.NameOf(chosen), chosen.type, types);
  // The plot as its window shows it now (the answer may come after a resize).
  const std::optional<ui::Rect> place = PlotPlace(plotId);
  // A missing place counts as zero size: bytes then stays empty, and Deliver reports that the
  // picture could not be drawn.
  const int width = place ? place->Width() : 0, height = place ? place->Height() : 0;
  ui::PlotClient& plot = m_dlg.Plots().Plot(plotId);
  std::string bytes;
  if (width > 0 && height > 0) {
    if (format == pictures::Format::Svg) {
      bytes = pictures::PlotSvg(plot, width, height, 1.0);
    } else {
      // Twice the size is drawn at scale 2: pens, marks and the font twice as large.
      const int scale = chosen.type == kTwicePngType ? 2 : 1;
      bytes = m_face.PlotPng(plot, width * scale, height * scale, scale);
    }
  }
  Deliver(chosen, bytes, OSTREL_TR("Nie można zapisać obrazu '%1':\n%2"));
}

std::vector<pictures::PlacedPlot> PictureExport::VisiblePlots() const {
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds) {
    const std::optional<ui::Rect> place = PlotPlace(id);
    // Having a place is not enough: outside the state mode PlotX1 and PlotX2 are hidden, and they
    // must stay out of the picture.
    if (!place || !m_dlg.Form().Visible(id)) continue;
    // Only a pointer to the plot is stored, so the list must not outlive the plot panel.
    plots.push_back({&m_dlg.Plots().Plot(id), *place});
  }
  return plots;
}

std::optional<ui::Rect> PictureExport::PlotPlace(int plotId) const { return m_dlg.Backend().ChildRect(plotId); }

void PictureExport::Deliver(const ChosenFile& chosen, const std::string& bytes, const char* message) {
  // Starts out as the drawing failure, which stands when bytes is empty; no file is written in
  // that case. Otherwise the result of the write replaces it.
  io::WriteResult written{false, m_language.Translate(OSTREL_TR("nie udało się narysować obrazu")), false};
  if (!bytes.empty()) written = m_files.Write(chosen, bytes);
  // The message must take the file's name as %1 and the reason as %2. Success is silent.
  if (!written)
    Tell(m_dlg, m_language.Translate(message, {EscapeControls(m_files.Shown(chosen)), written.error}), ui::MessageIcon::Error);
}

}  // namespace ostrel
