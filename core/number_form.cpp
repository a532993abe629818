/*
 * Converts between reals and the text form of the shell, and narrows reals to 16-bit integers.
 * Writing raises a run-time error for a value that is not finite, while reading returns the error
 * code and leaves raising it to the caller. Written text has blanks around it that the reader
 * rejects, so " 10 " must be trimmed before it is read back.
 */
#include "core/number_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "machine/runtime_error.h"

namespace wv {
namespace {

// The widest number printed without an exponent, as in the BASIC of the period.
constexpr std::size_t kMaxFixedDigits = 16;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of a positive finite value in their shortest round-trip form.
std::string magnitudeText(double magnitude) {
  if (magnitude == 0) return "0";
  // Wide enough for the fixed form of the largest and of the smallest double.
  std::array<char, 400> buffer{};
  auto fixedEnd = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed)
                      .ptr;
  std::string_view fixed(buffer.data(), std::size_t(fixedEnd - buffer.data()));
  if (fixed.starts_with("0.")) fixed.remove_prefix(1);
  // The point is not counted, but zeros after it are. 1E+15 has 16 digits and stays fixed, 1E+16
  // has 17 and becomes "1E+16"; 0.1 + 0.2 gives "3.0000000000000004E-01".
  const auto digits = fixed.size() - std::size_t(std::ranges::count(fixed, '.'));
  if (digits <= kMaxFixedDigits) return std::string(fixed);

  // This overwrites the buffer that `fixed` looks into, so `fixed` must not be used from here on.
  auto scientificEnd = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::scientific)
                           .ptr;
  std::string scientific(buffer.data(), scientificEnd);
  std::ranges::replace(scientific, 'e', 'E');
  return scientific;
}

}  // namespace

std::string numberText(double value) {
  if (!std::isfinite(value)) raiseError(kOverflow, "number beyond the range of a real");
  // Negative zero is not below 0, so it prints as " 0 ".
  std::string text(1, value < 0 ? '-' : ' ');
  text += magnitudeText(std::fabs(value));
  text += ' ';
  return text;
}

void appendZoned(std::string& line, std::string_view value) {
  // A line of 5 characters gets 9 blanks, one of 14 gets 14; both results are multiples of 14.
  if (!line.empty()) line.append(kZoneWidth - line.size() % kZoneWidth, ' ');
  line += value;
}

NumberReading readNumber(std::string_view text) {
  constexpr NumberReading notANumber{0, kTypeMismatch};
  std::string plain;  // the same number as from_chars takes it
  std::size_t at = 0;
  bool negative = false;
  // from_chars takes no leading plus sign, so the sign is kept apart and applied to the finished
  // value.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  std::size_t mantissaDigits = 0;
  auto copyDigits = [&] {
    std::size_t count = 0;
    for (; at < text.size() && isDigit(text[at]); ++at, ++count) plain += text[at];
    return count;
  };
  mantissaDigits += copyDigits();
  if (at < text.size() && text[at] == '.') {
    plain += text[at++];
    mantissaDigits += copyDigits();
  }
  // "5." and ".5" pass, a lone "." or an empty text does not.
  if (mantissaDigits == 0) return notANumber;

  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    // from_chars knows only e as the exponent letter, so "1D-3" is handed on as "1e-3".
    plain += 'e';
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
    if (copyDigits() == 0) return notANumber;
  }
  if (at != text.size()) return notANumber;

  double value = 0;
  auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) return {0, kOverflow};
  return {negative ? -value : value, 0};
}

std::optional<std::int16_t> toInteger16(double value) {
  double rounded = std::round(value);
  // std::round takes halves away from zero, so ties are redone on half the value: 2.5 gives 2 *
  // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2 * std::round(value / 2);
  // Written as a negated range test so that NaN, which fails every comparison, also yields
  // nothing. 32767.5 rounds to 32768 and is refused.
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return std::int16_t(rounded);
}

}  // namespace wv
