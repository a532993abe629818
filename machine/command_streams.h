#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

class Teletype;

// Ctrl+Z, where DOS text files end.
inline constexpr char kDosEndOfFile = 0x1A;

// Where a command reads its input: the keyboard, or the bytes of a redirected file or pipe.
class CommandInput {
 public:
  static CommandInput keyboard(Teletype& teletype) { return CommandInput(&teletype, {}); }
  static CommandInput bytes(std::string bytes) { return CommandInput(nullptr, std::move(bytes)); }

  bool fromKeyboard() const { return teletype_ != nullptr; }
  Teletype* teletype() const { return teletype_; }

  // The next line without its line end; nullopt once redirected input has run out (at its
  // end or at a Ctrl+Z). The keyboard never runs out: it waits.
  std::optional<std::string> readLine();
  // What redirected input still holds.
  std::string_view remaining() const;

 private:
  CommandInput(Teletype* teletype, std::string bytes)
      : teletype_(teletype), bytes_(std::move(bytes)) {}

  Teletype* teletype_;
  std::string bytes_;
  std::size_t position_ = 0;
};

// Where a command writes: the screen, nowhere (NUL), or a buffer that becomes a file or the
// input of the next command of a pipe once the command has ended.
class CommandOutput {
 public:
  enum class Kind { Screen, Null, Buffer };

  static CommandOutput screen(Teletype& teletype) { return CommandOutput(Kind::Screen, &teletype); }
  static CommandOutput null() { return CommandOutput(Kind::Null, nullptr); }
  static CommandOutput buffer() { return CommandOutput(Kind::Buffer, nullptr); }

  Kind kind() const { return kind_; }
  bool toScreen() const { return kind_ == Kind::Screen; }
  Teletype* teletype() const { return teletype_; }

  void write(std::string_view bytes);
  void line(std::string_view text = {});  // the text and CR LF
  const std::string& buffered() const { return buffer_; }

 private:
  CommandOutput(Kind kind, Teletype* teletype) : kind_(kind), teletype_(teletype) {}

  Kind kind_;
  Teletype* teletype_;
  std::string buffer_;
};

// What a command works with.
struct CommandStreams {
  CommandInput& in;
  CommandOutput& out;
};

}  // namespace wv
