#pragma once

#include <optional>
#include <string_view>

#include "setup/text_lines.h"

namespace wv {

// The content of one section of a boot store, read as the boot manager reads it: from the
// first line on, a line that equals the section's end marker ends the reading; the first line
// that equals its begin marker starts the content, and every line after it up to the end
// marker (or the end of the store) is content, marker-like or not. Nothing when the begin
// marker is not reached; an empty section gives no lines.
std::optional<TextLines> sectionContent(std::string_view storeBytes, std::string_view section);

}  // namespace wv
