/*
 * Shows one item row of a DoklGrid as lines pairing each item column's title with its value.
 * Follow stores the cursor row as given, and Row clamps it into the grid each time it is read.
 */
#include "core/screens/dokl_row_detail.h"

#include <algorithm>

#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

// For example, with 1000 rows a stored row of 1200 reads as 999 and -3 reads as 0; an empty grid
// gives 0.
int DoklRowDetail::Row() const { return std::clamp(row_, 0, std::max(0, grid_.RowCount() - 1)); }

std::string DoklRowDetail::Heading() const { return "Radek: " + IntTextPadded(Row() + 1, 4); }

std::vector<std::string> DoklRowDetail::Lines() const {
  std::vector<std::string> lines;
  if (grid_.RowCount() == 0) return lines;
  size_t width = 0;
  // The longest item title sets the padding, so the " : " separators line up.
  for (int c = 0; c < grid_.ItemCount(); ++c) width = std::max(width, grid_.Title(grid_.ItemWord(c)).size());
  const int row = Row();
  for (int c = 0; c < grid_.ItemCount(); ++c) {
    lines.push_back(PadRight(grid_.Title(grid_.ItemWord(c)), static_cast<int>(width)) + " : " +
                    Trim(grid_.Cell(row, c)));
  }
  return lines;
}

}  // namespace orvo
