#include "platform/input/input_source.h"

namespace fd {

void InputSource::releaseAll() {
    axes_.fill(0.0f);
    buttons_.releaseAll();
    keys_.releaseAll();
}

InputSource::Sample InputSource::sample() {
    return {axes_, buttons_.sample(), keys_.sample()};
}

}  // namespace fd
