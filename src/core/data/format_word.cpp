#include "core/data/format_word.h"

#include "core/sys/dates.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

bool OnlyChars(const std::string& value, std::string_view allowed) {
  for (char c : value) {
    if ((c < '0' || c > '9') && allowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// The digits of the whole part of a number as TextToReal reads it (the
// first "," a ".", only digits, "-" and "." kept, the leading number taken),
// without leading zeros. A number of more digits than a word holds may be
// beyond what a double holds at all, and would read as 0.
size_t WholeDigits(std::string_view value) {
  std::string kept;
  bool comma = false;
  for (char c : value) {
    if (c == ',' && !comma) {
      comma = true;
      c = '.';
    }
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') kept += c;
  }
  size_t i = !kept.empty() && kept[0] == '-' ? 1 : 0;
  while (i < kept.size() && kept[i] == '0') ++i;
  size_t digits = 0;
  while (i + digits < kept.size() && kept[i + digits] >= '0' && kept[i + digits] <= '9') ++digits;
  return digits;
}

}  // namespace

bool FormatWord(Env& env, const LoadedDef& def, std::string& value, int i, char check) {
  const DefWord& w = def.Word(i);
  std::string type = w.TMS;
  if (type == "R2" || type == "O4") type = "LN";
  const char first = type.size() > 0 ? type[0] : ' ';
  const char second = type.size() > 1 ? type[1] : ' ';
  const int decimals = (second >= '0' && second <= '9') ? second - '0' : 0;
  const int width = w.TD;
  const size_t uwidth = static_cast<size_t>(width < 0 ? 0 : width);

  char letter = check;
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter == 'X') letter = w.SP;

  if (letter == 'V') value = UpperCz(value);

  switch (first) {
    case 'D':
      if (second == 'T') {
        value = CompleteDate(env, value);
        letter = 'N';
      }
      break;
    case 'L': {
      if (value.size() > uwidth) value = value.substr(value.size() - uwidth);
      value = TrimRight(value);
      value = second == 'N' ? PadLeftWith('0', value, width) : PadLeft(value, width);
      break;
    }
    case 'N':
      // A number wider than its word would be cut when stored: the value
      // would change without a word, so it fails whatever the check, and one
      // whose whole part alone is too wide is left as it was given.
      if (WholeDigits(value) > uwidth) {
        value = Trim(value);
        return false;
      }
      value = RealTextRounded(width, decimals, TextToReal(value));
      if (value.size() > uwidth) return false;
      break;
    case 'P':
      if (value.size() > uwidth) value.resize(uwidth);
      value = second == 'N' ? PadRightWith('0', value, width) : PadRight(value, width);
      break;
    default: break;
  }

  if (letter == 'Z') {
    value = RealTextPlain(width, decimals, TextToReal(value));
    letter = decimals > 0 ? 'N' : 'C';
  }

  if (value.empty()) return true;
  switch (letter) {
    case '-': return OnlyChars(value, "-");
    case 'C': return OnlyChars(value, " ");
    case 'N': return OnlyChars(value, ".,- ");
    default: return true;
  }
}

}  // namespace orvo
