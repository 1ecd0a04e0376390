/*
 * Fills a bar frame by frame and, once it is full, hides the cover canvas and shows the main one.
 */
#include "frontend/LoadingCanvas.h"

#include "common/config.h"
#include "common/lists.h"
#include "platform/core/world.h"

namespace fd::game {

namespace {
constexpr float kFillPerSecond = 0.1f;
}

void LoadingCanvas::describe(Describe<LoadingCanvas>& d) {
    d.field("ThisCanvas", &LoadingCanvas::ThisCanvas);
    d.field("MainCanvas", &LoadingCanvas::MainCanvas);
    d.field("FillImage", &LoadingCanvas::FillImage);
}

void LoadingCanvas::start() {
    if (Image* fill = required(FillImage, "FillImage", *this)) fill->setFillAmount(0);
    // The bar advances by game time, so a time scale left at zero would keep it from moving.
    world().time().setScale(1);
    setActive(MainCanvas, false);
}

void LoadingCanvas::update() {
    if (!FillImage) return;
    if (FillImage->fillAmount() < 1) {
        // A frame of 0.02 seconds adds 0.002, so about 500 such frames fill the bar.
        FillImage->setFillAmount(FillImage->fillAmount() + world().time().delta() * kFillPerSecond);
        return;
    }
    setActive(ThisCanvas, false);
    setActive(MainCanvas, true);
    FillImage->setFillAmount(0);
}

}  // namespace fd::game
