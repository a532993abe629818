#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

// Reads the items of the data file one after another, the way the file has always been read:
// fields, whole lines and numbers share one position in the bytes. A line ends with a
// carriage return; a line feed right after it belongs to the line end. Every failure raises
// the run-time error naming the line: 62 when the bytes end before the item does, 13 for a
// number field that is not a number, 6 for a number out of range.
class DataFileReader {
 public:
  explicit DataFileReader(std::string_view bytes) : bytes_(bytes) {}

  // A field: leading blanks skipped; a field that starts with a double quote runs to the
  // closing quote (what follows it up to the separator is skipped), any other to the next
  // comma or line end; tabs and line feeds inside are dropped; the comma or line end is
  // consumed.
  void readField(std::string& into);
  // Everything up to the carriage return, as a view into the bytes.
  std::string_view readLine();
  // A number of the number stream: blanks and line ends before it are skipped; it ends at a
  // blank, a comma or the line end; blanks after it and then one comma or line end are
  // consumed, so the zoned and the comma-separated form read alike.
  double readReal();
  std::int16_t readInteger();

 private:
  bool atEnd() const { return position_ == bytes_.size(); }
  char peek() const { return bytes_[position_]; }
  // Consumes a carriage return and the line feed that may follow it.
  void consumeLineEnd();
  // Where the field text from here ends: at `stop` or the line end.
  std::size_t findFieldEnd(char stop) const;
  // Takes the text up to `end` without its tabs and line feeds.
  void takeFieldText(std::string& into, std::size_t end);
  // The text of the next number and the line it stands in.
  std::string_view nextNumberToken(int& line);
  double valueOf(std::string_view token, int line) const;
  [[noreturn]] void raiseCutShort() const;

  std::string_view bytes_;
  std::size_t position_ = 0;
  int line_ = 1;
};

}  // namespace wv
