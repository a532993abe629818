/*
 * Converts between the data set and the text of its data file. Loading has two phases:
 * readDataFile takes in the whole file, raising any error on the way, and only then does assignTo
 * touch the data set. Saving builds the complete text before it writes. Both directions share the
 * member tables and forEachTableText, so the order of the items is defined once, and changing it
 * there changes the file format.
 */
#include "core/data_file.h"

#include <type_traits>
#include <variant>
#include <vector>

#include "core/data_file_reader.h"
#include "core/number_form.h"
#include "machine/host_file.h"

namespace wv {
namespace {

// Lines 1 to 12 hold the menus field by field, each field for menus 1, 2 and 3.
constexpr std::array<std::string MenuEntry::*, 4> kMenuFields = {
    &MenuEntry::title, &MenuEntry::drive, &MenuEntry::directory, &MenuEntry::program};

using NumberSetting = std::variant<double Settings::*, std::int16_t Settings::*>;

// The numbers of lines 23 to 32 in file order, and how many of them stand on each line.
const std::array<NumberSetting, 31> kNumberSettings = {
    &Settings::scrollSpeed,    &Settings::analyserOn,     &Settings::saverOn,
    &Settings::saverCount,     &Settings::tonePitch,      &Settings::toneLength,
    &Settings::passwordLength, &Settings::numLockOn,      &Settings::exitPause,
    &Settings::messagePause,   &Settings::launchPause,    &Settings::memInfoMode,
    &Settings::saverDelay,     &Settings::reserved1,      &Settings::reserved2,
    &Settings::exitTonesOn,    &Settings::saverMaxRadius, &Settings::reserved3,
    &Settings::reserved4,      &Settings::reserved5,      &Settings::reserved6,
    &Settings::toneOn,         &Settings::reserved7,      &Settings::reserved8,
    &Settings::reserved9,      &Settings::reserved10,     &Settings::reserved11,
    &Settings::reserved12,     &Settings::reserved13,     &Settings::reserved14,
    &Settings::reserved15};
// The counts add up to 31, one for each entry of kNumberSettings; appendNumberLines advances its
// iterator by them and would run past the end with a larger sum. Only writing uses them, as
// reading takes the numbers as one stream.
constexpr std::array<int, 10> kNumbersPerLine = {1, 1, 1, 1, 2, 5, 5, 5, 5, 5};

// Lines 34 to 4,533: the address, appointment and memo texts, one a line.
constexpr std::size_t kTableLineCount = kTableSlotCount * (addressFields.size() + 2 + 1);

// Calls `visit` with each table text of `data` in file order.
template <class Data, class Visit>
void forEachTableText(Data& data, Visit&& visit) {
  // The six fields of one address come before the next address, then date and remark of each
  // appointment, then the memos: 500 * (6 + 2 + 1) = 4,500 visits.
  for (auto& address : data.addresses) {
    for (auto field : addressFields) visit(address.*field);
  }
  for (auto& appointment : data.appointments) {
    visit(appointment.date);
    visit(appointment.remark);
  }
  for (auto& memo : data.memos) visit(memo);
}

// A data file read through to its last line. The long texts still point into the file's
// bytes, so that a load can reuse the room of the texts it replaces.
struct ReadDataFile {
  std::array<std::array<MenuEntry, kMenuEntryCount>, kMenuCount> menus;
  // These are views as well, so the bytes must outlive this object.
  std::array<std::string_view, kBootNameCount> bootNames;
  Settings settings;
  std::vector<std::string_view> tableLines;
};

void readNumber(DataFileReader& reader, Settings& settings, const NumberSetting& setting) {
  std::visit(
      [&](auto member) {
        // The member's type picks the reader, so an integer setting is also checked against the
        // 16-bit range, while a real keeps its fraction.
        if constexpr (std::is_same_v<decltype(member), double Settings::*>) {
          settings.*member = reader.readReal();
        } else {
          settings.*member = reader.readInteger();
        }
      },
      setting);
}

ReadDataFile readDataFile(std::string_view bytes) {
  DataFileReader reader(bytes);
  ReadDataFile read;
  for (auto field : kMenuFields) {
    for (auto& menu : read.menus) {
      for (auto& entry : menu) reader.readField(entry.*field);
    }
  }
  for (auto& name : read.bootNames) name = reader.readLine();
  for (const auto& setting : kNumberSettings) readNumber(reader, read.settings, setting);
  reader.readField(read.settings.saverType);
  read.tableLines.resize(kTableLineCount);
  for (auto& line : read.tableLines) line = reader.readLine();
  return read;
}

// Expects a completely read file and leaves `read` with its menus and settings moved out. The
// visits match kTableLineCount, so the line iterator stops exactly at the end.
void assignTo(DataSet& data, ReadDataFile& read) {
  data.menus = std::move(read.menus);
  for (int i = 0; i < kBootNameCount; ++i) data.bootNames[i] = read.bootNames[i];
  data.settings = std::move(read.settings);
  auto line = read.tableLines.begin();
  forEachTableText(data, [&](std::string& text) { text = *line++; });
}

double numberValue(const Settings& settings, const NumberSetting& setting) {
  return std::visit([&](auto member) { return double(settings.*member); }, setting);
}

// About the size of the whole file, so that it is built without moving it around.
std::size_t formattedSizeEstimate(const DataSet& data) {
  // 4,533 * 2 bytes of line ends plus 24 for each of the 31 numbers make 9,810 before the texts
  // are added. An estimate that is too low costs only a reallocation.
  std::size_t size = kDataFileLineCount * 2 + 31 * 24;
  for (const auto& menu : data.menus) {
    for (const auto& entry : menu) {
      for (auto field : kMenuFields) size += (entry.*field).size() + 1;
    }
  }
  for (const auto& name : data.bootNames) size += name.size();
  size += data.settings.saverType.size();
  forEachTableText(data, [&](const std::string& text) { size += text.size(); });
  return size;
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void appendNumberLines(std::string& out, const Settings& settings) {
  auto setting = kNumberSettings.begin();
  for (int count : kNumbersPerLine) {
    std::string line;
    for (int i = 0; i < count; ++i)
      appendZoned(line, numberText(numberValue(settings, *setting++)));
    appendLine(out, line);
  }
}

}  // namespace

DataSet parseDataFile(std::string_view bytes) {
  ReadDataFile read = readDataFile(bytes);
  DataSet data;
  assignTo(data, read);
  return data;
}

std::string formatDataFile(const DataSet& data) {
  std::string out;
  out.reserve(formattedSizeEstimate(data));
  for (auto field : kMenuFields) {
    for (const auto& menu : data.menus) {
      for (const auto& entry : menu) {
        // Compares addresses, not contents, so equal entries do not matter: the comma goes before
        // each entry but the first, 23 on a line.
        if (&entry != &menu.front()) out += ',';
        out += entry.*field;
      }
      out += "\r\n";
    }
  }
  for (const auto& name : data.bootNames) appendLine(out, name);
  appendNumberLines(out, data.settings);
  appendLine(out, data.settings.saverType);
  forEachTableText(data, [&](const std::string& text) { appendLine(out, text); });
  return out;
}

void loadData(DataSet& data, const std::filesystem::path& file) {
  // Must stay alive until assignTo is done, since `read` points into it.
  const std::string bytes = readWholeFile(file);
  ReadDataFile read = readDataFile(bytes);
  assignTo(data, read);
}

void saveData(const DataSet& data, const std::filesystem::path& file) {
  writeWholeFile(file, formatDataFile(data));
}

}  // namespace wv
