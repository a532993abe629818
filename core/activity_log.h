#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "machine/clock.h"

namespace wv {

// A log of this many bytes or more is started anew at the next launch.
inline constexpr std::uintmax_t kLogRotationSize = 500000;
inline constexpr std::string_view kLogCreatedText = "Neuerstellung der Wivorank Loggin Datei";
inline constexpr std::string_view kLogRotatedText =
    "Neuerstellung der Wivorank Loggin Datei nach 500 KB!";

// The date as DD-MM-YYYY.
std::string logDate(const DateTime& when);
// The time of day as HH:MM:SS.
std::string logTime(const DateTime& when);

// One log line with its CR LF: date, time and then the values, each starting in the next
// 14-column zone, so the first value starts in column 29 (counted from 1).
std::string logLine(const DateTime& when, std::initializer_list<std::string_view> values);

// The text of the fatal error line: the error code and the statement number in the number
// form, without zone blanks between them.
std::string fatalErrorText(int code, int statement);

// Appends one line to the log, when the log exists; a missing log is skipped without a word.
// A failing append raises the run-time error and leaves the log as it was.
void logEvent(const std::filesystem::path& log, const DateTime& when, std::string_view text);
// The launch line: drive, directory and program in consecutive zones.
void logEvent(const std::filesystem::path& log, const DateTime& when, std::string_view drive,
              std::string_view directory, std::string_view program);

// Writes the log anew from scratch with `firstText` as its only line.
void createLog(const std::filesystem::path& log, const DateTime& when, std::string_view firstText);

// Starts a log of kLogRotationSize bytes or more anew with the rotation line, discarding the
// old content. True when it did; a missing log is left missing.
bool rotateLogIfFull(const std::filesystem::path& log, const DateTime& when);

}  // namespace wv
