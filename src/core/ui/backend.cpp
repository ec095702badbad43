/*
 * Turns a box's button set into translated labels and a fallback answer.
 */
#include "ui/backend.hpp"

#include "text/translate.hpp"

namespace ostrel::ui {

std::vector<ButtonLabel> ButtonLabels(MessageButtons buttons, const Language& language) {
  if (buttons == MessageButtons::Ok) return {{MessageResult::Ok, language.Translate(OSTREL_TR("OK"))}};
  // Both question kinds get the same two buttons; their difference shows in DefaultAnswer.
  return {{MessageResult::Yes, language.Translate(OSTREL_TR("Tak"))},
          {MessageResult::No, language.Translate(OSTREL_TR("Nie"))}};
}

MessageResult DefaultAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::Yes;
    case MessageButtons::YesNoDefaultNo: return MessageResult::No;
  }
  // Reached only by a value outside the three enumerators.
  return MessageResult::Ok;
}

}  // namespace ostrel::ui
