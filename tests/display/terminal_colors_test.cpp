/*
 * Checks how VGA colours are shown on terminals with sixteen or more colours, with eight and with
 * none. TerminalPalette settles its number of pairs from the colours and pairs the terminal
 * offers; look then turns a foreground and background into a pair number and attributes, and pair
 * turns that number back into curses colours.
 */
#include "machine/display/terminal_colors.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(TerminalColorsTest, VgaColoursBecomeCursesColours) {
  struct Case {
    int vga, curses;
  };
  // The two numberings swap red and blue: VGA has blue at 1 and red at 4, curses has COLOR_RED at
  // 1 and COLOR_BLUE at 4. Bright colours add 8 in both.
  const Case cases[] = {
      {0, COLOR_BLACK},      {1, COLOR_BLUE},      {2, COLOR_GREEN},        {3, COLOR_CYAN},
      {4, COLOR_RED},        {5, COLOR_MAGENTA},   {6, COLOR_YELLOW},       {7, COLOR_WHITE},
      {8, 8 + COLOR_BLACK},  {9, 8 + COLOR_BLUE},  {12, 8 + COLOR_RED},     {14, 8 + COLOR_YELLOW},
      {15, 8 + COLOR_WHITE}, {11, 8 + COLOR_CYAN}, {13, 8 + COLOR_MAGENTA},
  };
  for (const Case& c : cases) EXPECT_EQ(cursesColor(c.vga), c.curses) << c.vga;
}

TEST(TerminalColorsTest, SixteenColourTerminalsShowBrightColoursDirectly) {
  const TerminalPalette palette(256, 65536);
  ASSERT_EQ(palette.pairCount(), 256);
  const TerminalLook look = palette.look(14, 1);  // yellow on blue
  EXPECT_FALSE(look.bold);
  const TerminalPalette::Pair pair = palette.pair(look.pair);
  EXPECT_EQ(pair.foreground, 8 + COLOR_YELLOW);
  EXPECT_EQ(pair.background, COLOR_BLUE);
  // Every pair number stands for its own colours.
  EXPECT_NE(palette.look(1, 14).pair, look.pair);
  EXPECT_EQ(palette.pair(palette.look(1, 14).pair).foreground, COLOR_BLUE);
  // Black on black is pair 0, so a terminal with exactly 256 pairs has room for all.
  EXPECT_EQ(palette.look(0, 0).pair, 0);
  EXPECT_EQ(TerminalPalette(16, 256).pairCount(), 256);
  // One pair short of 16 * 16 = 256 falls back to 8 * 8 = 64, even with sixteen colours.
  EXPECT_EQ(TerminalPalette(16, 255).pairCount(), 64);
}

TEST(TerminalColorsTest, EightColourTerminalsShowTheUpperEightInBold) {
  const TerminalPalette palette(8, 64);
  ASSERT_EQ(palette.pairCount(), 64);
  const TerminalLook bright = palette.look(12, 0);  // light red
  const TerminalLook dark = palette.look(4, 0);     // red
  EXPECT_TRUE(bright.bold);
  EXPECT_FALSE(dark.bold);
  // Light red is 12 = 8 + 4, so it shares the pair of red and differs only by bold.
  EXPECT_EQ(bright.pair, dark.pair);
  EXPECT_EQ(palette.pair(bright.pair).foreground, COLOR_RED);
  // A bright background drops its upper bit: 9 - 8 = 1, blue.
  EXPECT_EQ(palette.pair(palette.look(7, 9).pair).background, COLOR_BLUE);
}

TEST(TerminalColorsTest, TerminalsWithoutColoursUseAttributes) {
  const TerminalPalette palette(0, 0);
  EXPECT_EQ(palette.pairCount(), 0);
  // With no pairs the number stays 0, and only the flags tell the looks apart.
  EXPECT_EQ(palette.look(15, 0), (TerminalLook{0, true, false}));
  EXPECT_EQ(palette.look(0, 7), (TerminalLook{0, false, true}));
}

TEST(TerminalColorsTest, PaletteEntryZeroShowsAsTheNearestStandardColour) {
  EXPECT_EQ(nearestStandardColor(paletteValueToRgb(0)), 0);
  EXPECT_EQ(nearestStandardColor(paletteValueToRgb(4)), 4);   // red 170, 0, 0
  EXPECT_EQ(nearestStandardColor(paletteValueToRgb(19)), 3);  // 0, 255, 170: nearest cyan
  // No standard colour is exactly 250 throughout; white at 255 is nearer than light grey at 170.
  EXPECT_EQ(nearestStandardColor(Rgb{250, 250, 250}), 15);
}

}  // namespace
}  // namespace wv
