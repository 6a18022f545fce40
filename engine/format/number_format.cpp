// Number texts built from a decimal digit string, so that rounding happens on
// decimal digits exactly as the displayed text needs it.
#include "engine/format/number_format.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr int kSignificantDigits = 15;

// A finite double rounded to a number of decimals: whole part and decimals as
// digit texts (the whole part empty when below 1), or nullopt when it rounds to 0.
struct DecimalText {
  bool negative;
  std::string whole;
  std::string decimals;
};

std::optional<DecimalText> RoundToDecimals(double value, int decimalCount) {
  // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent.
  const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), kSignificantDigits - 1);
  const std::size_t exponentAt = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
  int wholeDigits = std::stoi(scientific.substr(exponentAt + 1)) + 1;  // digits before the point; may be <= 0

  const int kept = wholeDigits + decimalCount;
  if (kept < 0) return std::nullopt;
  if (kept < kSignificantDigits) {
    const bool roundsUp = digits[static_cast<std::size_t>(kept)] >= '5';
    digits.resize(static_cast<std::size_t>(kept));
    if (roundsUp) {
      int i = kept - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++wholeDigits;
      }
    }
  }
  if (digits.find_first_not_of('0') == std::string::npos) return std::nullopt;

  // Digit i stands for 10^(wholeDigits - 1 - i); positions outside the text are zeros.
  auto digitAt = [&digits](int i) {
    return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(i)] : '0';
  };
  DecimalText text{value < 0, {}, {}};
  for (int i = 0; i < wholeDigits; ++i) text.whole.push_back(digitAt(i));
  for (int i = wholeDigits; i < wholeDigits + decimalCount; ++i) text.decimals.push_back(digitAt(i));
  return text;
}

std::optional<std::string> NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

std::string GroupDigits(std::string_view digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace

std::string NumberFormat::GroupedInteger(bool negative, std::uint64_t magnitude) {
  return (negative ? "-" : "") + GroupDigits(fmt::format("{}", magnitude));
}

std::string NumberFormat::WithThousands(double value) {
  if (auto special = NonFiniteText(value)) return *special;
  const auto rounded = RoundToDecimals(value, 0);
  if (!rounded) return "0";
  return (rounded->negative ? "-" : "") + GroupDigits(rounded->whole);
}

std::string NumberFormat::NearestWhole(double value) {
  if (auto special = NonFiniteText(value)) return *special;
  const auto rounded = RoundToDecimals(value, 0);
  if (!rounded) return "";
  return (rounded->negative ? "-" : "") + rounded->whole;
}

std::string NumberFormat::UpToTwoDecimals(double value) {
  if (auto special = NonFiniteText(value)) return *special;
  auto rounded = RoundToDecimals(value, 2);
  if (!rounded) return "";
  std::string& decimals = rounded->decimals;
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return (rounded->negative ? "-" : "") + rounded->whole + (decimals.empty() ? "" : "." + decimals);
}

}  // namespace engine
