/*
 * Tells whether an address slot is free; an empty string counts as content, not as the marker.
 */
#include "core/data_set.h"

#include <algorithm>

namespace wv {

bool AddressRecord::isFree() const {
  return std::ranges::all_of(addressFields,
                             [this](auto field) { return this->*field == emptyMarker; });
}

}  // namespace wv
