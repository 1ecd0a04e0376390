#pragma once
// A cheap fingerprint of where an object is: it changes whenever the object or one of its
// ancestors (up to `stopAt`) changes its transform or its parent. Physics and navigation use
// it to notice that a script moved something.
#include <cstdint>

#include "platform/core/object.h"

namespace fd {

inline uint64_t poseStamp(const Object& object, const Object* stopAt = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (const Object* o = &object; o && o != stopAt; o = o->parent()) {
        h = (h ^ o->transformVersion()) * 1099511628211ull;
        h = (h ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
    }
    return h;
}

}  // namespace fd
