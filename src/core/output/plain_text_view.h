// TVEMText, the plain-text window the report window's "&Zobraz.." opens:
// the report's text as it stands, read-only, in the editor font, and its
// find dialog, which searches downward from the caret and says so when the
// text is not there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sys/env.h"

namespace orvo {

inline constexpr std::string_view kPlainTextCaption = "   Zobrazeni/Editace ASCII textoveho souboru ";
inline constexpr std::string_view kPlainFindCaption = "Zadej hledany retezec";

class PlainTextView {
 public:
  explicit PlainTextView(Env& env) : env_(env) {}

  // The lines shown, joined by "\n" as the window's text holds them, so
  // that a position in Text() is a position in the window.
  void SetLines(const std::vector<std::string>& lines);
  const std::string& Text() const { return text_; }

  // The first occurrence of `needle` at or after `from`, letter case aside
  // unless `matchCase`; npos after the message "Retezec nebyl nalezen !"
  // naming the text (and for an empty needle, silently).
  size_t Find(std::string_view needle, size_t from, bool matchCase) const;

 private:
  Env& env_;
  std::string text_;
  mutable std::optional<std::string> folded_;  // upper-cased once, when first needed
};

}  // namespace orvo
