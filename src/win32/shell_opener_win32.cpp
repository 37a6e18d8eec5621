#include "win32/shell_opener_win32.h"

#include "win32/wide_text.h"
#include "win32/win32_common.h"

#include <shellapi.h>

namespace norvale::win32 {

// The shell finds the program registered for the address's kind (https: the user's browser).
// NOTE: it answers a number above 32 when it started one.
bool Win32ShellOpener::Open(std::string_view address, int showCommand) {
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", ToWide(address).c_str(), nullptr, nullptr, showCommand);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace norvale::win32
