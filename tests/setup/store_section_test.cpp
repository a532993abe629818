/*
 * Checks how sectionContent cuts one named section out of a store text that is divided by BEG and
 * END marker lines. A table of hand-written stores feeds one parameterized test, and a last test
 * reads back a store built by autoexecStore. The result is optional: no value means that the
 * section could not be entered, while an empty list means that it is there without lines.
 */
#include "setup/store_section.h"

#include <gtest/gtest.h>

#include "setup/boot_stores.h"

namespace wv {
namespace {

struct SectionCase {
  const char* name;
  std::string store;
  std::string section;
  std::optional<TextLines> content;
};

class SectionContent : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionContent, ReadsAsTheBootManagerDoes) {
  EXPECT_EQ(sectionContent(GetParam().store, GetParam().section), GetParam().content);
}

// Text stands before the first marker and BOOT0 comes after BOOT2, so a section is found by its
// name and not by its place. BOOT2 has its markers back to back, which gives the empty list.
const std::string kStore =
    "Keine Daten\r\n"
    "*** OriginalBEG ***\r\nORIG\r\n*** OriginalEND ***\r\n"
    "*** BOOT1BEG ***\r\nEINS A\r\nEINS B\r\n*** BOOT1END ***\r\n"
    "*** BOOT2BEG ***\r\n*** BOOT2END ***\r\n"
    "*** BOOT0BEG ***\r\nNULL\r\n*** BOOT0END ***\r\n";

// The section's end marker stops the search even before its begin marker: the first line of the
// BOOT3 store is its END, so DREI is not read and there is no value. Markers match as whole lines,
// with case and blanks: in the BOOT5 store five near misses stay content, and only the exact END
// line stops the reading before NACH.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionContent,
    ::testing::Values(
        SectionCase{"Original", kStore, "Original", TextLines{"ORIG"}},
        SectionCase{"LaterSectionsAreNotRead", kStore, "BOOT1", TextLines{"EINS A", "EINS B"}},
        SectionCase{"KeyZero", kStore, "BOOT0", TextLines{"NULL"}},
        SectionCase{"EmptySection", kStore, "BOOT2", TextLines{}},
        SectionCase{"MissingBeginMarker", kStore, "BOOT7", std::nullopt},
        SectionCase{"EmptyStore", "", "BOOT1", std::nullopt},
        SectionCase{"EndMarkerBeforeBeginMarker",
                    "*** BOOT3END ***\r\n*** BOOT3BEG ***\r\nDREI\r\n*** BOOT3END ***\r\n", "BOOT3",
                    std::nullopt},
        SectionCase{"MissingEndMarkerReadsToTheEnd", "*** BOOT4BEG ***\r\nVIER\r\nVIER B", "BOOT4",
                    TextLines{"VIER", "VIER B"}},
        SectionCase{"LookAlikeLinesAreContent",
                    "*** BOOT5BEG ***\r\n*** boot5end ***\r\n*** BOOT5END *** \r\n"
                    " *** BOOT5END ***\r\n*** BOOT5BEG ***\r\n*** BOOT6END ***\r\n"
                    "*** BOOT5END ***\r\nNACH\r\n",
                    "BOOT5",
                    TextLines{"*** boot5end ***", "*** BOOT5END *** ", " *** BOOT5END ***",
                              "*** BOOT5BEG ***", "*** BOOT6END ***"}},
        SectionCase{"LookAlikeBeginMarkerDoesNotStart",
                    "*** BOOT5BEG *** \r\nVORHER\r\n*** BOOT5BEG ***\r\nDRIN\r\n", "BOOT5",
                    TextLines{"DRIN"}},
        SectionCase{"StoreWithLoneLineFeeds", "*** BOOT1BEG ***\nA\n*** BOOT1END ***\n", "BOOT1",
                    TextLines{"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A store made by the installation gives back what each configuration was made of.
TEST(SectionContent, ReadsBackTheStoresOfTheInstallation) {
  const TextLines autoexec = {"@ECHO OFF", "PATH C:\\DOS"};
  // sectionContent takes the text of a store, so the lines are joined first.
  const std::string store = joinTextLines(autoexecStore(autoexec, false));
  EXPECT_EQ(sectionContent(store, kOriginalSection), autoexec);
  const auto first = sectionContent(store, bootSection('1'));
  // Ends the test on a missing section, because the next checks dereference the result.
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 8u);
  EXPECT_EQ(first->back(), "WIVORANK");
  for (char key = '1'; key <= '9'; ++key) EXPECT_TRUE(sectionContent(store, bootSection(key)));
  EXPECT_EQ(sectionContent(store, bootSection('0'))->size(), 18u);
}

}  // namespace
}  // namespace wv
