/*
 * Picks one section out of a store in a single pass; the optional itself records whether the begin
 * marker has been seen yet.
 */
#include "setup/store_section.h"

#include "setup/boot_stores.h"

namespace wv {

std::optional<TextLines> sectionContent(std::string_view storeBytes, std::string_view section) {
  const std::string begin = beginMarker(section);
  const std::string end = endMarker(section);
  std::optional<TextLines> content;
  for (std::string& line : splitTextLines(storeBytes)) {
    if (line == end) break;
    if (content) {
      content->push_back(std::move(line));
    } else if (line == begin) {
      content.emplace();
    }
  }
  return content;
}

}  // namespace wv
