#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace wv {

// The settings kept in the root's `machine.toml`.
struct MachineSettings {
  std::filesystem::path root;                    // the folder holding machine.toml
  std::map<char, std::filesystem::path> drives;  // drive letter (upper case) -> host folder
  std::string printer = "spooler";               // "spooler", "device:PATH" or "file:PATH"
  std::string dosVersion = "6.22";
  std::string masterPhrase = " Q.  Z. ";  // CP437 bytes
  double clockOffset = 0;                 // seconds added to the host's clock
  int passesPerTick = 2;                  // pace of busy-poll loops such as the menu loop
};

}  // namespace wv
