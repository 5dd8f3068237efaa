// The companion of the grid data entry, "  Zobrazeni detailu": the item row
// under the cursor as a vertical list, one line per item field reading its
// column title and its value. The button "Zobrazenie zvoleneho riadku"
// shows and hides it, it follows the cursor, and it closes with the entry
// window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screens/dokl_grid.h"

namespace orvo {

inline constexpr std::string_view kRowDetailCaption = "  Zobrazeni detailu";

class DoklRowDetail {
 public:
  explicit DoklRowDetail(const DoklGrid& grid) : grid_(grid) {}

  bool Shown() const { return shown_; }
  void Toggle() { shown_ = !shown_; }
  void Hide() { shown_ = false; }

  // The item row the cursor is on.
  void Follow(int row) { row_ = row; }
  int Row() const;
  // "Radek: " and the row number as four digits.
  std::string Heading() const;
  // Per item field: its title padded to the longest one, " : ", and the
  // value without the blanks around it. Empty when the grid has no rows.
  std::vector<std::string> Lines() const;

 private:
  const DoklGrid& grid_;
  bool shown_ = false;
  int row_ = 0;
};

}  // namespace orvo
