/*
 * Reads lines from a teletype or from a byte buffer with a moving position, and sends output to
 * the screen, a buffer or nowhere.
 */
#include "machine/command_streams.h"

#include "machine/teletype.h"

namespace wv {

std::optional<std::string> CommandInput::readLine() {
  if (teletype_) return teletype_->readLine();
  // The position never moves past an end-of-file byte, so later calls return nullopt as well.
  if (position_ >= bytes_.size() || bytes_[position_] == kDosEndOfFile) return std::nullopt;
  std::size_t end = bytes_.find_first_of(std::string_view("\n\x1A", 2), position_);
  if (end == std::string::npos) end = bytes_.size();
  std::string line = bytes_.substr(position_, end - position_);
  // With "a\r\nb", the first call stops at offset 2, moves to 3 and returns "a" once the carriage
  // return is dropped.
  position_ = end < bytes_.size() && bytes_[end] == '\n' ? end + 1 : end;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string_view CommandInput::remaining() const {
  return std::string_view(bytes_).substr(std::min(position_, bytes_.size()));
}

void CommandOutput::write(std::string_view bytes) {
  switch (kind_) {
    case Kind::Screen:
      teletype_->write(bytes);
      break;
    case Kind::Buffer:
      buffer_ += bytes;
      break;
    case Kind::Null:
      break;
  }
}

void CommandOutput::line(std::string_view text) {
  write(text);
  write("\r\n");
}

}  // namespace wv
