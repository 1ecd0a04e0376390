/*
 * Checks when a Network counts as reachable, using interface lists supplied by the tests except in
 * the last one, which reads the machine's own. The first constructor argument forces the network
 * offline, and the second is a callable that returns the interfaces. An interface counts only if
 * it is up, is not loopback and has an address.
 */
#include "platform/services/network.h"

#include <gtest/gtest.h>

namespace {

using Interface = fd::Network::Interface;

TEST(Network, ReachableOnlyWithAnAddressedInterfaceUpBesidesLoopback) {
    // The three flags after the name are up, loopback and addressed, in that order.
    const Interface loopback{"lo", true, true, true};
    const Interface wired{"eth0", true, false, true};
    const Interface wiredDown{"eth0", false, false, true};
    const Interface linkLayerOnly{"wlan0", true, false, false};
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool reachable;
    } cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {loopback}, false},
        {"wired interface up", {loopback, wired}, true},
        {"wired interface down", {loopback, wiredDown}, false},
        {"up without an address", {loopback, linkLayerOnly}, false},
    };
    for (const Case& c : cases) {
        fd::Network network(false, [&] { return c.interfaces; });
        EXPECT_EQ(network.reachable(), c.reachable) << c.what;
    }
}

TEST(Network, ForcedOfflineReportsNoNetwork) {
    fd::Network network(true, [] { return std::vector<Interface>{{"eth0", true, false, true}}; });
    EXPECT_FALSE(network.reachable());
    network.setForcedOffline(false);
    EXPECT_TRUE(network.reachable());
}

TEST(Network, SystemListAlwaysHasLoopbackWhichNeverCounts) {
    auto all = fd::Network::systemInterfaces();
    bool sawLoopback = false;
    for (auto& i : all)
        sawLoopback |= i.loopback;
    EXPECT_TRUE(sawLoopback);
    fd::Network onlyLoopback(false, [&] {
        // Strips the captured list in place, so a repeated call finds nothing more to erase and
        // returns the same loopback entries.
        std::erase_if(all, [](const Interface& i) { return !i.loopback; });
        return all;
    });
    EXPECT_FALSE(onlyLoopback.reachable());
}

}  // namespace
