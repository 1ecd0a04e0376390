#include "cutscenes/EyeCutScene.h"

#include "common/config.h"
#include "common/lists.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd::game {

namespace {
constexpr float kLidSpeed = 0.6f;  // of the view per second
constexpr float kClosedPause = 1.0f;
}  // namespace

void EyeCutScene::describe(Describe<EyeCutScene>& d) {
    d.field("Fill_Images", &EyeCutScene::Fill_Images)
        .field("SceneText", &EyeCutScene::SceneText)
        .field("TextTime", &EyeCutScene::TextTime)
        .field("Statement", &EyeCutScene::Statement);
}

// Every activation starts a blink from open eyes, so a second request in the same scene plays
// a second blink instead of leaving an invisible overlay behind.
void EyeCutScene::onEnable() {
    showCaption(false);
    fillUp = true;
    FillDown = false;
    findEyelids();
    addToEyelids(-1.0f);
}

void EyeCutScene::update() {
    float step = kLidSpeed * world().time().delta();
    if (fillUp) {
        if (eyelidFill() < 1.0f)
            addToEyelids(step);
        else
            startRoutine(EyeBlinkText());
    }
    if (FillDown) {
        if (eyelidFill() > 0.0f) {
            addToEyelids(-step);
        } else {
            FillDown = false;
            object().setActive(false);
        }
    }
}

Routine EyeCutScene::EyeBlinkText() {
    fillUp = false;
    co_await wait(kClosedPause);
    showCaption(true);
    if (Text* caption = SceneText.get()) caption->setText(Statement);
    co_await wait(TextTime);
    showCaption(false);
    co_await wait(kClosedPause);
    FillDown = true;
}

void EyeCutScene::findEyelids() {
    for (int i = 0; i < 2; ++i) {
        const Ref<Image>* entry = at(Fill_Images, i, "Fill_Images", *this);
        lids_[i] = entry ? required(*entry, "Fill_Images entry", *this) : nullptr;
    }
}

// Only eyelid 0 is tested against its bounds; eyelid 1 follows it. Without eyelid 0 the view
// counts as closed while closing and open while opening, so the blink still runs its course.
float EyeCutScene::eyelidFill() const {
    if (Image* lid = lids_[0].get()) return lid->fillAmount();
    return fillUp ? 1.0f : 0.0f;
}

void EyeCutScene::addToEyelids(float amount) {
    for (const Ref<Image>& ref : lids_)
        if (Image* lid = ref.get()) lid->setFillAmount(lid->fillAmount() + amount);
}

void EyeCutScene::showCaption(bool shown) {
    if (Text* caption = required(SceneText, "SceneText", *this)) caption->object().setActive(shown);
}

}  // namespace fd::game
