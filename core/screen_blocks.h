#pragma once

#include <string>

// Runs of the full-block character, used to paint rows and to clear them in colour 0.
namespace wv {

inline constexpr char kFullBlock = '\xDB';

inline const std::string blk3(3, kFullBlock);
inline const std::string blk4(4, kFullBlock);
inline const std::string blk8(8, kFullBlock);
inline const std::string blk16(16, kFullBlock);
inline const std::string blk20(20, kFullBlock);
inline const std::string blk32(32, kFullBlock);
inline const std::string blk80(80, kFullBlock);

}  // namespace wv
