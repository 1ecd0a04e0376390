/*
 * Logs an unknown name once per ReportOnce object, by remembering the pairs of kind and name it
 * has seen.
 */
#include "platform/anim/report_once.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace fd {

void ReportOnce::unknown(const Component& by, std::string_view what, std::string_view name) {
    // The line break keeps the pairs apart: "a" with "bc" is not "ab" with "c".
    std::string key = std::string(what) + '\n' + std::string(name);
    if (!seen_.insert(key).second) return;
    log::error("{}: unknown {} '{}'", by.label(), what, name);
}

}  // namespace fd
