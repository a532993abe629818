/*
 * Pins how file bytes become lines and lines become bytes again. Splitting takes CR LF, a lone LF
 * and a lone CR as one line end each and stops at Ctrl-Z; joining writes CR LF after every line. A
 * round trip can therefore change a file: "A\r\nB" comes back as "A\r\nB\r\n".
 */
#include "setup/text_lines.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

struct SplitCase {
  const char* name;
  std::string bytes;
  TextLines lines;
};

class SplitTextLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLines, ReadsLinesAsDosDoes) {
  EXPECT_EQ(splitTextLines(GetParam().bytes), GetParam().lines);
}

// In "A\r\r\nB" the first CR ends A and the CR LF after it ends an empty line. The Ctrl-Z literals
// are cut in two because a hex escape swallows all hex digits that follow, and C is one.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTextLines,
                         ::testing::Values(SplitCase{"Empty", "", {}},
                                           SplitCase{"CrLf", "A\r\nB\r\n", {"A", "B"}},
                                           SplitCase{"LastLineWithoutEnd", "A\r\nB", {"A", "B"}},
                                           SplitCase{"EmptyLines", "\r\n\r\n", {"", ""}},
                                           SplitCase{"LoneLineFeeds", "A\nB\n", {"A", "B"}},
                                           SplitCase{"LoneCarriageReturn", "A\rB", {"A", "B"}},
                                           SplitCase{"CrCrLf", "A\r\r\nB", {"A", "", "B"}},
                                           SplitCase{"CtrlZEndsTheFile",
                                                     "A\r\nB\r\n\x1A"
                                                     "C\r\n",
                                                     {"A", "B"}},
                                           SplitCase{"CtrlZWithinALine",
                                                     "AB\x1A"
                                                     "CD",
                                                     {"AB"}},
                                           SplitCase{"BlanksKept", "  A  \r\n", {"  A  "}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoinTextLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(joinTextLines({"A", "", "B"}), "A\r\n\r\nB\r\n");
  // No lines give no bytes, whereas a single empty line would give CR LF.
  EXPECT_EQ(joinTextLines({}), "");
}

}  // namespace
}  // namespace wv
