#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

// A batch file is read the DOS way, one line at a time from a byte offset, opening the file
// for each line: no descriptor stays open between lines, and a batch that rewrites itself
// goes on at the same offset.
struct BatchLine {
  enum class Status {
    Line,          // `text` holds the line (CP437, without its line end)
    End,           // the end of the file, or a Ctrl+Z
    Missing,       // the file is gone
    InvalidBytes,  // the line holds bytes no batch line has (NUL and other control codes)
  };
  Status status = Status::End;
  std::string text;
  std::uint64_t next = 0;  // offset of the line after it
};

BatchLine readBatchLine(const std::filesystem::path& file, std::uint64_t offset);

// False when nothing but blank lines and labels follows the offset.
bool hasFurtherCommands(const std::filesystem::path& file, std::uint64_t offset);

// The offset after the line ":label" (compared case-insensitively), if the file has one.
std::optional<std::uint64_t> findLabel(const std::filesystem::path& file, std::string_view label);

// A batch line that is only a label (":name"), which DOS skips.
bool isLabelLine(std::string_view line);

}  // namespace wv
