#include "console/drawing_state.h"

namespace wv {

DrawingState& drawingState() {
  static DrawingState state;
  return state;
}

}  // namespace wv
