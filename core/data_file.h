#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data_set.h"

namespace wv {

// The data file holds this many lines; lines after them are not read.
inline constexpr int kDataFileLineCount = 4533;

// The data set held in the bytes of a data file. Raises the run-time error 62 when the bytes
// end too early, 13 for a number field that is not a number and 6 for a number out of range;
// nothing is ever substituted.
DataSet parseDataFile(std::string_view bytes);

// The bytes of the data file for a data set: 4,533 lines ending in CR LF, the menu fields
// joined by commas, the numbers in the zoned number form.
std::string formatDataFile(const DataSet& data);

// Replaces `data` by the content of the data file `file`, and only when the whole file has
// been read: after a failure `data` and the file are both as they were. A missing file raises
// 53, the other failures those of parseDataFile or of reading the file.
void loadData(DataSet& data, const std::filesystem::path& file);

// Rewrites the data file `file` from `data` in one step: a failed save leaves the previous
// file whole and raises the run-time error (61 disk full, 70 write-protected, 75 otherwise).
void saveData(const DataSet& data, const std::filesystem::path& file);

}  // namespace wv
