#pragma once

// The clock of the boot manager and the uninstall screens.
namespace wv {

// Colour 15 on black (which also turns palette entry 0 black again), then the time at row 22
// column 20 and today's date as DD-MM-YYYY at row 22 column 58.
void showTimeAndDate();

}  // namespace wv
