/*
 * Checks how a picture is fitted into a window area and how window points map back to picture
 * pixels. fitPicture picks the largest whole scale at which both sides fit and centres the result;
 * picturePointAt undoes that placement.
 */
#include "machine/display/picture_fit.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(PictureFitTest, LargestWholeScaleCentredWithBlackBorders) {
  struct Case {
    int areaWidth, areaHeight, pictureWidth, pictureHeight;
    PictureRect expected;
  };
  // For 1920 x 1080 the width allows 3 but the height only 2, leaving borders of (1920 - 1280) / 2
  // = 320 and (1080 - 960) / 2 = 60. Odd remainders round down: 639 / 2 is 319. The scale never
  // falls below 1, so an area too small gets negative offsets.
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480, 1}},
      {1280, 960, 640, 480, {0, 0, 1280, 960, 2}},
      {1920, 1080, 640, 480, {320, 60, 1280, 960, 2}},
      {1919, 1439, 640, 480, {319, 239, 1280, 960, 2}},
      {1920, 1440, 640, 480, {0, 0, 1920, 1440, 3}},
      {640, 480, 640, 400, {0, 40, 640, 400, 1}},     // text mode
      {1280, 960, 320, 200, {0, 80, 1280, 800, 4}},   // low resolution
      {500, 300, 640, 480, {-70, -90, 640, 480, 1}},  // too small: the middle shows
  };
  for (const Case& c : cases) {
    const PictureRect r = fitPicture(c.areaWidth, c.areaHeight, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(r.scale, c.expected.scale) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.x, c.expected.x) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.y, c.expected.y) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.width, c.expected.width) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.height, c.expected.height) << c.areaWidth << "x" << c.areaHeight;
  }
}

TEST(PictureFitTest, PointsMapToPicturePixelsAndTheBorderToTheEdge) {
  const PictureRect rect = fitPicture(1920, 1080, 640, 480);  // scale 2 at 320, 60
  EXPECT_EQ(picturePointAt(rect, 320, 60), (PicturePoint{0, 0}));
  EXPECT_EQ(picturePointAt(rect, 321, 61), (PicturePoint{0, 0}));
  // (322 - 320) / 2 and (63 - 60) / 2 both give 1.
  EXPECT_EQ(picturePointAt(rect, 322, 63), (PicturePoint{1, 1}));
  EXPECT_EQ(picturePointAt(rect, 1599, 1019), (PicturePoint{639, 479}));
  EXPECT_EQ(picturePointAt(rect, 0, 0), (PicturePoint{0, 0}));
  EXPECT_EQ(picturePointAt(rect, 1919, 1079), (PicturePoint{639, 479}));
  // Each axis is held to the picture on its own: x gives (1000 - 320) / 2 = 340, while y lies in
  // the border and becomes 0.
  EXPECT_EQ(picturePointAt(rect, 1000, 5), (PicturePoint{340, 0}));
}

}  // namespace
}  // namespace wv
