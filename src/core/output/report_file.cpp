/*
 * Works on a report held as lines, with pages separated by boundary lines. It counts pages, finds
 * a page's first line and its title line, builds a numbered title line, and reads or writes the
 * report file.
 */
#include "core/output/report_file.h"

#include <algorithm>

#include "core/sys/files.h"
#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"

namespace orvo {

// The page count is the number of boundaries plus one, so a report with no boundary, or no lines
// at all, is one page.
int CountPages(const std::vector<std::string>& lines) {
  return 1 + static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                            [](const std::string& l) { return IsPageBoundary(l); }));
}

size_t ReportWidth(const std::vector<std::string>& lines) {
  size_t width = 0;
  for (const auto& l : lines) width = std::max(width, l.size());
  return width;
}

// Returns the index just after the (page-1)th boundary: page 1 starts at 0, and page 2 starts
// right after the first boundary. A page past the last boundary gives nothing.
std::optional<size_t> PageStart(const std::vector<std::string>& lines, int page) {
  if (page < 1) return std::nullopt;
  int passed = 0;
  size_t i = 0;
  while (passed < page - 1) {
    if (i >= lines.size()) return std::nullopt;
    if (IsPageBoundary(lines[i])) ++passed;
    ++i;
  }
  return i;
}

std::optional<size_t> TitleLineOfPage(const std::vector<std::string>& lines, int page) {
  auto start = PageStart(lines, page);
  if (!start) return std::nullopt;
  // The search stops at the next boundary, so a title on a later page is never taken.
  for (size_t i = *start; i < lines.size() && !IsPageBoundary(lines[i]); ++i) {
    if (lines[i].find("STR:") != std::string::npos) return i;
  }
  return std::nullopt;
}

std::string PageTitleLine(std::string_view title, int page, int digits, size_t width) {
  std::string tail = "  STR:" + IntTextZero(page, digits);
  std::string line(title);
  // Spaces pad the title so the page mark ends at the given width. For example, title "A", an
  // 8-byte tail and width 12 give three spaces. A longer title is not cut.
  if (line.size() + tail.size() < width) line.append(width - line.size() - tail.size(), ' ');
  return line + tail;
}

std::string BlankControlChars(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    // Control bytes other than CR, LF and the form feed become spaces.
    if (u < 32 && c != '\r' && c != '\n' && c != kFormFeed) c = ' ';
  }
  return out;
}

// A missing file is reported by the existence check; a read error gets its own message.
std::optional<std::vector<std::string>> ReadReport(Env& env, std::string_view path) {
  if (!FileExistsOrSay(env, path)) return std::nullopt;
  int result = kIoOk;
  auto bytes = env.fs.ReadWhole(path, &result);
  if (!bytes) {
    ErrorBox(env, "Chyba" + IoResultCode(result) + " -Soubor nelze cist !", "Soubor:  " + std::string(path));
    return std::nullopt;
  }
  return SplitReportLines(*bytes);
}

// Returns the file system's result code without showing a message, leaving any reporting to the
// caller.
int WriteReport(Env& env, std::string_view path, const std::vector<std::string>& lines) {
  return env.fs.WriteWhole(path, JoinReportLines(lines));
}

}  // namespace orvo
