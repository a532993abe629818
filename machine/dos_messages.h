/*
 * Holds the message texts as compile-time constants without line ends, so whoever prints one adds
 * the line break.
 */
#pragma once

#include <string_view>

namespace wv {

// The German DOS messages, CP437.
inline constexpr std::string_view kBadCommand = "Befehl oder Dateiname nicht gefunden";
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden";
// In CP437 \x81 is ü. A hex escape takes in every hex digit that follows; here it ends because l
// is none, but before a letter from a to f the literal would have to be split.
inline constexpr std::string_view kInvalidDirectory = "Ung\x81ltiges Verzeichnis";
inline constexpr std::string_view kAccessDenied = "Zugriff verweigert";
inline constexpr std::string_view kInvalidDrive = "Ung\x81ltige Laufwerksangabe";
inline constexpr std::string_view kInvalidParameter = "Ung\x81ltiger Parameter";
inline constexpr std::string_view kMissingParameter = "Erforderlicher Parameter fehlt";
inline constexpr std::string_view kTooManyParameters = "Zu viele Parameter";
inline constexpr std::string_view kSyntaxError = "Syntaxfehler";
inline constexpr std::string_view kPressAnyKey = "Weiter mit beliebiger Taste . . .";
inline constexpr std::string_view kCannotCreateFile = "Datei kann nicht erstellt werden";

}  // namespace wv
