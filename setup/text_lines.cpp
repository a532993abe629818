/*
 * Converts between the bytes of a DOS text file and its lines; splitting and joining again turns
 * each line end into CR LF and drops everything from the first Ctrl-Z on.
 */
#include "setup/text_lines.h"

namespace wv {
namespace {

constexpr char kEndOfFile = '\x1A';

}  // namespace

TextLines splitTextLines(std::string_view bytes) {
  if (const auto end = bytes.find(kEndOfFile); end != std::string_view::npos) {
    bytes = bytes.substr(0, end);
  }
  TextLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF is one line end, but LF CR is two: "A\n\rB" gives "A", "" and "B".
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

std::string joinTextLines(const TextLines& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace wv
