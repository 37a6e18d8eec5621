#include "core/shell/maker_page.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace norvale {

std::string MakerPageFailure(std::string_view address) {
    return "The page " + std::string(address) +
           " could not be opened: this computer has no program set to open web addresses.";
}

void OpenMakerPage(Registry& registry, ShellOpener& shell, std::string_view address) {
    std::unique_ptr<RegistryKey> key;
    std::optional<std::uint32_t> previous;
    bool held = false;
    try {
        key = registry.OpenKey(RegistryRoot::CurrentUser, kBrowserMainPath, false,
                               RegistryAccess::Full);
        if (key) {
            if (key->ValueExists(kAllowWindowReuse)) {
                previous = key->ReadInteger(kAllowWindowReuse);
            }
            key->WriteInteger(kAllowWindowReuse, 0);
            held = true;
        }
    } catch (const RegistryError&) {
        // A value of another kind, or a key that refuses writes: left as it is.
    }
    const bool opened = shell.Open(address, kShowMaximized);
    if (held) {
        try {
            if (previous) {
                key->WriteInteger(kAllowWindowReuse, *previous);
            } else {
                key->DeleteValue(kAllowWindowReuse);
            }
        } catch (const RegistryError&) {
            // Nothing more can be done for a setting that could be written a moment ago.
        }
    }
    if (!opened) {
        throw std::runtime_error(MakerPageFailure(address));
    }
}

} // namespace norvale
