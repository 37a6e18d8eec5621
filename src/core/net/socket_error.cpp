/*
 * Turns a Winsock error code into the text a socket error is reported with.
 * WinsockErrorDescription looks the code up in a constant table kept sorted by code.
 * SocketErrorText puts a heading with the number before a description, and WinsockErrorText joins
 * the two.
 */
#include "core/net/socket_error.h"

#include <algorithm>
#include <array>
#include <utility>

namespace norvale {
namespace {

using Entry = std::pair<int, std::string_view>;

// Sorted by code.
constexpr std::array kDescriptions = {
    Entry{10004, "Interrupted system call."},
    Entry{10009, "Bad file number."},
    Entry{10013, "Access denied."},
    Entry{10014, "Bad address."},
    Entry{10022, "Invalid argument."},
    Entry{10024, "Too many open files."},
    Entry{10035, "Operation would block."},
    Entry{10036, "Operation now in progress."},
    Entry{10037, "Operation already in progress."},
    Entry{10038, "Socket operation on non-socket."},
    Entry{10039, "Destination address required."},
    Entry{10040, "Message too long."},
    Entry{10041, "Protocol wrong type for socket."},
    Entry{10042, "Bad protocol option."},
    Entry{10043, "Protocol not supported."},
    Entry{10044, "Socket type not supported."},
    Entry{10045, "Operation not supported on socket."},
    Entry{10046, "Protocol family not supported."},
    Entry{10047, "Address family not supported by protocol family."},
    Entry{10048, "Address already in use."},
    Entry{10049, "Cannot assign requested address."},
    Entry{10050, "Network is down."},
    Entry{10051, "Network is unreachable."},
    Entry{10052, "Net dropped connection or reset."},
    Entry{10053, "Software caused connection abort."},
    Entry{10054, "Connection reset by peer."},
    Entry{10055, "No buffer space available."},
    Entry{10056, "Socket is already connected."},
    Entry{10057, "Socket is not connected."},
    Entry{10058, "Cannot send or receive after socket is closed."},
    Entry{10059, "Too many references, cannot splice."},
    Entry{10060, "Connection timed out."},
    Entry{10061, "Connection refused."},
    Entry{10062, "Too many levels of symbolic links."},
    Entry{10063, "File name too long."},
    Entry{10064, "Host is down."},
    Entry{10065, "No route to host."},
    Entry{10066, "Directory not empty."},
    Entry{10067, "Too many processes."},
    Entry{10068, "Too many users."},
    Entry{10069, "Disk quota exceeded."},
    Entry{10070, "Stale NFS file handle."},
    Entry{10071, "Too many levels of remote in path."},
    Entry{10091, "Network subsystem is unavailable."},
    Entry{10092, "Winsock version not supported."},
    Entry{10093, "Winsock not initialized."},
    Entry{10101, "Graceful shutdown in progress."},
    Entry{10109, "Class type not found."},
    Entry{11001, "Host not found."},
    Entry{11002, "Non-authoritative response (try again or check DNS setup)."},
    Entry{11003, "Non-recoverable errors: FORMERR, REFUSED, NOTIMP."},
    Entry{11004, "Valid name, no data record (check DNS setup)."},
};

// Checked at compile time because lower_bound below depends on the order. Without this check, an
// entry put out of place would make lookups miss it with no error at all.
static_assert(std::ranges::is_sorted(kDescriptions, {}, &Entry::first));

} // namespace

std::string_view WinsockErrorDescription(int code) {
    // A binary search for the first entry whose code is not below the given one. For 10061 that is
    // its own entry, for 10000 it is the 10004 entry, and for 12000 it is the end.
    const auto* found = std::ranges::lower_bound(kDescriptions, code, {}, &Entry::first);
    // Both kinds of miss, the end and a different code such as 10004 for 10000, give the same
    // fallback text.
    if (found == kDescriptions.end() || found->first != code) {
        return "Unknown error.";
    }
    return found->second;
}

std::string SocketErrorText(int code, std::string_view description) {
    // The heading ends with CR LF, so the description starts a line of its own: 10061 gives
    // "Socket Error # 10061" with "Connection refused." below it. An empty description leaves just
    // the heading.
    std::string text = "Socket Error # " + std::to_string(code) + "\r\n";
    text += description;
    return text;
}

std::string WinsockErrorText(int code) {
    return SocketErrorText(code, WinsockErrorDescription(code));
}

} // namespace norvale
