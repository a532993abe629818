#pragma once

#include <string>
#include <string_view>

#include "setup/text_lines.h"

// What the rebuild writes into the installation directory C:\TKV65.
namespace wv {

inline constexpr std::string_view kInstallDrive = "C";
inline constexpr std::string_view kInstallDir = "tkv65";

// The author's telephone number and name, as the failure notice gives them.
inline constexpr std::string_view kAuthorContact = "05561/734806  Ansgar Velmont";

// The system version ("6.22") rounded to the nearest whole number, half to even.
int roundedDosMajor(std::string_view version);

// The data file of a new installation: the default menus (with the system's own tools from
// version 5 on), boot names and settings, the author's address and every other slot free.
TextLines defaultDataFile(int dosMajor);

// The helper batch files END.BAT, X.BAT and Y.BAT.
TextLines endBat();
TextLines xBat();
TextLines yBat();

}  // namespace wv
