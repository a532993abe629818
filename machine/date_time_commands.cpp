/*
 * Shows the machine's clock and sets it from the argument or from lines read afterwards. Each
 * command prints the current value only when called without an argument, then passes its own
 * parser to askAndSet. That loop repeats the question until a value is taken, a blank line is
 * entered or the input runs out. A parser answers false for a value it refuses, while a
 * RuntimeError thrown as the clock is set ends the command.
 */
#include <fmt/format.h>

#include <array>
#include <charconv>

#include "machine/builtin_commands.h"
#include "machine/clock_setting.h"
#include "machine/command_line.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

// DATE and TIME: show the machine's clock and set it by DOS rules, German style.
namespace wv {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// The numbers of a date or time typed with any of the separators DOS takes.
std::optional<std::vector<int>> numbersIn(std::string_view text, std::string_view separators,
                                          std::size_t most) {
  // from_chars accepts a minus sign, so the sign test is what refuses "1--2" although "-" may
  // separate numbers. A single separator at the end passes: "12:" gives just 12. A number too
  // large for int is refused as an error.
  std::vector<int> numbers;
  while (!text.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 0 || numbers.size() == most) return std::nullopt;
    numbers.push_back(value);
    text.remove_prefix(std::size_t(end - text.data()));
    if (text.empty()) break;
    if (separators.find(text.front()) == std::string_view::npos) return std::nullopt;
    text.remove_prefix(1);
  }
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

int fullYear(int year) {
  // Two-digit years run from 1980 to 2079: 80 becomes 1980 and 79 becomes 2079. From 100 on the
  // year is taken as typed.
  if (year < 80) return 2000 + year;
  if (year < 100) return 1900 + year;
  return year;
}

// True when the text was taken; a refused value is reported.
bool setDate(CommandContext& context, std::string_view text) {
  const auto numbers = numbersIn(text, ".-/", 3);
  if (!numbers || numbers->size() != 3) return false;
  const int day = (*numbers)[0], month = (*numbers)[1], year = fullYear((*numbers)[2]);
  if (!isValidDosDate(year, month, day)) return false;
  setMachineDate(context.machine, year, month, day);
  return true;
}

bool setTime(CommandContext& context, std::string_view text) {
  const std::size_t comma = text.find_first_of(",.");  // hundredths are taken and dropped
  const auto numbers = numbersIn(text.substr(0, comma), ":", 3);
  if (!numbers) return false;
  // Parts left out count as zero, so "8" sets 8:00:00 and "8:30,50" sets 8:30:00.
  const int hour = (*numbers)[0];
  const int minute = numbers->size() > 1 ? (*numbers)[1] : 0;
  const int second = numbers->size() > 2 ? (*numbers)[2] : 0;
  if (!isValidDosTime(hour, minute, second)) return false;
  setMachineTime(context.machine, hour, minute, second);
  return true;
}

// Asks until the value is taken or an empty line keeps the clock as it is.
void askAndSet(CommandContext& context, std::string_view question, std::string_view refusal,
               bool (*set)(CommandContext&, std::string_view)) {
  std::string value(argumentText(context.arguments));
  bool given = !value.empty();
  for (;;) {
    if (!given) {
      context.streams.out.write(question);
      const std::optional<std::string> line = context.streams.in.readLine();
      if (!line) return;
      // Redirected input leaves no typed text on the screen, so the answer is written after the
      // question.
      if (!context.streams.in.fromKeyboard()) context.say(*line);
      value = trimBlanks(*line);
      if (value.empty()) return;
    }
    // An argument gets one try; if it is refused, the next turn asks the question.
    given = false;
    try {
      if (set(context, value)) return;
      context.say(refusal);
    } catch (const RuntimeError&) {
      return context.say("Die Einstellung der Uhr kann nicht gespeichert werden");
    }
  }
}

}  // namespace

void dateCommand(CommandContext& context) {
  if (argumentText(context.arguments).empty()) {
    const DateTime now = context.machine.clock().now();
    // Day 0, 1 January 1970, was a Thursday: (0 + 11) % 7 = 4, "Do". Adding 11 rather than 4 keeps
    // the sum positive for earlier dates, whose remainder can be as low as -6.
    const auto weekday = (daysFromCivil(now.year, now.month, now.day) % 7 + 11) % 7;
    context.say(fmt::format("Aktuelles Datum: {} {:02}.{:02}.{:04}",
                            kWeekdays[std::size_t(weekday)], now.day, now.month, now.year));
  }
  askAndSet(context, "Neues Datum (TT.MM.JJ): ", "Ung\x81ltiges Datum", setDate);
}

void timeCommand(CommandContext& context) {
  if (argumentText(context.arguments).empty()) {
    const DateTime now = context.machine.clock().now();
    context.say(
        fmt::format("Aktuelle Uhrzeit: {:2}:{:02}:{:02},00", now.hour, now.minute, now.second));
  }
  askAndSet(context, "Neue Uhrzeit: ", "Ung\x81ltige Zeitangabe", setTime);
}

}  // namespace wv
