#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wv {

// DOS names are CP437 bytes; host names are UTF-8. Names follow the long-name rules: any
// length, several dots allowed, but none of the characters "*/:<>?\| and no control character.

// Upper and lower case of a CP437 character by the DOS file-name table: the ASCII letters and
// the accented letters whose capitals DOS writes (ä/Ä, ö/Ö, ü/Ü, é/É, å/Å, ç/Ç, ñ/Ñ). Every
// other character (ß among them, which has no capital) is left unchanged.
char dosUpper(char c);
char dosLower(char c);
std::string dosUpper(std::string_view name);
std::string dosLower(std::string_view name);

// A path component as DOS reads it: trailing dots and blanks dropped ("FOO." is "FOO").
// nullopt when it is not a valid name, "." and ".." included. Wildcards are refused unless
// `allowWildcards`.
std::optional<std::string> normalizeDosName(std::string_view component,
                                            bool allowWildcards = false);

// The DOS name a host file is seen under, upper-cased; nullopt when the host name cannot be
// written in CP437 or is not a valid DOS name, so that DOS cannot reach it.
std::optional<std::string> dosNameOfHost(std::string_view hostName);

// The host name a new file gets: the DOS name lower-cased, as UTF-8.
std::string hostNameOfDos(std::string_view dosName);

bool hasWildcards(std::string_view name);

// DOS wildcard match on name and extension, case-insensitive ("*.TMP", "A?C.*", "*.*"). The
// extension follows the last dot; a name without a dot has an empty one. `*` matches the rest
// of its part; `?` matches one character or none at the part's end.
bool matchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace wv
