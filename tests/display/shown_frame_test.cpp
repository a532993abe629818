/*
 * Checks which parts of a frame ShownFrame reports as changed since the last one it was shown. A
 * span reads first row, row past the last, first column, column past the last, so {3, 4, 7, 8} is
 * the single pixel at x 7, y 3. Showing a frame also makes it the one the next is compared with,
 * which is why the tests show a base frame before a changed one.
 */
#include "machine/display/shown_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wv {
namespace {

Frame textFrame() {
  Video video;
  video.setMode(VideoMode::Text);
  video.putChar(1, 1, 'A', 7);
  Frame frame;
  composeFrame(video, std::nullopt, frame);
  return frame;
}

// Codes lie row by row: in a frame 640 wide, (7, 3) is index 3 * 640 + 7 = 1927. Nothing checks
// the range, so x and y must lie inside the frame.
void setCode(Frame& frame, int x, int y, std::uint8_t code) {
  frame.codes[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)] = code;
}

TEST(ShownFrameTest, TheFirstFrameIsNewThroughoutAndAnEqualOneChangesNothing) {
  ShownFrame shown;
  const Frame frame = textFrame();
  EXPECT_EQ(shown.show(frame), (std::vector<FrameSpan>{{0, 400, 0, 640}}));
  EXPECT_TRUE(shown.show(frame).empty());
  // Once forgotten, the same frame counts as new throughout, although no pixel differs.
  shown.forget();
  EXPECT_EQ(shown.show(frame), (std::vector<FrameSpan>{{0, 400, 0, 640}}));
}

TEST(ShownFrameTest, ChangedRowsAreReportedAsRunsAsWideAsTheirChanges) {
  struct Case {
    std::string what;
    std::function<void(Frame&)> change;
    std::vector<FrameSpan> expected;
  };
  const FrameSpan whole{0, 400, 0, 640};
  const std::vector<Case> cases = {
      {"one pixel", [](Frame& f) { setCode(f, 7, 3, 9); }, {{3, 4, 7, 8}}},
      {"the first and last pixel of a row",
       [](Frame& f) {
         setCode(f, 0, 399, 9);
         setCode(f, 639, 399, 9);
       },
       {{399, 400, 0, 640}}},
      {"adjoining rows join, their columns united",
       [](Frame& f) {
         setCode(f, 10, 5, 9);
         setCode(f, 3, 6, 9);
         setCode(f, 20, 7, 9);
       },
       {{5, 8, 3, 21}}},
      {"a row between them unchanged parts them",
       [](Frame& f) {
         setCode(f, 10, 5, 9);
         setCode(f, 10, 7, 9);
       },
       {{5, 6, 10, 11}, {7, 8, 10, 11}}},
      {"a pointer drawn", [](Frame& f) { drawPointer(f, 100, 200); }, {{200, 217, 100, 111}}},
      {"palette entry 0 recolours everything",
       [](Frame& f) {
         // No code changes here, only the colour behind one, and still the whole frame is
         // expected.
         f.colors[0] = Rgb{0, 0, 85};
       },
       {whole}},
      {"another size",
       [](Frame& f) {
         // The height and the codes must change together, as there is one code for each pixel.
         f.height = 480;
         f.codes.resize(640 * 480);
       },
       {{0, 480, 0, 640}}},
  };
  for (const Case& c : cases) {
    ShownFrame shown;
    Frame frame = textFrame();
    shown.show(frame);
    c.change(frame);
    EXPECT_EQ(shown.show(frame), c.expected) << c.what;
    EXPECT_TRUE(shown.show(frame).empty()) << c.what << ": the changed frame is the one shown";
  }
}

TEST(ShownFrameTest, APointerThatMovedChangesWhereItWasAndWhereItIs) {
  Video video;
  video.setMode(VideoMode::Graphics);
  ShownFrame shown;
  Frame frame;
  composeFrame(video, PicturePoint{40, 50}, frame);
  shown.show(frame);
  composeFrame(video, PicturePoint{300, 100}, frame);
  // The pointer covers 17 rows and 11 columns. Rows 67 to 99 lie unchanged between its two places,
  // so two spans come back.
  EXPECT_EQ(shown.show(frame), (std::vector<FrameSpan>{{50, 67, 40, 51}, {100, 117, 300, 311}}));
  composeFrame(video, std::nullopt, frame);
  EXPECT_EQ(shown.show(frame), (std::vector<FrameSpan>{{100, 117, 300, 311}}));
}

}  // namespace
}  // namespace wv
