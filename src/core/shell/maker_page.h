#pragma once

#include "core/platform/registry.h"
#include "core/platform/shell_opener.h"

#include <string>
#include <string_view>

namespace norvale {

// The product's page on the web, which the About box links to. The maker's own domain is not
// settled yet, so it lies under ".example", which can never lead to somebody else's site.
inline constexpr std::string_view kMakerPage = "https://www.brannick.example/norvale-time-clock/";

// Where the browser keeps the setting that lets a link reuse an open browser window.
inline constexpr std::string_view kBrowserMainPath = "Software\\Microsoft\\Internet Explorer\\Main";
inline constexpr std::string_view kAllowWindowReuse = "AllowWindowReuse";

// What the user reads when no program opened the page.
std::string MakerPageFailure(std::string_view address);

// Opens the product page with the program the user chose for web addresses, in a new,
// maximised window: while it opens, the browser's "AllowWindowReuse" is held at 0 and then put
// back as it was. That setting is a courtesy: without the browser's key, or with a value that
// cannot be read or written, the page opens all the same and the registry is left alone.
// Throws std::runtime_error with MakerPageFailure when the page could not be opened.
void OpenMakerPage(Registry& registry, ShellOpener& shell, std::string_view address);

} // namespace norvale
