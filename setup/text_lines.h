#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of the DOS text files the boot manager reads and writes.
namespace wv {

using TextLines = std::vector<std::string>;

// The lines of a text file as DOS reads them: a line ends with CR LF, a lone CR or a lone LF,
// a last line without line end counts as a line, and a Ctrl-Z ends the file.
TextLines splitTextLines(std::string_view bytes);

// The lines, each ended by CR LF.
std::string joinTextLines(const TextLines& lines);

}  // namespace wv
