/*
 * Looks up the DrawingState kept for the currently bound machine.
 */
#include "console/drawing_state.h"

#include "console/machine_bound.h"

namespace wv {

DrawingState& drawingState() {
  return stateOfBoundMachine<DrawingState>();
}

}  // namespace wv
