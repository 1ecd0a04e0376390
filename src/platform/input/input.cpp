/*
 * Merges all input sources into one state per frame and answers queries from it. beginFrame()
 * keeps the previous buttons and keys, then samples each live source, so the Down and Up queries
 * compare two frames and answers hold until the next beginFrame().
 */
#include "platform/input/input.h"

#include <cmath>

#include "platform/core/log.h"

namespace fd {

Input::Input() : scripted_(addSource()) {}

// Only a weak pointer is kept, so the source lasts as long as someone holds the returned one.
std::shared_ptr<InputSource> Input::addSource() {
    auto source = std::make_shared<InputSource>();
    sources_.push_back(source);
    return source;
}

void Input::beginFrame() {
    lastButtons_ = buttons_;
    lastKeys_ = keys_;
    axes_.fill(0.0f);
    buttons_.reset();
    keys_.reset();
    std::erase_if(sources_, [](const std::weak_ptr<InputSource>& s) { return s.expired(); });
    for (auto& weak : sources_) {
        InputSource::Sample s = weak.lock()->sample();
        // The strongest push wins with its sign: 0.3 and -0.8 give -0.8, and a tie keeps the
        // earlier source.
        for (size_t i = 0; i < kAxes; ++i)
            if (std::abs(s.axes[i]) > std::abs(axes_[i])) axes_[i] = s.axes[i];
        buttons_ |= s.buttons;
        keys_ |= s.keys;
    }
}

float Input::getAxis(std::string_view name) const {
    if (auto axis = axisNamed(name)) return axes_[static_cast<size_t>(*axis)];
    reportUnknown("axis", name);
    return 0.0f;
}

bool Input::getButton(std::string_view name) const {
    auto i = buttonIndex(name);
    return i && buttons_[*i];
}

bool Input::getButtonDown(std::string_view name) const {
    auto i = buttonIndex(name);
    return i && buttons_[*i] && !lastButtons_[*i];
}

bool Input::getButtonUp(std::string_view name) const {
    auto i = buttonIndex(name);
    return i && !buttons_[*i] && lastButtons_[*i];
}

std::optional<size_t> Input::buttonIndex(std::string_view name) const {
    if (auto button = buttonNamed(name)) return static_cast<size_t>(*button);
    reportUnknown("button", name);
    return std::nullopt;
}

void Input::reportUnknown(std::string_view kind, std::string_view name) const {
    std::string key = std::string(kind) + " " + std::string(name);
    // insert() succeeds only the first time, so a wrong name polled every frame is logged once.
    if (reported_.insert(key).second) log::error("input: no {} named '{}'", kind, name);
}

}  // namespace fd
