/*
 * Maps DOS attributes to a host file's mode bits and one extended attribute. Reading takes
 * read-only and directory from stat and the other three from the stored letters. Writing makes the
 * file writable, stores the letters and then sets the final mode, in that order.
 */
#include "machine/dos_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>

namespace wv {
namespace {

constexpr const char* kAttributeName = "user.dos.attrib";

bool unsupported(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP;
}

std::string letters(const DosAttributes& attributes) {
  std::string result;
  if (attributes.hidden) result += 'H';
  if (attributes.system) result += 'S';
  if (attributes.archive) result += 'A';
  return result;
}

// Only sets flags, so the caller starts from cleared ones; letters it does not know are skipped.
void applyLetters(std::string_view value, DosAttributes& attributes) {
  for (char c : value) {
    switch (c) {
      case 'H':
      case 'h':
        attributes.hidden = true;
        break;
      case 'S':
      case 's':
        attributes.system = true;
        break;
      case 'A':
      case 'a':
        attributes.archive = true;
        break;
      default:
        break;
    }
  }
}

bool storeLetters(const char* path, const std::string& value) {
  const int result = value.empty()
                         ? ::removexattr(path, kAttributeName)
                         : ::setxattr(path, kAttributeName, value.data(), value.size(), 0);
  // ENODATA on removal means that there was no attribute to begin with, which is the state asked
  // for.
  return result == 0 || unsupported(errno) || (value.empty() && errno == ENODATA);
}

}  // namespace

std::optional<DosAttributes> readDosAttributes(const std::filesystem::path& host) {
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) return std::nullopt;
  DosAttributes attributes;
  attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
  attributes.directory = S_ISDIR(info.st_mode);
  char value[16];
  const ssize_t length = ::getxattr(host.c_str(), kAttributeName, value, sizeof value);
  // A negative length (no attribute, no support, or a value longer than the buffer) leaves the
  // three flags false.
  if (length > 0) applyLetters(std::string_view(value, std::size_t(length)), attributes);
  return attributes;
}

bool writeDosAttributes(const std::filesystem::path& host, const DosAttributes& attributes) {
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) return false;
  const mode_t permissions = info.st_mode & 07777;
  const mode_t finalPermissions =
      attributes.readOnly ? (permissions & ~mode_t(S_IWUSR)) : (permissions | S_IWUSR);
  // Changing a user extended attribute takes write permission, so it is granted meanwhile.
  if (::chmod(host.c_str(), permissions | S_IWUSR) != 0) return false;
  const bool stored = storeLetters(host.c_str(), letters(attributes));
  // Runs even when storing failed, so that a read-only file does not stay writable; the failure is
  // still returned below.
  if (::chmod(host.c_str(), finalPermissions) != 0) return false;
  return stored;
}

}  // namespace wv
