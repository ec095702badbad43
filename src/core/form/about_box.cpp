/*
 * Keeps the about box as one constant template handed out by reference; its caption and command
 * text are only marked here, so whoever shows them must translate them.
 */
#include "form/about_box.hpp"

#include "text/translate.hpp"
#include "version.hpp"

namespace ostrel::form {
namespace {

constexpr AboutBoxTemplate kAboutBox{
    .caption = OSTREL_TR("O Ostrel"),
    .buttonText = "OK",
    .commandText = OSTREL_TR("O Ostrel..."),
    .cx = 228,
    .cy = 68,
    .iconX = 11,
    .iconY = 17,
    .text = {41, 10, 119, 8},
    .button = {171, 21, 50, 16},
};

}  // namespace

const AboutBoxTemplate& AboutBox() { return kAboutBox; }

std::string AboutText() { return "Ostrel " + std::string(DisplayVersion); }

}  // namespace ostrel::form
