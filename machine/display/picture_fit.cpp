/*
 * Places a scaled picture in an area and maps area points back to picture pixels with the same
 * rectangle.
 */
#include "machine/display/picture_fit.h"

#include <algorithm>

namespace wv {

PictureRect fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  PictureRect rect;
  rect.scale = std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
  rect.width = pictureWidth * rect.scale;
  rect.height = pictureHeight * rect.scale;
  // Negative when the picture is larger than the area, which cuts both sides: 640 pixels in 600
  // give -20.
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

PicturePoint picturePointAt(const PictureRect& rect, int x, int y) {
  const auto along = [&rect](int position, int origin, int size) {
    const int offset = std::clamp(position - origin, 0, size - 1);
    return offset / rect.scale;
  };
  return {along(x, rect.x, rect.width), along(y, rect.y, rect.height)};
}

}  // namespace wv
