/*
 * Ties the data file and the activity log to fixed DOS paths and hands the work to the functions
 * that take host paths. The data file has no directory in its name, so the shell's own directory
 * must be current when it is loaded or saved.
 */
#include "core/shell_files.h"

#include "core/activity_log.h"
#include "core/data_file.h"
#include "core/shell.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

constexpr std::string_view kDataFile = "wivorank.ini";
constexpr std::string_view kLogFile = "c:\\tkv65\\wivorank.log";

}  // namespace

std::filesystem::path hostPathOf(std::string_view dosPath) {
  const auto resolved = machine().drives().resolve(dosPath);
  if (!resolved) raiseError(kBadFileName, std::string(dosPath));
  // Only the folder has to exist, so the path of a file still to be created is accepted.
  if (!std::filesystem::is_directory(resolved->host.parent_path()))
    raiseError(kPathNotFound, std::string(dosPath));
  return resolved->host;
}

void loadData(Session& session) {
  // Set before reading so that a failing load already reaches fatalError; a handler installed
  // earlier is replaced by each load.
  session.errorHandler = fatalError;
  wv::loadData(session.data, hostPathOf(kDataFile));
}

void saveData(Session& session) {
  wv::saveData(session.data, hostPathOf(kDataFile));
}

bool logExists() {
  const auto resolved = machine().drives().resolve(kLogFile);
  // A path that does not resolve counts as no log here, where hostPathOf would raise an error.
  return resolved && resolved->exists;
}

void logEvent(std::string_view text) {
  if (logExists()) wv::logEvent(hostPathOf(kLogFile), machine().clock().now(), text);
}

void logLaunch(std::string_view drive, std::string_view directory, std::string_view program) {
  if (logExists())
    wv::logEvent(hostPathOf(kLogFile), machine().clock().now(), drive, directory, program);
}

void createLogFile(std::string_view firstText) {
  createLog(hostPathOf(kLogFile), machine().clock().now(), firstText);
}

bool rotateFullLog() {
  // The existence test comes first, so a missing log is neither resolved for rotation nor created.
  return logExists() && rotateLogIfFull(hostPathOf(kLogFile), machine().clock().now());
}

}  // namespace wv
