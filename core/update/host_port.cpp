// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/host_port.h"

namespace {
// Only one to five decimal digits are taken, with no sign and no blanks. Five digits keep the
// value below 100000, so it cannot overflow before the 1 to 65535 check. "0", "65536" and "+80"
// all give nullopt.
std::optional<std::uint16_t> ParsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<HostPort> WithPort(std::string_view name, std::string_view portText) {
    std::optional<std::uint16_t> port = ParsePort(portText);
    if (!port) return std::nullopt;
    return HostPort{std::string(name), *port};
}
} // namespace

// "[::1]:8080" gives name "::1" and port 8080, and "[::1]" gives port 80. An unclosed "[" or text
// other than ":port" after "]" gives nullopt.
std::optional<HostPort> SplitHostPort(std::string_view host) {
    if (host.starts_with('[')) {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view name = host.substr(1, close - 1);
        std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return HostPort{std::string(name), kDefaultHttpPort};
        if (!rest.starts_with(':')) return std::nullopt;
        return WithPort(name, rest.substr(1));
    }
    // "host:" fails because an empty port is refused, while "fe80::1" is kept whole with port 80.
    std::size_t colon = host.find(':');
    // More than one colon without brackets is a bare IPv6 address.
    if (colon == std::string_view::npos || host.find(':', colon + 1) != std::string_view::npos)
        return HostPort{std::string(host), kDefaultHttpPort};
    return WithPort(host.substr(0, colon), host.substr(colon + 1));
}
