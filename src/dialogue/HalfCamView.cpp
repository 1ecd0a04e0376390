/*
 * Slides the view by changing the width of a camera's viewport in small steps, one routine for
 * each direction. Both routines share the width field, so a slide out starts from wherever the
 * slide in had got to.
 */
#include "dialogue/HalfCamView.h"

#include "common/config.h"
#include "common/lists.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace fd::game {

namespace {
constexpr float kHalf = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kOneFrame = 0.00002f;
}  // namespace

void HalfCamView::describe(Describe<HalfCamView>& d) {
    d.field("Cam", &HalfCamView::Cam)
        .field("width", &HalfCamView::width)
        .op("HalfCamOff", &HalfCamView::HalfCamOff);
}

void HalfCamView::start() {
    // The id is kept so that HalfCamOff can stop this routine.
    filling_ = startRoutine(CameraFill());
}

// Sliding out ends any slide in still running: the two would hold the width in place forever.
void HalfCamView::HalfCamOff() {
    stopRoutine(filling_);
    startRoutine(CamOff());
}

Routine HalfCamView::CameraFill() {
    // Tested before the view is set, so the last width shown is just under kHalf, after about 25
    // steps from zero.
    while (width < kHalf) {
        setViewWidth(width);
        width += kStep;
        co_await wait(kOneFrame);
    }
}

Routine HalfCamView::CamOff() {
    while (width > 0.0f) {
        setViewWidth(width);
        width -= kStep;
        co_await wait(kOneFrame);
    }
    object().setActive(false);
}

void HalfCamView::setViewWidth(float fraction) {
    Object* cam = required(Cam, "Cam", *this);
    auto* camera = cam ? cam->getComponent<Camera>() : nullptr;
    if (camera) camera->setViewport({0.0f, 0.0f, fraction, 1.0f});
}

}  // namespace fd::game
