#pragma once

#include "core/platform/registry.h"
#include "core/shell/maker_page.h"
#include "win32/dialog_window.h"

namespace norvale::win32 {

// The About box: the program's name, version, copyright and licence, and a link to its page
// on the web, opened with the program the user chose for web addresses.
class Win32AboutDialog final : private DialogWindow {
public:
    Win32AboutDialog(HWND owner, Registry& registry, ShellOpener& shell);

    // Shows the box until Enter, Escape or its button closes it; the result it ended with.
    int ShowModal() { return RunModal(); }

    using DialogWindow::Handle;

private:
    void OnInitDialog() override;
    bool OnCommand(int id) override;
    bool OnNotify(const NMHDR& notice) override;

    Registry& FRegistry;
    ShellOpener& FShell;
};

} // namespace norvale::win32
