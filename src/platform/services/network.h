#pragma once
// Network reachability as the ad kits and store links ask for it: reachable when a network
// interface other than loopback is up, unless the game was started offline.
#include <functional>
#include <string>
#include <vector>

namespace fd {

class Network {
  public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
    };
    using InterfaceList = std::function<std::vector<Interface>()>;

    // Reads the machine's interfaces; tests pass their own list.
    explicit Network(bool forcedOffline = false, InterfaceList interfaces = systemInterfaces);

    bool reachable() const;
    bool forcedOffline() const { return forcedOffline_; }
    void setForcedOffline(bool offline) { forcedOffline_ = offline; }

    static std::vector<Interface> systemInterfaces();

  private:
    bool forcedOffline_;
    InterfaceList interfaces_;
};

}  // namespace fd
