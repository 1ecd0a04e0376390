#include "cutscenes/T_Text.h"

#include "common/config.h"
#include "common/lists.h"
#include "common/text.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"

namespace fd::game {

namespace {
constexpr double kSecondsPerLetter = 0.02;
constexpr float kClickVolume = 0.8f;
}  // namespace

void T_Text::describe(Describe<T_Text>& d) {
    d.field("Statement", &T_Text::Statement)
        .field("MyText", &T_Text::MyText)
        .field("clip", &T_Text::clip);
    d.op("ButtonClick", &T_Text::ButtonClick);
}

void T_Text::start() {
    if (Statement.empty() || !required(MyText, "MyText", *this)) return;
    if (!getComponent<AudioSource>())
        configError(*this, "no AudioSource beside it: typing is silent");
    startRoutine(StartText());
}

// What the label already shows stays in front of the typed text.
Routine T_Text::StartText() {
    for (const std::string& letter : utf8Characters(Statement)) {
        Text* label = MyText.get();
        if (!label) co_return;
        label->setText(label->text() + letter);
        ButtonClick();
        co_await wait(kSecondsPerLetter);
    }
}

// The typing click plays whatever the sound-effects setting says.
void T_Text::ButtonClick() {
    if (auto* source = getComponent<AudioSource>(); source && clip)
        source->playOneShot(clip, kClickVolume);
}

}  // namespace fd::game
