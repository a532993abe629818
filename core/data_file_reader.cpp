/*
 * Walks through the bytes once with a single position that never goes back, counting line ends in
 * line_ for the error messages. Fields, whole lines and numbers can be mixed because each read
 * goes on where the last one stopped. Lines and number tokens are views, so the bytes must outlive
 * them.
 */
#include "core/data_file_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/number_form.h"
#include "machine/runtime_error.h"

namespace wv {

// Expects the position on a carriage return. A return without a line feed counts as a line end
// too.
void DataFileReader::consumeLineEnd() {
  ++position_;
  if (!atEnd() && peek() == '\n') ++position_;
  ++line_;
}

void DataFileReader::raiseCutShort() const {
  raiseError(kInputPastEnd, fmt::format("the data file ends within line {}", line_));
}

// Gives the size of the bytes when neither is found; readField then raises the cut-short error.
std::size_t DataFileReader::findFieldEnd(char stop) const {
  std::size_t end = position_;
  while (end < bytes_.size() && bytes_[end] != stop && bytes_[end] != '\r') ++end;
  return end;
}

void DataFileReader::takeFieldText(std::string& into, std::size_t end) {
  std::string_view text = bytes_.substr(position_, end - position_);
  position_ = end;
  while (!text.empty()) {
    std::size_t kept = 0;
    while (kept < text.size() && text[kept] != '\t' && text[kept] != '\n') ++kept;
    into.append(text.substr(0, kept));
    // Removes the dropped character too; the minimum covers the last piece, where none follows and
    // kept + 1 would pass the end.
    text.remove_prefix(std::min(kept + 1, text.size()));
  }
}

void DataFileReader::readField(std::string& into) {
  into.clear();
  while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n')) ++position_;
  if (atEnd()) raiseCutShort();
  if (peek() == '"') {
    ++position_;
    // A missing closing quote ends the text at the line end. In "A,B"x the comma inside is kept,
    // and the search for the separator then skips the x.
    takeFieldText(into, findFieldEnd('"'));
    position_ = findFieldEnd(',');
  } else {
    takeFieldText(into, findFieldEnd(','));
  }
  if (atEnd()) raiseCutShort();
  if (peek() == ',') {
    ++position_;
  } else {
    consumeLineEnd();
  }
}

std::string_view DataFileReader::readLine() {
  // The last line needs its carriage return too, or it counts as cut short.
  const std::size_t end = bytes_.find('\r', position_);
  if (end == std::string_view::npos) raiseCutShort();
  const std::string_view line = bytes_.substr(position_, end - position_);
  position_ = end;
  consumeLineEnd();
  return line;
}

std::string_view DataFileReader::nextNumberToken(int& line) {
  while (!atEnd() && (peek() == ' ' || peek() == '\r' || peek() == '\n')) {
    if (peek() == '\r') {
      consumeLineEnd();
    } else {
      ++position_;
    }
  }
  if (atEnd()) raiseCutShort();
  // Noted before the line end behind the token is consumed, which would raise line_ and put the
  // wrong line into the message.
  line = line_;
  const std::size_t start = position_;
  while (!atEnd() && peek() != ' ' && peek() != ',' && peek() != '\r' && peek() != '\n') {
    ++position_;
  }
  // Even complete digits are an error when the bytes stop right after them.
  if (atEnd()) raiseCutShort();
  const std::string_view token = bytes_.substr(start, position_ - start);
  while (!atEnd() && peek() == ' ') ++position_;
  if (!atEnd() && peek() == ',') {
    ++position_;
  } else if (!atEnd() && peek() == '\r') {
    consumeLineEnd();
  }
  return token;
}

double DataFileReader::valueOf(std::string_view token, int line) const {
  const NumberReading reading = readNumber(token);
  if (reading.errorCode == kTypeMismatch) {
    raiseError(kTypeMismatch,
               fmt::format("data file line {}: \"{}\" is not a number", line, token));
  }
  if (reading.errorCode != 0) {
    raiseError(reading.errorCode,
               fmt::format("data file line {}: {} is beyond the range of a real", line, token));
  }
  return reading.value;
}

double DataFileReader::readReal() {
  int line = 0;
  const std::string_view token = nextNumberToken(line);
  return valueOf(token, line);
}

std::int16_t DataFileReader::readInteger() {
  int line = 0;
  const std::string_view token = nextNumberToken(line);
  const auto integer = toInteger16(valueOf(token, line));
  if (!integer) {
    raiseError(kOverflow,
               fmt::format("data file line {}: {} is beyond the range of an integer", line, token));
  }
  return *integer;
}

}  // namespace wv
