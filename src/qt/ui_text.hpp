#pragma once
// Small conversions at the edge between the program's own types and Qt's:
// UTF-8 text to QString and back, the core's marked texts, text alignment,
// rectangles both ways.

#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "text/escape.hpp"
#include "text/translate.hpp"
#include "ui/backend.hpp"
#include "ui/canvas.hpp"

namespace ostrel::qt {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text the core marked for translation, in the language given.
inline QString CoreText(const Language& language, std::string_view source) {
  return ToQString(language.Translate(source));
}

inline std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A path (or any text from outside) as a message shows it: control characters as escapes.
inline QString Shown(const QString& text) { return ToQString(EscapeControls(ToUtf8(text))); }

// The flags that draw a text from the top of its box, aligned as the core asks.
inline int TextFlags(ui::TextAlign align) {
  switch (align) {
    case ui::TextAlign::Left: return Qt::AlignTop | Qt::AlignLeft;
    case ui::TextAlign::Center: return Qt::AlignTop | Qt::AlignHCenter;
    case ui::TextAlign::Right: return Qt::AlignTop | Qt::AlignRight;
  }
  return Qt::AlignTop | Qt::AlignLeft;
}

// The program's rectangles exclude their right and bottom edges, as QRect's width
// and height do.
inline QRect ToQRect(const ui::Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

inline ui::Rect ToRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace ostrel::qt
