/*
 * Formats a finite number with at most 7 or 15 significant digits. numberToText has toDecimal
 * round the magnitude to a digit string and an exponent, then picks plainForm or scaledForm by
 * plainDigitCount and puts the sign position in front.
 */
#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "machine/runtime_error.h"

namespace wv {
namespace {

// The significant digits of |value| rounded to `digits` places, trailing zeros dropped, and
// the decimal exponent of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal toDecimal(double magnitude, int digits) {
  char buffer[40];
  // The %e form has one digit before the point, hence digits - 1: 150 at 7 digits prints as
  // 1.500000e+02 and becomes digits "15", exponent 2.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
  Decimal result;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') result.digits += *p;
  }
  result.exponent = std::atoi(p + 1);
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// How many digits the plain (unscaled) form needs, leading zeros after the point included.
int plainDigitCount(const Decimal& d) {
  // 0.05 has digits "5" and exponent -2, so it needs 1 + 1 = 2 places.
  const int length = int(d.digits.size());
  if (d.exponent >= 0) return std::max(d.exponent + 1, length);
  return -d.exponent - 1 + length;
}

std::string plainForm(const Decimal& d) {
  const int length = int(d.digits.size());
  if (d.exponent < 0) return "." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
  const int wholeDigits = d.exponent + 1;
  // Puts back the zeros that toDecimal dropped: "15" with exponent 2 becomes "150".
  if (length <= wholeDigits) return d.digits + std::string(std::size_t(wholeDigits - length), '0');
  return d.digits.substr(0, std::size_t(wholeDigits)) + "." +
         d.digits.substr(std::size_t(wholeDigits));
}

std::string scaledForm(const Decimal& d, Precision precision) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  // Two exponent digits are the minimum, so 1E+100 keeps all three.
  std::snprintf(exponent, sizeof exponent, "%c%c%02d", precision == Precision::Double ? 'D' : 'E',
                d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

std::string numberToText(double value, Precision precision) {
  if (!std::isfinite(value)) raiseError(kOverflow, "number out of range");
  if (value == 0) return " 0";
  const int digits = int(precision);
  const Decimal d = toDecimal(std::fabs(value), digits);
  // The choice uses the rounded digits: in single precision 9999999.6 rounds to 1 with exponent 7,
  // needs 8 digits and becomes "1E+07".
  const std::string body = plainDigitCount(d) <= digits ? plainForm(d) : scaledForm(d, precision);
  return (value < 0 ? "-" : " ") + body;
}

namespace Console {

std::string formatNumber(double value, Precision precision) {
  return numberToText(value, precision) + ' ';
}

}  // namespace Console
}  // namespace wv
