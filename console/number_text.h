#pragma once

#include <string>

namespace wv {

// How many significant digits a number shows: integers and single-precision reals 7,
// double-precision reals 15. The shell's numbers are all 16-bit integers or single-precision
// reals, so it always uses Single; Double exists for callers holding true double values.
enum class Precision { Single = 7, Double = 15 };

// A number as the screen and the data file show it, without the trailing blank: a sign
// position (blank or "-"), then the digits; no leading zero before the point, no point for
// whole values, no trailing zeros. Values that would need more digits than the precision
// allows are written with an exponent ("1E+07"; "D" for doubles): 150 -> " 150", 0.5 -> " .5".
// Infinite and undefined values are run-time error 6.
std::string numberToText(double value, Precision precision = Precision::Single);

namespace Console {

// The text that `Console::print` writes for a number: numberToText and one trailing blank.
std::string formatNumber(double value, Precision precision = Precision::Single);

}  // namespace Console
}  // namespace wv
