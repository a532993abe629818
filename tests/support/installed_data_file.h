#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wv::testing {

using Lines = std::vector<std::string>;

// The lines joined into file bytes, each ended by CR LF.
inline std::string fileOf(const Lines& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The data file as a fresh installation writes it: the numbers in the comma form, every table
// slot free.
inline Lines installedLines() {
  const std::string titles =
      "A,B,C,DOSSHELL,EDIT,F,G,H,I,J,K,L,MSD,N,O,P,QBASIC,R,S,T,U,V,WINDOWS,X";
  const std::string drives = "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C";
  const std::string directories = ",,,DOS,DOS,,,,,,,,DOS,,,,DOS,,,,,,WINDOWS,";
  const std::string programs = ",,,DOSSHELL,EDIT,,,,,,,,MSD,,,,QBASIC,,,,,,WIN,";
  Lines lines;
  for (const auto* field : {&titles, &drives, &directories, &programs}) {
    lines.insert(lines.end(), 3, *field);
  }
  for (const char* name :
       {"Wivorank BOOT", "Wivorank Abruf", "Bootsystem 3", "Bootsystem 4", "Bootsystem 5",
        "Bootsystem 6", "Bootsystem 7", "Bootsystem 8", "Bootsystem 9", "Wivorank HELP"}) {
    lines.emplace_back(name);
  }
  for (const char* numbers : {"10", "0", "1", "150", "2345,0.5", "0,1,1,1,1", "0,0.1,0,0,1",
                              "10,0,0,0,0", "1,0,0,0,0", "0,0,0,0,0"}) {
    lines.emplace_back(numbers);
  }
  lines.emplace_back("0");
  lines.insert(lines.end(), 3000 + 1000 + 500, "-");
  return lines;
}

}  // namespace wv::testing
