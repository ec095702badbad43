#pragma once
// The page's side of the window's commands: WebFace answers what WindowCommands asks
// of a face (a file to open through the page's file input, a file to save as a
// download), and LocalStorageStore keeps what the program remembers in the
// browser's localStorage. Both call methods of the page object of page.js, which
// owns the file input and the storage and hands chosen files back through the
// module's exported functions (module.cpp).

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/window_commands.hpp"
#include "ui/settings_store.hpp"

namespace ostrel::web {

class WebFace final : public WindowFace {
 public:
  // The words of the boxes it draws itself are in the language given.
  WebFace(emscripten::val page, const Language& language) : m_page(std::move(page)), m_language(language) {}

  // Opening: the page's file input is shown; its answer comes later through
  // Chosen, or never, when the browser tells nothing of a cancel. Saving one kind
  // of file: answered at once with the name proposed, the download then going
  // where the browser puts downloads. Saving where the kinds differ (pictures): the
  // page's save box asks for the name and the kind, and answers through Saved.
  void ChooseFile(const FileRequest& request, FileChosen chosen) override;
  void Download(std::string_view name, std::string_view bytes) override;
  // Raster pictures are drawn on canvases of the page the plots' canvases are
  // drawn with: the core's pixels, the page's text. A PNG only: the page makes no
  // PDF.
  std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                            std::string_view text, pictures::Format format) override;
  std::string PlotPng(ui::PlotClient& plot, int width, int height, double scale) override;
  // Through the browser's Clipboard API, which answers later through Copied.
  void CopyPng(std::string png, std::function<void(bool copied)> copied) override;
  void CopyText(std::string text, std::function<void(bool copied)> copied) override;
  std::string PageAddress() const override;
  void Print(std::string_view svg) override;
  // The window "Analiza regulatora" opens where the module says: the page's
  // window over the form.
  void SetAnalysisWindow(std::function<void()> show) { m_showAnalysis = std::move(show); }
  void ShowAnalysisWindow() override {
    if (m_showAnalysis) m_showAnalysis();
  }
  // The window "Przebiegi" opens in the page, over the form, where the module says.
  void SetRunListWindow(std::function<void(bool asked)> show) { m_showRunList = std::move(show); }
  void ShowRunList(bool asked) override {
    if (m_showRunList) m_showRunList(asked);
  }
  // The page shows the list again where its window is open; then follow, what
  // else shows the runs (the analysis window, of the run chosen).
  void SetRunsFollowed(std::function<void()> follow) { m_runsFollowed = std::move(follow); }
  void RunsChanged() override;
  // A page is closed by its browser: the command that asks this is not the page's.
  void CloseWindow() override {}
  // The page renders its menus again from the tables.
  void CommandsChanged() override { m_page.call<void>("menusChanged"); }
  void RepaintPlots() override { m_page.call<void>("repaintPlots"); }
  // The page's title and its line under the menu bar.
  void ShowSetup(const SetupShown& shown) override;
  // The guide in a window over the form; its links to examples come back through
  // the module's guideLink.
  void ShowGuide(std::string_view title, std::string_view html) override;

  // The page's answer to the file input: a file, or nothing when it was
  // cancelled. An answer with no request under way is dropped.
  void Chosen(std::optional<ChosenFile> file);
  // The save box's answer: the name and the index of the kind chosen, or nothing.
  void Saved(std::optional<ChosenFile> file);
  // The clipboard's answer to the copy of that token.
  void Copied(int token, bool copied);

 private:
  // Draws a plot afresh on the page's picture canvas of that id, width x height.
  void DrawPlot(int id, ui::PlotClient& plot, int width, int height, double scale);

  mutable emscripten::val m_page;
  Language m_language;
  // The open request under way. A new request replaces one never answered: the
  // page has one file input, and it answers the latest.
  FileChosen m_pendingOpen;
  FileChosen m_pendingSave;
  // The copies the clipboard has not answered yet, by token.
  std::map<int, std::function<void(bool)>> m_pendingCopies;
  int m_lastCopy = 0;
  std::function<void()> m_showAnalysis;
  std::function<void(bool)> m_showRunList;
  std::function<void()> m_runsFollowed;
};

// The settings in the page's localStorage, through the page object: a text as it
// is, a list as a JSON array of strings. The page keeps the keys apart from other
// pages of its origin, and reads a store it cannot reach as empty.
class LocalStorageStore final : public ui::SettingsStore {
 public:
  explicit LocalStorageStore(emscripten::val page) : m_page(std::move(page)) {}

  std::string Text(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view value) override;
  std::vector<std::string> Texts(std::string_view key) const override;
  bool SetTexts(std::string_view key, const std::vector<std::string>& values) override;

 private:
  mutable emscripten::val m_page;
};

// The bytes of a Uint8Array from the page.
std::string BytesOf(const emscripten::val& array);

// Menu tables as the page renders them: an array of { command, text, shortcut,
// toolTip, checkable, checked, enabled, faces: ["desktop", "page"], items }.
emscripten::val CommandTable(const std::vector<CommandItem>& items);

// The run list's window as the page renders it: { title, restore, remove,
// exportList, close, columns: the headers, rows: [{ number, color: [r, g, b],
// shown, chosen, going, cells, toolTips, j, jStar }], enabled: { restore, remove,
// exportList }: the buttons that may be pressed }.
emscripten::val RunListTable(const RunListTexts& texts, const std::vector<RunRow>& rows,
                             const RunListButtons& buttons);

}  // namespace ostrel::web
