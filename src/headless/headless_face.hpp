#pragma once
// The window's commands without windows: files are chosen from a script, saved
// files and pictures are kept in memory, and what the commands asked is recorded.
// Like the headless backend's boxes, a file may be chosen at once or held back
// until the test answers it, as a page's file input answers.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/window_commands.hpp"

namespace ostrel::headless {

class HeadlessFace : public WindowFace {
 public:
  void ChooseFile(const FileRequest& request, FileChosen chosen) override {
    requests.push_back(request);
    if (deferChoices) {
      pendingChoices.push_back(std::move(chosen));
      return;
    }
    chosen(NextChoice());
  }
  void Download(std::string_view name, std::string_view bytes) override {
    downloads.emplace_back(std::string(name), std::string(bytes));
  }
  // A stand-in for a raster picture: the format and the layout's size, or nothing
  // when told to fail.
  std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots, std::string_view,
                            pictures::Format format) override {
    if (failPictures) return {};
    const pictures::Layout layout = pictures::LayOut(plots);
    return (format == pictures::Format::Pdf ? "pdf " : "png ") + std::to_string(layout.width) + "x" +
           std::to_string(layout.height);
  }
  // The same for one plot: its size and scale.
  std::string PlotPng(ui::PlotClient&, int width, int height, double scale) override {
    if (failPictures) return {};
    std::string picture = "png ";
    picture += std::to_string(width) + "x";
    picture += std::to_string(height) + " at ";
    picture += std::to_string(static_cast<int>(scale));
    return picture;
  }
  void CopyPng(std::string png, std::function<void(bool)> copied) override {
    if (clipboardRefuses) {
      copied(false);
      return;
    }
    clipboard = std::move(png);
    copied(true);
  }
  void Print(std::string_view svg) override { prints.emplace_back(svg); }
  void ShowAnalysisWindow() override { ++analysisWindows; }
  void ShowRunList(bool asked) override {
    ++runListWindows;
    runListAsked = asked;
  }
  void RunsChanged() override { ++runsChanges; }
  void CloseWindow() override { ++closes; }
  void CommandsChanged() override { ++changes; }
  void RepaintPlots() override { ++repaints; }
  void ShowSetup(const SetupShown& shown) override { setups.push_back(shown); }
  void CopyText(std::string text, std::function<void(bool copied)> copied) override {
    if (clipboardRefuses) {
      copied(false);
      return;
    }
    clipboardText = std::move(text);
    copied(true);
  }
  std::string PageAddress() const override { return pageAddress; }
  void AskText(const TextRequest& request, TextEntered entered) override {
    textRequests.push_back(request);
    std::optional<std::string> text;
    if (!texts.empty()) {
      text = std::move(texts.front());
      texts.pop_front();
    }
    entered(std::move(text));
  }
  void ShowGuide(std::string_view title, std::string_view html) override {
    guides.emplace_back(std::string(title), std::string(html));
  }

  // Answers the file requests held back, oldest first, from choices.
  int AnswerPending() {
    int answered = 0;
    while (!pendingChoices.empty()) {
      FileChosen chosen = std::move(pendingChoices.front());
      pendingChoices.pop_front();
      ++answered;
      chosen(NextChoice());
    }
    return answered;
  }

  // The answers of the next file requests, in order; when none is left, the user
  // cancels.
  std::deque<std::optional<ChosenFile>> choices;
  bool deferChoices = false;
  std::deque<FileChosen> pendingChoices;
  bool failPictures = false;
  bool clipboardRefuses = false;

  std::vector<FileRequest> requests;
  std::vector<std::pair<std::string, std::string>> downloads;  // (name, bytes)
  std::string clipboard;
  std::vector<std::string> prints;
  std::vector<SetupShown> setups;  // each shown, in order
  std::string clipboardText;
  std::string pageAddress;
  // The answers of the next text boxes, in order; when none is left, cancelled.
  std::deque<std::optional<std::string>> texts;
  std::vector<TextRequest> textRequests;
  std::vector<std::pair<std::string, std::string>> guides;  // (title, html) of each opening
  int analysisWindows = 0, closes = 0, changes = 0, repaints = 0;
  int runListWindows = 0, runsChanges = 0;
  bool runListAsked = false;

 private:
  std::optional<ChosenFile> NextChoice() {
    if (choices.empty()) return std::nullopt;
    std::optional<ChosenFile> next = std::move(choices.front());
    choices.pop_front();
    return next;
  }
};

}  // namespace ostrel::headless
