/*
 * Decides reachability from a fresh interface list on each call, so a change in the machine's
 * network shows at the next query. No packet is sent: an assigned address on a running interface
 * is enough.
 */
#include "platform/services/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#include "platform/core/log.h"

namespace fd {

Network::Network(bool forcedOffline, InterfaceList interfaces)
    : forcedOffline_(forcedOffline), interfaces_(std::move(interfaces)) {}

bool Network::reachable() const {
    if (forcedOffline_) return false;
    auto all = interfaces_();
    // One entry must meet all three conditions. Entries of the same interface aren't merged, so
    // its link-layer entry fails on hasAddress while its IPv4 entry can pass.
    return std::any_of(all.begin(), all.end(),
                       [](const Interface& i) { return i.up && !i.loopback && i.hasAddress; });
}

std::vector<Network::Interface> Network::systemInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        log::warn("cannot list network interfaces; treating the network as unreachable");
        return {};
    }
    // getifaddrs lists an interface once per address (and once for its link layer).
    std::vector<Interface> found;
    for (ifaddrs* a = first; a; a = a->ifa_next) {
        // ifa_addr may be null, so it is tested before its family is read. The name is copied into
        // the entry, which therefore outlives freeifaddrs.
        Interface entry{a->ifa_name, (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING),
                        (a->ifa_flags & IFF_LOOPBACK) != 0,
                        a->ifa_addr && (a->ifa_addr->sa_family == AF_INET ||
                                        a->ifa_addr->sa_family == AF_INET6)};
        found.push_back(std::move(entry));
    }
    freeifaddrs(first);
    return found;
}

}  // namespace fd
