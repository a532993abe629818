/*
 * Builds log lines from a time stamp and zoned values and writes them to the log file. Events are
 * appended to a log that must already exist, while rotation goes through createLog, which replaces
 * the whole content with a single line.
 */
#include "core/activity_log.h"

#include <fmt/format.h>

#include "core/number_form.h"
#include "machine/file_append.h"
#include "machine/host_file.h"

namespace wv {

std::string logDate(const DateTime& when) {
  return fmt::format("{:02}-{:02}-{:04}", when.day, when.month, when.year);
}

std::string logTime(const DateTime& when) {
  return fmt::format("{:02}:{:02}:{:02}", when.hour, when.minute, when.second);
}

std::string logLine(const DateTime& when, std::initializer_list<std::string_view> values) {
  std::string line = logDate(when);
  // The date's 10 characters stay within the first zone, so the time starts in column 15 and,
  // being 8 long, leaves column 29 to the first value.
  appendZoned(line, logTime(when));
  for (std::string_view value : values) appendZoned(line, value);
  line += "\r\n";
  return line;
}

std::string fatalErrorText(int code, int statement) {
  return "Fehlermeldung wegen -> Code: " + numberText(code) + numberText(statement);
}

void logEvent(const std::filesystem::path& log, const DateTime& when, std::string_view text) {
  appendToExistingFile(log, logLine(when, {text}));
}

void logEvent(const std::filesystem::path& log, const DateTime& when, std::string_view drive,
              std::string_view directory, std::string_view program) {
  appendToExistingFile(log, logLine(when, {drive, directory, program}));
}

void createLog(const std::filesystem::path& log, const DateTime& when, std::string_view firstText) {
  writeWholeFile(log, logLine(when, {firstText}));
}

bool rotateLogIfFull(const std::filesystem::path& log, const DateTime& when) {
  // With an error code, file_size reports a missing log instead of throwing, and the function
  // returns false.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(log, error);
  if (error || size < kLogRotationSize) return false;
  createLog(log, when, kLogRotatedText);
  return true;
}

}  // namespace wv
