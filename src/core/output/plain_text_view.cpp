#include "core/output/plain_text_view.h"

#include "core/sys/messages.h"
#include "core/sys/text.h"

namespace orvo {

void PlainTextView::SetLines(const std::vector<std::string>& lines) {
  text_.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text_ += '\n';
    text_ += lines[i];
  }
  folded_.reset();
}

size_t PlainTextView::Find(std::string_view needle, size_t from, bool matchCase) const {
  if (needle.empty()) return std::string::npos;
  size_t at = std::string::npos;
  if (from <= text_.size()) {
    // UpperCz maps byte for byte, so positions in the folded text are the
    // text's own.
    if (matchCase) {
      at = text_.find(needle, from);
    } else {
      if (!folded_) folded_ = UpperCz(text_);
      at = folded_->find(UpperCz(needle), from);
    }
  }
  if (at == std::string::npos) InfoBox(env_, "Retezec nebyl nalezen !", "Retezec:  " + std::string(needle));
  return at;
}

}  // namespace orvo
