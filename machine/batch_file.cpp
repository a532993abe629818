/*
 * Reads batch files statelessly: each call opens the file, reads from the given byte offset and
 * returns the line together with the offset of the next one. The two scanning functions are loops
 * over readBatchLine that feed this offset back in. The caller keeps the position, so a jump is
 * nothing more than a new offset.
 */
#include "machine/batch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/command_line.h"
#include "machine/command_streams.h"
#include "machine/dos_name.h"
#include "machine/host_process.h"

namespace wv {
namespace {

constexpr std::size_t kChunk = 4096;

// Control codes a batch line may hold: BEL, BS, TAB, FF and ESC, which ECHO lines use.
bool isValidByte(unsigned char byte) {
  return byte >= 0x20 || byte == 0x07 || byte == 0x08 || byte == 0x09 || byte == 0x0C ||
         byte == 0x1B || byte == '\r';
}

// Both sides of a label comparison pass through here, so case and surrounding blanks make no
// difference.
std::string labelName(std::string_view text) {
  return dosUpper(splitCommandWord(trimBlanks(text)).word);
}

}  // namespace

bool isLabelLine(std::string_view line) {
  line = trimBlanks(line);
  return !line.empty() && line.front() == ':';
}

BatchLine readBatchLine(const std::filesystem::path& file, std::uint64_t offset) {
  const FileDescriptor open(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (open.get() < 0) return {BatchLine::Status::Missing, {}, offset};
  BatchLine line{BatchLine::Status::Line, {}, offset};
  char chunk[kChunk];
  bool any = false;
  for (;;) {
    // `next` doubles as the read position: it grows by one for each byte taken, so the following
    // chunk starts right behind this one.
    const ssize_t count = ::pread(open.get(), chunk, kChunk, off_t(line.next));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {BatchLine::Status::Missing, {}, offset};
    if (count == 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      const char c = chunk[i];
      // Ctrl+Z is not counted into `next`. "DIR" followed by it gives the line "DIR" with next 3,
      // and reading at 3 meets it again and gives End.
      if (c == kDosEndOfFile) {
        if (!any && line.text.empty()) line.status = BatchLine::Status::End;
        return line;
      }
      ++line.next;
      any = true;
      if (c == '\n') {
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        return line;
      }
      // Reading goes on to the line end, so `next` is right even for a refused line and a caller
      // may skip it.
      if (!isValidByte(std::uint8_t(c))) line.status = BatchLine::Status::InvalidBytes;
      line.text += c;
    }
  }
  // A last line without a line end is still a line; End needs that no byte was read.
  if (!any) line.status = BatchLine::Status::End;
  while (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

bool hasFurtherCommands(const std::filesystem::path& file, std::uint64_t offset) {
  for (;;) {
    const BatchLine line = readBatchLine(file, offset);
    if (line.status == BatchLine::Status::End || line.status == BatchLine::Status::Missing) {
      return false;
    }
    // Counts as a command so that the batch stays open until the line is read and reported.
    if (line.status == BatchLine::Status::InvalidBytes) return true;
    const std::string_view text = trimBlanks(line.text);
    if (!text.empty() && !isLabelLine(text)) return true;
    offset = line.next;
  }
}

std::optional<std::uint64_t> findLabel(const std::filesystem::path& file, std::string_view label) {
  const std::string wanted = labelName(label);
  // Searches from the top whatever the current position, so jumps backwards work and the first of
  // several equal labels wins.
  std::uint64_t offset = 0;
  for (;;) {
    const BatchLine line = readBatchLine(file, offset);
    if (line.status == BatchLine::Status::End || line.status == BatchLine::Status::Missing) {
      return std::nullopt;
    }
    if (isLabelLine(line.text) && labelName(trimBlanks(line.text).substr(1)) == wanted)
      return line.next;
    offset = line.next;
  }
}

}  // namespace wv
