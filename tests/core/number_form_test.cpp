/*
 * Checks how numbers become text for the data file and how text becomes numbers again. numberText
 * writes a value, appendZoned places a text in the next 14-column zone, readNumber parses and
 * toInteger16 rounds to 16 bits. Each reports failure its own way: numberText throws a
 * RuntimeError, readNumber returns an error code with its result, and toInteger16 returns an empty
 * optional.
 */
#include "core/number_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "machine/runtime_error.h"

namespace wv {
namespace {

struct WrittenNumber {
  double value;
  const char* text;
};

TEST(NumberFormTest, WritesSignPositionDigitsAndOneBlank) {
  // The first character is a minus or a blank, and the zero before the point is left out. Negative
  // zero loses its sign. A number of 16 digits is still written plainly, while 1e20 and the 17
  // digits of 0.1 + 0.2 take the exponent form.
  const WrittenNumber cases[] = {
      {10, " 10 "},
      {0.5, " .5 "},
      {0.1, " .1 "},
      {-0.5, "-.5 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {2345, " 2345 "},
      {-32768, "-32768 "},
      {123.456, " 123.456 "},
      {1e6, " 1000000 "},
      {1.5e-7, " .00000015 "},
      {1234567890123456, " 1234567890123456 "},
      {1e20, " 1E+20 "},
      {-1e-20, "-1E-20 "},
      {0.1 + 0.2, " 3.0000000000000004E-01 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberFormTest, WrittenRealsReadBackToTheSameValue) {
  // The limits of double are included. denorm_min must read back without an error although it lies
  // below the normal range; a number too small for a double, such as 1e-400, is refused.
  const double values[] = {0.5,
                           0.1,
                           1.0 / 3,
                           -2.0 / 3,
                           0.1 + 0.2,
                           3.141592653589793,
                           1e16 + 2,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -1e300};
  for (double value : values) {
    std::string text = numberText(value);
    ASSERT_EQ(text.back(), ' ');
    // readNumber is given the bare number, so the closing blank and the blank sign position are
    // removed. A minus stays.
    text.pop_back();
    if (text.front() == ' ') text.erase(0, 1);
    const NumberReading reading = readNumber(text);
    EXPECT_EQ(reading.errorCode, 0) << text;
    EXPECT_EQ(reading.value, value) << text;
  }
}

TEST(NumberFormTest, ANumberThatIsNotFiniteIsAnOverflow) {
  // Neither value has a text that readNumber would accept, so writing has to fail.
  for (double value : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    try {
      numberText(value);
      ADD_FAILURE() << "no error for " << value;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), kOverflow);
    }
  }
}

TEST(NumberFormTest, ValuesStartInTheNextZone) {
  struct Case {
    std::string line;
    std::size_t valueColumn;
  };
  // Columns count from 0. An empty line takes the value at once; otherwise it goes to the first
  // multiple of 14 beyond the text, with at least one blank between: 13 characters lead to 14, but
  // 14 lead to 28 and 56 to 70.
  const Case cases[] = {
      {"", 0},
      {" 2345 ", 14},
      {std::string(13, 'x'), 14},
      {std::string(14, 'x'), 28},  // ends exactly on a zone: a whole zone of blanks
      {std::string(15, 'x'), 28},
      {std::string(56, 'x'), 70},
  };
  // A copy, because appendZoned changes the line in place and the cases are const.
  for (auto [line, column] : cases) {
    const std::string before = line;
    appendZoned(line, "V");
    EXPECT_EQ(line.substr(0, before.size()), before);
    EXPECT_EQ(line.find_first_not_of(' ', before.size()), column) << before.size();
    EXPECT_EQ(line.size(), column + 1);
  }
}

TEST(NumberFormTest, ReadsTheFormsOfNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  // D or d marks an exponent just as E does: 1D2 is 100 and 2.5d-1 is 0.25. Digits may be missing
  // on one side of the point.
  const Case cases[] = {{"10", 10},   {"0.5", 0.5},     {".5", 0.5},   {"-.5", -0.5},
                        {"+3", 3},    {"10.", 10},      {"1e3", 1000}, {"1E+03", 1000},
                        {"1D2", 100}, {"2.5d-1", 0.25}, {"-0", 0},     {"007", 7}};
  for (const auto& [text, value] : cases) {
    const NumberReading reading = readNumber(text);
    EXPECT_EQ(reading.errorCode, 0) << text;
    EXPECT_EQ(reading.value, value) << text;
  }
}

TEST(NumberFormTest, RejectsTextsThatAreNotNumbers) {
  struct Case {
    const char* text;
    int code;
  };
  // There must be a digit in the number and one after an exponent letter. 0x10, inf and nan, which
  // strtod would take, are refused. 1e-400 is too small for a double and also gives kOverflow.
  const Case cases[] = {{"abc", kTypeMismatch},  {"", kTypeMismatch},    {".", kTypeMismatch},
                        {"-", kTypeMismatch},    {"1e", kTypeMismatch},  {"1.2.3", kTypeMismatch},
                        {"0x10", kTypeMismatch}, {"inf", kTypeMismatch}, {"nan", kTypeMismatch},
                        {"1,5", kTypeMismatch},  {"--1", kTypeMismatch}, {"12a", kTypeMismatch},
                        {"1e400", kOverflow},    {"-1e400", kOverflow},  {"1e-400", kOverflow}};
  for (const auto& [text, code] : cases) EXPECT_EQ(readNumber(text).errorCode, code) << text;
}

TEST(NumberFormTest, IntegersRoundHalfToEvenWithinSixteenBits) {
  struct Case {
    double value;
    std::optional<std::int16_t> integer;
  };
  // The range applies to the rounded value: 32767.4 becomes 32767 and -32768.5 goes to the even
  // -32768, so both fit, while 32767.5 becomes 32768 and does not.
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.4, 2},
                        {2.6, 3},
                        {32767.4, 32767},
                        {-32768.5, -32768},
                        {32767.5, std::nullopt},
                        {-32769, std::nullopt},
                        {1e10, std::nullopt}};
  for (const auto& [value, integer] : cases) EXPECT_EQ(toInteger16(value), integer) << value;
}

}  // namespace
}  // namespace wv
