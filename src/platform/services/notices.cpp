/*
 * Stamps each message with its end time and filters by it on reading. Expired entries are erased
 * only in show(), since current() is const.
 */
#include "platform/services/notices.h"

#include <algorithm>

namespace fd {

void Notices::show(std::string text, double seconds) {
    std::erase_if(notices_,
                  [now = time_.unscaledNow()](const Notice& n) { return n.until <= now; });
    // Shown at 10.0 for 2.5 seconds, a notice ends at 12.5 and is no longer due at exactly that
    // time.
    notices_.push_back({std::move(text), time_.unscaledNow() + seconds});
}

std::vector<Notices::Notice> Notices::current() const {
    std::vector<Notice> due;
    std::copy_if(notices_.begin(), notices_.end(), std::back_inserter(due),
                 [now = time_.unscaledNow()](const Notice& n) { return n.until > now; });
    return due;
}

}  // namespace fd
