#pragma once

namespace wv {

// The start-up clean-up: temporary files left in C:\TKV65 and in C:\TEMP are announced on the
// screen, their attributes cleared and the files deleted. Silent when there are none.
void removeTemporaryFiles();

}  // namespace wv
