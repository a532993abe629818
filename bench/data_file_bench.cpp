// Loading and saving a full data file, beside a plain read and write of the same bytes with
// one system call each, so that the cost of the file format and of the safe save shows.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/data_file.h"

namespace wv {
namespace {

// A text of `length` CP437 bytes that may stand anywhere in the file: no comma, quote, tab or
// line end, and no leading blank.
std::string fieldText(unsigned& seed, std::size_t length) {
  std::string text(length, ' ');
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = char('A' + (seed >> 16) % 26);
    if ((seed >> 8) % 7 == 0) c = ' ';
    if ((seed >> 8) % 29 == 0) c = '\x84';
  }
  text.front() = 'X';
  return text;
}

std::size_t fieldLength(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return 40 + (seed >> 16) % 216;  // 40 to 255 characters
}

// Every menu entry and every record slot in use.
DataSet fullDataSet() {
  unsigned seed = 1995;
  DataSet data;
  for (auto& menu : data.menus) {
    for (auto& entry : menu) {
      entry = {fieldText(seed, 16), "C", fieldText(seed, 30), fieldText(seed, 20)};
    }
  }
  for (auto& name : data.bootNames) name = fieldText(seed, 40);
  data.settings = {10, 0, 1, 150, 2345, 0.5, 0, 1, 1, 1, 1, 0, 0.1, 0, 0, 1,
                   10, 0, 0, 0,   0,    1,   0, 0, 0, 0, 0, 0, 0,   0, 0, "0"};
  for (auto& address : data.addresses) {
    for (auto field : addressFields) address.*field = fieldText(seed, fieldLength(seed));
  }
  for (auto& appointment : data.appointments) {
    appointment = {"31-01-1995", fieldText(seed, fieldLength(seed))};
  }
  for (auto& memo : data.memos) memo = fieldText(seed, fieldLength(seed));
  return data;
}

// The folder with the data file, made once for the whole run.
struct BenchFiles {
  BenchFiles() : data(fullDataSet()), bytes(formatDataFile(data)) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "wivorank-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    dataFile = folder / "wivorank.ini";
    plainFile = folder / "plain.ini";
    saveData(data, dataFile);
    saveData(data, plainFile);
  }
  ~BenchFiles() { std::filesystem::remove_all(folder); }

  DataSet data;
  std::string bytes;
  std::filesystem::path folder, dataFile, plainFile;
};

const BenchFiles& files() {
  static const BenchFiles instance;
  return instance;
}

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * files().bytes.size()));
}

void LoadData(benchmark::State& state) {
  DataSet data;
  for (auto _ : state) {
    loadData(data, files().dataFile);
    benchmark::DoNotOptimize(data);
  }
  setBytes(state);
}

void PlainRead(benchmark::State& state) {
  std::string buffer(files().bytes.size(), '\0');
  for (auto _ : state) {
    int descriptor = ::open(files().plainFile.c_str(), O_RDONLY);
    if (::read(descriptor, buffer.data(), buffer.size()) != ssize_t(buffer.size())) {
      state.SkipWithError("short read");
    }
    ::close(descriptor);
    benchmark::DoNotOptimize(buffer);
  }
  setBytes(state);
}

void SaveData(benchmark::State& state) {
  for (auto _ : state) saveData(files().data, files().dataFile);
  setBytes(state);
}

void plainWrite(benchmark::State& state, bool synced) {
  for (auto _ : state) {
    int descriptor = ::open(files().plainFile.c_str(), O_WRONLY | O_TRUNC);
    if (::write(descriptor, files().bytes.data(), files().bytes.size()) !=
        ssize_t(files().bytes.size())) {
      state.SkipWithError("short write");
    }
    if (synced) ::fsync(descriptor);
    ::close(descriptor);
  }
  setBytes(state);
}

// The save forces the file onto the disk; this is the plain write that does the same.
void PlainWriteSynced(benchmark::State& state) {
  plainWrite(state, true);
}
void PlainWrite(benchmark::State& state) {
  plainWrite(state, false);
}

BENCHMARK(LoadData)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveData)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWriteSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wv
