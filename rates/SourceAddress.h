#pragma once

#include "base/String.h"

#include <optional>
#include <string_view>

// An address the reference rates may be fetched from: https to any host, or
// plain http to a loopback address (127.0.0.0/8 or [::1]) for a local
// mirror. Names are not resolved here, so "localhost" counts as a remote
// host. No user name, no password, no spaces or control characters.
class CSourceAddress {
public:
    static std::optional<CSourceAddress> Parse(std::string_view text);

    // Where a redirect with this Location leads: an absolute address, or a
    // path on the same host; nothing when that is not an allowed address.
    std::optional<CSourceAddress> Resolve(std::string_view location) const;

    const CString& Text() const { return m_strText; }
    const CString& Host() const { return m_strHost; } // IPv6 without brackets

private:
    CSourceAddress() = default;

    CString m_strText;
    CString m_strOrigin; // scheme://authority, without the path
    CString m_strHost;
};
