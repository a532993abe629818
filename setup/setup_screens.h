#pragma once

// Pieces shared by the screens of the rebuild, the boot manager and the uninstall.
namespace wv {

// What every screen starts with: keys typed ahead discarded, the mouse pointer hidden and
// forbidden, no button held.
void startScreen();

// Colour 15 on black (which also turns palette entry 0 black again), then the time at row 22
// column 20 and today's date as DD-MM-YYYY at row 22 column 58.
void showTimeAndDate();

}  // namespace wv
