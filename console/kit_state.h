#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "console/screen_area.h"
#include "machine/host_file.h"

namespace wv {

struct ClickField {
  int top = 1, left = 1, height = 1, width = 1;
  int keyCode = 0;
  bool contains(int row, int col) const {
    return row >= top && row < top + height && col >= left && col < left + width;
  }
};

struct KitWindow {
  int top = 1, left = 1, height = 1, width = 1;
  std::uint8_t fg = 0, bg = 0;
  ScreenArea background;  // what the window and its shadow cover
};

// What the kit keeps for the bound machine.
struct KitState {
  std::vector<ClickField> clickFields;
  std::vector<KitWindow> windows;
  std::map<int, std::unique_ptr<HostFile>> files;  // by handle
};

KitState& kitState();

}  // namespace wv
