/*
 * Pins down how numbers turn into text, mostly through tables of values and expected strings. The
 * text opens with a blank or a minus sign, has no zero before the point, and switches to exponent
 * form when the digits of the chosen precision don't suffice. Console::formatNumber puts one blank
 * behind that text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "console/number_text.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

TEST(NumberTextTest, SingleAndIntegerValues) {
  struct Case {
    double value;
    const char* text;
  };
  // Seven digits are the limit on both sides of the point: 1e-7 still fits as .0000001, but 1.5e-7
  // would need eight decimals and gets an exponent. Negative zero shows no minus.
  const Case cases[] = {
      {150, " 150"},
      {-3, "-3"},
      {7, " 7"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {0.1, " .1"},
      {-0.25, "-.25"},
      {2.5, " 2.5"},
      {100.25, " 100.25"},
      {32767, " 32767"},
      {-32768, "-32768"},
      {1234567, " 1234567"},
      {9999999, " 9999999"},
      {1e7, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {9999999.6, " 1E+07"},  // rounds up to eight digits
      {2.0 / 3, " .6666667"},
      {1e-7, " .0000001"},
      {1.5e-7, " 1.5E-07"},
      {1e-8, " 1E-08"},
      {-1e20, "-1E+20"},
      {0.1f, " .1"},  // a single-precision value shows as typed
      {3.14159274, " 3.141593"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, DoubleValuesShowFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen digits fit and a sixteenth forces the exponent, here written with D instead of E.
  const Case cases[] = {
      {2.0 / 3, " .666666666666667"},
      {150, " 150"},
      {12345678, " 12345678"},
      {1e15, " 1D+15"},
      {123456789012345, " 123456789012345"},
      {-0.1, "-.1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberToText(c.value, Precision::Double), c.text) << c.value;
}

TEST(NumberTextTest, FormatNumberAddsOneTrailingBlank) {
  EXPECT_EQ(Console::formatNumber(150), " 150 ");
  EXPECT_EQ(Console::formatNumber(-3), "-3 ");
  EXPECT_EQ(Console::formatNumber(0.5), " .5 ");
  EXPECT_EQ(Console::formatNumber(2.0 / 3, Precision::Double), " .666666666666667 ");
}

TEST(NumberTextTest, ValuesWithoutDigitsAreOverflow) {
  for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    try {
      numberToText(value);
      // Reached only if nothing was thrown.
      ADD_FAILURE() << value;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), kOverflow);
    }
  }
}

}  // namespace
}  // namespace wv
