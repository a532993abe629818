/*
 * Builds the batch that changes to a program's drive and directory, runs it, then returns to
 * C:\TKV65 and starts WIVORANK.
 */
#include "core/launch_batch.h"

namespace wv {

std::string launchBatchText(std::string_view drive, std::string_view directory,
                            std::string_view program) {
  std::string text;
  const auto line = [&text](std::string_view first, std::string_view second = {}) {
    text += first;
    text += second;
    text += "\r\n";
  };
  line("@ECHO OFF");
  line("CLS");
  line(drive, ":");
  line("CD\\");
  // With an empty directory this merely repeats the change to the root.
  line("CD\\", directory);
  line(program);
  line("C:");
  line("CD\\");
  line("CD\\TKV65");
  line("WIVORANK");
  return text;
}

}  // namespace wv
