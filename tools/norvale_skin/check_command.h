#pragma once

#include <filesystem>

namespace norvale::tools {

inline constexpr char kCheckUsage[] = "usage: norvale-skin check FOLDER|PACKAGE.nvskin\n";

// Loads a skin folder, or the skin of a package, with the clock's own loader and every variant
// decoded, and prints "ok" with the face's size, the label and button boxes, the variants, the
// skin's author and description and a warning when its read-out is too pale to blink; or the
// message the clock would show. Exit code 0 or 1.
int Check(const std::filesystem::path& folderOrPackage);

} // namespace norvale::tools
