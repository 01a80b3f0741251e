/*
 * Answers with the pinned kind if there is one, else scans the system's interface list anew on
 * each call.
 */
#include "engine/native/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <memory>

namespace KestroEngine {

namespace {

// -1: ask the system.
std::atomic<int> g_override{-1};

// A failed listing counts as no network. The owner frees the list on the early return too.
bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        if (a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
    }
    return false;
}

}  // namespace

InternetReachability::Kind InternetReachability::Current() {
    const int pinned = g_override.load();
    if (pinned >= 0) return static_cast<Kind>(pinned);
    // The system's answer does not tell carrier data from a local network; ViaCarrierDataNetwork
    // comes only from Override.
    return AnyInterfaceUp() ? Kind::ViaLocalAreaNetwork : Kind::NotReachable;
}

void InternetReachability::Override(std::optional<Kind> kind) {
    g_override.store(kind ? static_cast<int>(*kind) : -1);
}

}  // namespace KestroEngine
