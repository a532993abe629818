#pragma once

namespace wv {

// Where the picture sits in a window: scaled by a whole factor, centred, the rest black.
struct PictureRect {
  int x = 0, y = 0;
  int width = 0, height = 0;
  int scale = 1;
  bool operator==(const PictureRect&) const = default;
};

// The largest whole factor at which the picture fits the area (at least 1, so a too small
// window shows the picture's middle), centred.
PictureRect fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

struct PicturePoint {
  int x = 0, y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The picture pixel under a point of the area; points in the black border count as the
// nearest edge of the picture.
PicturePoint picturePointAt(const PictureRect& rect, int x, int y);

}  // namespace wv
