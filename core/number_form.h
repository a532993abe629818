#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

// Width of the print zones that separate values on one line.
inline constexpr std::size_t kZoneWidth = 14;

// A number as the shell writes it to files and the screen: a sign position (blank, or "-" for
// a negative value), the digits without a leading zero before the decimal point and without
// trailing zeros, then one blank: " 10 ", " .5 ", "-2.25 ". Reals take the shortest form that
// reads back to the same value; beyond 16 digits they take an exponent, " 1E+20 ". A value
// that is not finite raises the overflow error 6, as the arithmetic that made it would have.
std::string numberText(double value);

// Appends `value` to `line`; when the line already holds something, the value starts at the
// next column that is a multiple of the zone width, and a line that ends exactly on such a
// column first gets a whole zone of blanks.
void appendZoned(std::string& line, std::string_view value);

// The outcome of reading a number: its value, or the run-time error code that the text earns
// (13 when it is not a number, 6 when it is beyond the range of a real).
struct NumberReading {
  double value = 0;
  int errorCode = 0;
};

// Reads a whole text as a number: an optional sign, digits with an optional decimal point
// (at least one digit), an optional exponent with E or D ("1E+20", "1D-3").
NumberReading readNumber(std::string_view text);

// A real as a 16-bit integer, rounded half to even; nothing when it lies outside the range.
std::optional<std::int16_t> toInteger16(double value);

}  // namespace wv
