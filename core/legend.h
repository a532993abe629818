#pragma once

#include <string>
#include <string_view>

// The scrolling key legend of the program menus and the credit line below it.
namespace wv {

inline constexpr std::string_view kLegendPart1 =
    " / = Tastenbelegung    * = Booten    1 = Adresse suchen    2 = Verzeichnisnamen    "
    "3 = Speicherinfo    ";
inline constexpr std::string_view kLegendPart2 =
    "4 = Sondermen\x81    5 = Adressmen\x81    6 = Memomen\x81    7 = Terminmen\x81    "
    "8 = Terminaktivierer    9 = Ende    0 = Men\x81"
    "1    \x9A = \x9A"
    "berschriften \x84ndern";
inline constexpr std::string_view kLegendCredit = " Ansgar Velmont alias \xAF Quillo \xAE ";
inline constexpr std::string_view kLegendPart3Keys = "    + = Laufwerk A:    - = Laufwerk B:    ";
inline constexpr char kSmiley = '\x02';

inline constexpr std::string_view kCreditLine =
    "Programmiert von \xAF Quillo \xAE in Bad Wernstein am 03.04.95";

static_assert(kLegendPart1.size() == 103);
static_assert(kLegendPart2.size() == 143);
static_assert(kLegendCredit.size() == 33);
static_assert(kLegendPart3Keys.size() + 1 + kLegendCredit.size() + 1 + 3 == 80);
static_assert(kCreditLine.size() == 56);

// How many legend characters the menus show at a time, and the last start position of that
// window before it begins again at 1.
inline constexpr int kLegendWindow = 75;
inline constexpr int kLegendLastStart = 325;

// Part 1, part 2, part 3 and part 1 again: 429 characters, so that every window from 1 to
// 325 is whole and the end runs on into the beginning.
std::string legendText();

}  // namespace wv
