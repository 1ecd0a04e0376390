#include "cutscenes/OneByOne.h"

#include "common/config.h"
#include "common/lists.h"

namespace fd::game {

void OneByOne::describe(Describe<OneByOne>& d) {
    d.field("obj", &OneByOne::obj)
        .field("delay", &OneByOne::delay)
        .field("KeepObjOn", &OneByOne::KeepObjOn);
}

void OneByOne::start() {
    startRoutine(OnIt());
}

// By index: the list is configuration and stays as it is while the sequence waits.
Routine OneByOne::OnIt() {
    for (size_t i = 0; i < obj.size(); ++i) {
        Ref<Object> shown = obj[i];
        setActive(shown, true);
        co_await wait(delay);
        if (!KeepObjOn) setActive(shown, false);
    }
}

}  // namespace fd::game
