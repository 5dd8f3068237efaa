/*
 * Splits a command's words into positional words and "--name" options, checked against a list of
 * specs, and separately parses comma-separated number lists. The constructor fills positional_ and
 * given_ in one pass and keeps the first error in error_. Has and Value then look up given_ by
 * exact name, so callers check Ok before trusting either. NumberList stands apart from Args and
 * reads texts such as a --keys value.
 */
#include "cli/args.h"

#include <algorithm>

namespace orvo::cli {

Args::Args(const std::vector<std::string>& args, std::initializer_list<OptionSpec> options) {
  // The loop stops at the first error, so any later words are neither classified nor stored.
  for (size_t i = 0; i < args.size() && error_.empty(); ++i) {
    const std::string& a = args[i];
    // An option is "--" and a name; "--5" or "--(1)" is a value (an
    // expression, a negative number negated).
    const bool option = a.size() >= 3 && a.compare(0, 2, "--") == 0 &&
                        ((a[2] >= 'a' && a[2] <= 'z') || (a[2] >= 'A' && a[2] <= 'Z'));
    if (!option) {
      positional_.push_back(a);
      continue;
    }
    // Names match whole and case-sensitively: "--Out" is unknown when the spec says "--out".
    auto known = std::find_if(options.begin(), options.end(),
                             [&](const OptionSpec& o) { return o.name == a; });
    if (known == options.end()) {
      error_ = "unknown option " + a;
    } else if (Has(a)) {
      error_ = a + " is given twice";
    } else if (!known->takesValue) {
      given_.emplace_back(a, std::string());
    } else if (i + 1 >= args.size()) {
      error_ = a + " needs a value";
    } else {
      // The next word is taken whatever it looks like, so "--out --yes" makes "--yes" the file;
      // ++i keeps it out of positional_.
      given_.emplace_back(a, args[++i]);
    }
  }
}

bool Args::Has(std::string_view option) const {
  return std::any_of(given_.begin(), given_.end(), [&](const auto& g) { return g.first == option; });
}

// A flag without a value yields its stored empty string, not the fallback; the fallback comes only
// when the option was not given.
std::string Args::Value(std::string_view option, std::string fallback) const {
  for (const auto& [name, value] : given_) {
    if (name == option) return value;
  }
  return fallback;
}

// With highest 20, "3,1" gives {3,1}, "3,3" gives {3,3} because duplicates are allowed, while "",
// "3,", "3,,1", "+3", "0" and "21" give nullopt. The six-digit cap keeps n at most 999999, which
// fits an int.
std::optional<std::vector<int>> NumberList(std::string_view text, int highest, int maxCount) {
  std::vector<int> numbers;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                               : comma - start);
    if (part.empty() || part.size() > 6 ||
        part.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    int n = 0;
    for (char c : part) n = n * 10 + (c - '0');
    // The count is checked before the push, so with maxCount 2 the third number fails, and with
    // maxCount 0 the first does.
    if (n < 1 || n > highest || static_cast<int>(numbers.size()) >= maxCount) return std::nullopt;
    numbers.push_back(n);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return numbers;
}

}  // namespace orvo::cli
