/*
 * Checks an address text before anything is fetched from it. The scheme must be http or https in
 * any letter case, the text printable ASCII, and the authority a host with an optional numeric
 * port and no user part. Plain http passes only for a literal loopback host. Parse keeps the whole
 * text, the scheme-and-authority origin and the host. Resolve joins a root-relative Location to
 * that origin and puts the result through the same checks.
 */
#include "rates/SourceAddress.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Only the text's letters are folded; the prefixes passed in are already lowercase.
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

bool IsPrintableAscii(std::string_view text) {
    // A non-ASCII byte fails one of the two bounds whether char is signed or not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Four decimal numbers 0..255 separated by dots, the first 127.
bool IsIpv4Loopback(std::string_view host) {
    int parts = 0;
    std::size_t pos = 0;
    // A trailing dot leaves pos equal to the size, so an empty part is read and refused; a fifth
    // part makes the count differ from four.
    while (pos <= host.size()) {
        std::size_t end = host.find('.', pos);
        if (end == std::string_view::npos) {
            end = host.size();
        }
        const std::string_view part = host.substr(pos, end - pos);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(CString(part)) > 255 || (parts == 0 && part != "127")) {
            return false;
        }
        ++parts;
        pos = end + 1;
    }
    return parts == 4;
}

bool IsValidPort(std::string_view port) {
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(CString(port)) <= 65535;
}

} // namespace

std::optional<CSourceAddress> CSourceAddress::Parse(std::string_view text) {
    const bool https = StartsWithNoCase(text, "https://");
    const bool http = !https && StartsWithNoCase(text, "http://");
    if ((!https && !http) || !IsPrintableAscii(text)) {
        return std::nullopt;
    }
    const std::size_t authorityStart = https ? 8 : 7;
    // The authority ends at the first "/", "?" or "#" after the scheme, or at the end.
    const std::size_t pathStart = std::min(text.find_first_of("/?#", authorityStart), text.size());
    const std::string_view authority = text.substr(authorityStart, pathStart - authorityStart);
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host;
    std::string_view rest;
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
    } else {
        // Without brackets the host ends at the first colon, so an unbracketed IPv6 address fails
        // the port check.
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    }
    if (host.empty() || (!rest.empty() && (rest.front() != ':' || !IsValidPort(rest.substr(1))))) {
        return std::nullopt;
    }
    const bool loopback = host == "::1" || IsIpv4Loopback(host);
    if (!https && !loopback) {
        return std::nullopt;
    }
    CSourceAddress address;
    address.m_strText = CString(text);
    address.m_strOrigin = CString(text.substr(0, pathStart));
    address.m_strHost = CString(host);
    return address;
}

std::optional<CSourceAddress> CSourceAddress::Resolve(std::string_view location) const {
    // "//host/path" is not joined to the origin; Parse refuses it, since it has no scheme.
    if (location.starts_with("/") && !location.starts_with("//")) {
        return Parse(m_strOrigin + CString(location));
    }
    return Parse(location);
}
