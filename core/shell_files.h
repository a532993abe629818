#pragma once

#include <filesystem>
#include <string_view>

#include "core/session.h"

// The shell's data file and activity log on the machine's drives.
namespace wv {

// The host path of a DOS path on the machine's drives; 64 for a bad name, 76 when the
// folder does not exist.
std::filesystem::path hostPathOf(std::string_view dosPath);

// Installs fatalError as the active handler, then loads `wivorank.ini` from the current
// directory into the session's data set.
void loadData(Session& session);
void saveData(Session& session);

// Whether `c:\tkv65\wivorank.log` exists: only then do the shell's log lines get written.
bool logExists();
// Appends one line to `c:\tkv65\wivorank.log` when the log exists.
void logEvent(std::string_view text);
void logLaunch(std::string_view drive, std::string_view directory, std::string_view program);
// Writes `c:\tkv65\wivorank.log` anew with `firstText` as its first line.
void createLogFile(std::string_view firstText);
// Starts a log of kLogRotationSize bytes or more anew with the rotation line; true when it did.
bool rotateFullLog();

}  // namespace wv
