#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

// Marks a free field of the address, appointment and memo tables.
inline constexpr std::string_view emptyMarker = "-";

inline constexpr int kMenuCount = 3;
inline constexpr int kMenuEntryCount = 24;  // letters A to X
inline constexpr int kBootNameCount = 10;
inline constexpr int kTableSlotCount = 500;

// One program of a menu. No field may hold a comma, and leading blanks do not survive a load.
struct MenuEntry {
  std::string title;      // at most 16 characters shown in the menu grid
  std::string drive;      // one letter, no colon
  std::string directory;  // without drive and leading backslash, may be empty
  std::string program;    // command with optional arguments; empty: not launchable
  bool operator==(const MenuEntry&) const = default;
};

struct AddressRecord {
  std::string company;
  std::string name;
  std::string street;
  std::string city;
  std::string phone;
  std::string remark;
  bool operator==(const AddressRecord&) const = default;

  // A slot is free only when all six fields hold the empty marker.
  bool isFree() const;
};

// The six fields in the order they are stored and shown.
inline constexpr std::array<std::string AddressRecord::*, 6> addressFields = {
    &AddressRecord::company, &AddressRecord::name,  &AddressRecord::street,
    &AddressRecord::city,    &AddressRecord::phone, &AddressRecord::remark};

struct Appointment {
  std::string date;  // DD-MM-YYYY
  std::string remark;
  bool operator==(const Appointment&) const = default;
};

// The numeric settings in the order of the data file, and the screen-saver kind.
struct Settings {
  double scrollSpeed = 0;
  double analyserOn = 0;
  double saverOn = 0;
  double saverCount = 0;
  double tonePitch = 0;
  double toneLength = 0;
  std::int16_t passwordLength = 0;
  double numLockOn = 0;
  double exitPause = 0;
  double messagePause = 0;
  double launchPause = 0;
  double memInfoMode = 0;
  double saverDelay = 0;
  std::int16_t reserved1 = 0;
  std::int16_t reserved2 = 0;
  double exitTonesOn = 0;
  double saverMaxRadius = 0;
  std::int16_t reserved3 = 0;
  std::int16_t reserved4 = 0;
  std::int16_t reserved5 = 0;
  std::int16_t reserved6 = 0;
  double toneOn = 0;
  std::int16_t reserved7 = 0;
  std::int16_t reserved8 = 0;
  std::int16_t reserved9 = 0;
  std::int16_t reserved10 = 0;
  std::int16_t reserved11 = 0;
  std::int16_t reserved12 = 0;
  std::int16_t reserved13 = 0;
  std::int16_t reserved14 = 0;
  std::int16_t reserved15 = 0;
  std::string saverType;  // "0" to "5"
  bool operator==(const Settings&) const = default;
};

// Everything the shell keeps in its data file. Indexes are 0-based: menus[0][0] is entry A
// of menu 1, addresses[0] is address slot 1. A value-initialised data set is the cleared one.
struct DataSet {
  std::array<std::array<MenuEntry, kMenuEntryCount>, kMenuCount> menus;
  std::array<std::string, kBootNameCount> bootNames;
  Settings settings;
  std::array<AddressRecord, kTableSlotCount> addresses;
  std::array<Appointment, kTableSlotCount> appointments;
  std::array<std::string, kTableSlotCount> memos;
  bool operator==(const DataSet&) const = default;
};

}  // namespace wv
