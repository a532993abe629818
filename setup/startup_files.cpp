#include "setup/startup_files.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "core/shell_files.h"
#include "machine/host_file.h"
#include "machine/runtime_error.h"
#include "setup/boot_stores.h"
#include "setup/store_section.h"

namespace wv {
namespace {

// A start-up file as it is to be: its new lines, or none when it is to go.
struct ComposedFile {
  std::filesystem::path host;
  std::optional<TextLines> content;
};

ComposedFile compose(std::string_view file, std::string_view store, std::string_view section) {
  return {hostPathOf(file), sectionContent(readWholeFile(hostPathOf(store)), section)};
}

// Checked before anything changes: a process running as root is not stopped by the bit.
void refuseReadOnly(const ComposedFile& file) {
  if (std::filesystem::exists(file.host) && isReadOnlyFile(file.host)) {
    raiseFileError(EACCES, "cannot replace read-only file", file.host);
  }
}

void install(const ComposedFile& file) {
  if (file.content) {
    writeWholeFile(file.host, joinTextLines(*file.content));
    return;
  }
  std::error_code error;
  if (!std::filesystem::remove(file.host, error) && error) {
    raiseFileError(error.value(), "cannot delete", file.host);
  }
}

}  // namespace

void replaceStartupFiles(std::string_view section) {
  const ComposedFile autoexec = compose(kAutoexecBat, kAutoexecStore, section);
  const ComposedFile config = compose(kConfigSys, kConfigStore, section);
  refuseReadOnly(autoexec);
  refuseReadOnly(config);
  install(autoexec);
  install(config);
}

}  // namespace wv
