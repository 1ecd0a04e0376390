/*
 * Draws a frame in layers: the 3D views of the cameras, then beacons, widgets and the focus ring,
 * then banners, the ad panel and notices. drawCameras must come first, as it leaves the largest
 * view in mainView for drawBeacons to project with. The 2D layers draw between the painter's begin
 * and end, a span the minimap interrupts to draw the scene from above. The constructor publishes
 * the lists of live components as world services and the destructor withdraws them. After a failed
 * start render does nothing.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <optional>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/gl/painter.h"
#include "platform/render/gl/scene_draw.h"
#include "platform/render/goal_beacons.h"
#include "platform/render/interface_draw.h"
#include "platform/services/notices.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"

namespace fd {

// The order of the members matters: scene is built from meshes and textures, so both must be
// declared above it.
struct Renderer::Gpu {
    explicit Gpu(AssetLibrary& assets) : textures(assets), scene(meshes, textures) {}
    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::SceneDraw scene;
    gl::Painter painter;
    Font font;
    GLuint fontTexture = 0;
    GLuint dot = 0;  // a white disc for markers
    MinimapMarkers markers;
    std::optional<gl::View> mainView;  // the camera that fills the most of the screen
    GLsync frameBefore = nullptr;      // passed when the frame before is drawn
    // Needs the GL context to be current. GL ignores texture name 0 and a null sync, so this also
    // works after a failed start or before the first frame.
    ~Gpu() {
        glDeleteTextures(1, &fontTexture);
        glDeleteTextures(1, &dot);
        glDeleteSync(frameBefore);
    }
};

Renderer::Renderer(World& world, AssetLibrary& assets) : world_(world), assets_(assets) {
    installTextureDescriptions(assets_);
    gpu_ = std::make_unique<Gpu>(assets_);
    // The first error found is the one kept: scene, then painter, then font.
    error_ = gpu_->scene.error().empty() ? gpu_->painter.error() : gpu_->scene.error();
    if (!gpu_->font.load(Font::defaultFile()) && error_.empty())
        error_ = "the interface font cannot be read";
    if (error_.empty()) gpu_->fontTexture = gl::uploadFontAtlas(gpu_->font.takeAtlas());
    std::string ignored;
    gpu_->dot = gl::uploadTexture(
        drawTexture({"dot", "circle", {{1, 1, 1, 0}, {1, 1, 1, 1}}, 32, 1, 0}, ignored), false);
    if (!error_.empty()) log::error("renderer: {}", error_);

    world_.setService<RenderList>(&list_);
    world_.setService<MinimapMarkers>(&gpu_->markers);
    // Components enabled before the service was set found no list to join, so they are collected
    // here. The markers below are taken in for the same reason.
    list_.gather(world_);
    for (MinimapMarker* m : world_.findAllByType<MinimapMarker>())
        if (m->isActiveAndEnabled()) gpu_->markers.live.push_back(m);
}

Renderer::~Renderer() {
    // Both services point into this object, so they must not outlive it. The comparison leaves a
    // service alone that someone else has set since.
    if (world_.findService<RenderList>() == &list_) world_.setService<RenderList>(nullptr);
    if (world_.findService<MinimapMarkers>() == &gpu_->markers)
        world_.setService<MinimapMarkers>(nullptr);
}

void Renderer::setScreenSize(int width, int height) {
    // A size of 0 becomes 1, so the viewport and the frame buffer copy are never empty.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Renderer::setPressed(Object* widget) {
    pressed_ = widget;
}

void Renderer::render() {
    if (!error_.empty()) return;
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor test, so a leftover scissor would leave part of the window
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCameras();
    drawInterface();
    drawOverlays();
    gpu_->meshes.collect();
}

void Renderer::drawCameras() {
    // Sorts a copy, so the shared list keeps its own order.
    std::vector<Camera*> cameras = list_.cameras;
    // By depth; cameras of equal depth in scene order, so the result never depends on when
    // they were enabled.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Lower depth is drawn first, so a camera with a higher depth lies on top where they
        // overlap.
        return a->depth != b->depth ? a->depth < b->depth
                                    : a->object().order() < b->object().order();
    });
    std::vector<gl::View> views;
    for (const Camera* c : cameras) {
        glm::ivec4 px = c->pixelRect(width_, height_);
        // A camera without pixels is dropped, which also keeps the aspect ratio below from
        // dividing by zero.
        if (px.z <= 0 || px.w <= 0) continue;
        views.push_back({c->viewMatrix(),
                         c->projectionMatrix(static_cast<float>(px.z) / static_cast<float>(px.w)),
                         c->object().position(), px, c->background, c->farClip});
    }
    // Shadows cover the view of the camera that fills the most of the screen.
    const gl::View* focus = nullptr;
    // Only a strictly larger area takes over, so of two equal halves the one drawn first wins. The
    // pointer leads into views, which must not grow from here on.
    for (const gl::View& v : views)
        if (!focus || v.pixels.z * v.pixels.w > focus->pixels.z * focus->pixels.w) focus = &v;
    // Cleared first, so that a frame without cameras shows no beacons from an old view. The view
    // is then copied, as views ends with this function.
    gpu_->mainView.reset();
    if (focus) gpu_->mainView = *focus;
    gpu_->scene.prepare(list_, focus);
    for (const gl::View& v : views)
        gpu_->scene.draw(v, true);
    stats_.cameras = static_cast<int>(views.size());
    // Read before the minimap draws the scene again, so its draw calls are not in this number.
    stats_.drawCalls = gpu_->scene.stats().drawCalls;
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawInterface() {
    auto* ui = world_.findService<Ui>();
    if (!ui) return;
    ui->setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    InterfaceDraw draw(gpu_->painter, gpu_->font, gpu_->fontTexture, gpu_->textures);
    gpu_->painter.begin(width_, height_);
    // Beacons go under the widgets, and the focus ring further down goes over them.
    drawBeacons(draw);
    stats_.widgets = draw.drawWidgets(
        *ui, pressed_.get(), [&](const Minimap& map, const Rect& r) { drawMinimap(map, r, draw); });
    drawFocus(*ui);
    gpu_->painter.end();
}

namespace {

const Color kBeaconDark{0.08f, 0.09f, 0.12f, 0.9f};
// How far a beacon's head and an edge arrow reach from their point, in 720p pixels.
constexpr float kHeadRadius = 22.0f;
// The farthest point drawEdgeArrow draws: 40 to the tip and 4 more for the dark edge. Change them
// together, or the arrow may reach under a button.
constexpr float kArrowReach = 44.0f;

// Screen pixels (y down) of a view's viewport.
Rect viewportOf(const gl::View& v, int screenHeight) {
    // The view's pixels count from the bottom as GL does. On a screen 720 high, a view at y 0 with
    // height 360 is the lower half, and comes out as 360 to 720.
    const glm::vec4 px(v.pixels);
    const float h = static_cast<float>(screenHeight);
    return {{px.x, h - px.y - px.w}, {px.x + px.z, h - px.y}};
}

}  // namespace

void Renderer::drawBeacons(InterfaceDraw& draw) {
    const Minimap* map = world_.findByType<Minimap>();
    if (!gpu_->mainView || !map || map->unfolded() < 1.0f || world_.time().scale() <= 0.0f) return;
    const gl::View& v = *gpu_->mainView;
    // Sizes are given for a screen 720 high; at 1080 each is multiplied by 1.5.
    const float dp = static_cast<float>(height_) / 720.0f;
    const Rect viewport = viewportOf(v, height_);
    // Arrows keep off the banner and the minimap above and the controls in the lower corners.
    const Rect arrowArea{viewport.min + vec2(56.0f, 110.0f) * dp,
                         viewport.max - vec2(56.0f, 170.0f) * dp};
    const Object* player = map->followed();
    const float highest = viewport.min.y + 90.0f * dp;
    const Rect headArea{{viewport.min.x, highest}, viewport.max};
    const std::vector<Rect> buttons = shownButtons();
    for (const MinimapMarker* m : gpu_->markers.live) {
        if (!m->beacon) continue;
        const vec3 place = m->object().position();
        BeaconPlacement b = placeBeacon(v.projection * v.view, viewport, place, 7.0f, arrowArea);
        const Color solid{m->color.r, m->color.g, m->color.b, 1.0f};
        vec2 head;
        // The upper limit of the clamp is never less than `highest`, because std::clamp needs its
        // limits in order. At 720 high with the viewport at the top, a head at -200 over ground at
        // 300 comes down to 90; with the ground at 50 it is 90 too.
        if (b.onScreen) {
            // A head above the screen's top comes down into view, over its column.
            head = {b.top.x, std::clamp(b.top.y, highest, std::max(b.ground.y, highest))};
            // Must come before the column is drawn, which reaches to wherever the head ends up.
            head = clearOf(head, kHeadRadius * dp, buttons, headArea);
            drawBeaconColumn(b, head, solid, dp);
        } else {
            // Written back into the placement because drawEdgeArrow reads its position from there.
            b.edge = clearOf(b.edge, kArrowReach * dp, buttons, arrowArea);
            head = b.edge;
            drawEdgeArrow(b, solid, dp);
        }
        drawBeaconHead(head, solid, dp);
        if (player) {
            int metres = static_cast<int>(std::lround(glm::distance(player->position(), place)));
            // Starts 24 below the centre, just clear of the head's radius of 22.
            Rect below{head + vec2(-60.0f, 24.0f) * dp, head + vec2(60.0f, 54.0f) * dp};
            draw.label(std::to_string(metres) + " m", below, 22.0f * dp, TextAlignment::Center,
                       {1, 1, 1, 1});
        }
    }
}

// Where the shown buttons are: a goal's head and arrow keep off them.
std::vector<Rect> Renderer::shownButtons() const {
    // Taken from the draw list, so a button that is not listed there keeps nothing away. Without a
    // Ui the result is empty.
    std::vector<Rect> rects;
    if (const auto* ui = world_.findService<Ui>())
        for (const Ui::DrawItem& item : ui->drawList())
            if (item.graphic->object().getComponent<Button>()) rects.push_back(item.rect);
    return rects;
}

// A column of light from the ground to the head, wherever the head has moved, thinner with
// distance.
void Renderer::drawBeaconColumn(const BeaconPlacement& b, vec2 head, Color color, float dp) {
    const GLuint white = gpu_->textures.white();
    // Uses the projected height of the beacon and not the moved head, so the width still tells the
    // distance. With dp 1, heights of 100, 300 and 500 pixels give widths of 9, 18 and 26.
    const float width = std::clamp(std::abs(b.ground.y - b.top.y) * 0.06f, 9.0f * dp, 26.0f * dp);
    // The head may have been moved below the ground point, so min and max keep the rectangle
    // upright.
    const Rect column{{b.ground.x - width * 0.5f, std::min(head.y, b.ground.y)},
                      {b.ground.x + width * 0.5f, std::max(head.y, b.ground.y)}};
    gpu_->painter.rect(column, {color.r, color.g, color.b, 0.5f}, white);
    // A third off each side leaves a bright core about a third of the column's width.
    const vec2 inset(width * 0.33f, 0.0f);
    gpu_->painter.rect({column.min + inset, column.max - inset}, {1, 1, 1, 0.45f}, white);
}

// A dark-edged arrow pointing out of the screen, the way to the goal.
void Renderer::drawEdgeArrow(const BeaconPlacement& b, Color color, float dp) {
    const GLuint white = gpu_->textures.white();
    // `side` is the direction turned by a quarter, so the base lies square to the way the arrow
    // points.
    const vec2 d = b.direction, side(-d.y, d.x);
    // The base is 18 from the centre, inside the head's radius of 22. The head is drawn afterwards
    // and covers the middle of the base, so no gap shows between them.
    const vec2 tip = b.edge + d * 40.0f * dp, base = b.edge + d * 18.0f * dp;
    // The larger dark triangle goes first; what the coloured one leaves uncovered is the edge.
    gpu_->painter.triangle(tip + d * 4.0f * dp, base + side * 20.0f * dp, base - side * 20.0f * dp,
                           kBeaconDark, white);
    gpu_->painter.triangle(tip, base + side * 14.0f * dp, base - side * 14.0f * dp, color, white);
}

void Renderer::drawBeaconHead(vec2 at, Color color, float dp) {
    auto disc = [&](float radius, Color c) {
        gpu_->painter.rect({at - radius, at + radius}, c, gpu_->dot);
    };
    // Largest first, as each disc covers the middle of the one before. A dark ring 5 wide remains
    // round the colour.
    disc(kHeadRadius * dp, kBeaconDark);
    disc(17.0f * dp, color);
    disc(6.0f * dp, {1, 1, 1, 1});
}

// A dark and a light ring round the button the keys act on, so it shows over any colour.
void Renderer::drawFocus(const Ui& ui) {
    const Object* focused = ui.keys().focused();
    if (!focused) return;
    const float dp = static_cast<float>(height_) / 720.0f;
    Rect r = ui.screenRect(*focused);
    const float ring = 3.0f * dp;
    // The two rectangles lie 6 and 3 scaled pixels outside the button, one ring width apart.
    Rect outer{r.min - 2.0f * ring, r.max + 2.0f * ring};
    Rect inner{r.min - ring, r.max + ring};
    gpu_->painter.frame(outer, ring, {0.08f, 0.09f, 0.12f, 1.0f}, gpu_->textures.white());
    gpu_->painter.frame(inner, ring, {1.0f, 0.92f, 0.35f, 1.0f}, gpu_->textures.white());
}

void Renderer::drawMinimap(const Minimap& map, const Rect& frame, InterfaceDraw& draw) {
    float shown = map.unfolded();
    if (shown <= 0.0f) return;
    // Folding slides the map up and out of the screen.
    Rect r = frame;
    // At `shown` 0 the lower edge would just reach the top of the screen. With a lower edge at 200
    // and a quarter unfolded, the map is lifted by 150.
    float lift = (1.0f - shown) * frame.max.y;
    r.min.y -= lift;
    r.max.y -= lift;
    vec2 size = r.size();
    if (size.x < 2 || size.y < 2) return;
    const float border = std::max(2.0f, size.x * 0.025f);
    Rect inner{r.min + border, r.max - border};
    draw.panel(r, map.frame, map.frame, 0);

    const Object* target = map.followed();
    if (!target) return;
    // The scene draws outside the painter's span, so the span is closed here and opened again
    // after it. The returns above come before this line, so the caller always gets the painter
    // back open.
    gpu_->painter.end();
    vec3 centre = target->position();
    vec3 forward = target->forward();
    // The view looks straight down, so its up vector must be level. A target facing straight up or
    // down leaves almost nothing to normalise, and +z is used instead.
    vec3 up = map.rotateWithTarget && glm::length(vec2(forward.x, forward.z)) > 1e-3f
                  ? glm::normalize(vec3(forward.x, 0, forward.z))
                  : vec3(0, 0, 1);
    vec3 eye = centre + vec3(0, map.height, 0);
    float half = map.viewSize * 0.5f;
    vec2 innerSize = inner.size();
    float aspect = innerSize.x / std::max(innerSize.y, 1.0f);
    // The eye is `height` above the target and the far plane twice that away, so the map reaches
    // as far below the target as the eye is above it. The viewport counts from the bottom: on a
    // screen 720 high, a lower edge at 180 becomes y 540.
    gl::View view{
        glm::lookAtLH(eye, centre, up),
        glm::orthoLH_NO(-half * aspect, half * aspect, -half, half, 0.1f, map.height * 2.0f),
        eye,
        {static_cast<int>(inner.min.x), static_cast<int>(height_ - inner.max.y),
         static_cast<int>(innerSize.x), static_cast<int>(innerSize.y)},
        map.frame,
        map.height * 4.0f};
    gpu_->scene.draw(view, false);
    gpu_->painter.begin(width_, height_);

    glm::mat4 toMap = view.projection * view.view;
    auto onMap = [&](vec3 world) {
        vec4 clip = toMap * vec4(world, 1.0f);
        // Markers beyond the edge stay on the edge, pointing the way.
        vec2 ndc = glm::clamp(vec2(clip) / clip.w, vec2(-0.92f), vec2(0.92f));
        // Turns y over, as clip space points up and the screen down. The limit of 0.92 comes out
        // at 0.04 of the height from the top, which leaves a margin of 4% on each side.
        return inner.min + vec2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f) * innerSize;
    };
    float scale = frame.size().y / 200.0f;  // marker sizes are for a 200 pixel map
    for (const MinimapMarker* m : gpu_->markers.live) {
        vec2 at = onMap(m->object().position());
        vec2 half2(m->size * scale * 0.5f);
        gpu_->painter.rect({at - half2, at + half2}, m->color, gpu_->dot);
    }
    // The view is aimed at this point, so it falls in the middle of the map. It is drawn after the
    // markers to stay visible among them.
    vec2 me = onMap(centre);
    vec2 outer(7.0f * scale), core(5.0f * scale);
    gpu_->painter.rect({me - outer, me + outer}, {0.1f, 0.1f, 0.1f, 1.0f}, gpu_->dot);
    gpu_->painter.rect({me - core, me + core}, {1, 1, 1, 1}, gpu_->dot);
    // Drawn last, so the border covers markers that reach over the edge.
    gpu_->painter.frame(r, border, map.frame, gpu_->textures.white());
}

void Renderer::drawOverlays() {
    InterfaceDraw draw(gpu_->painter, gpu_->font, gpu_->fontTexture, gpu_->textures);
    const vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    const float dp = screen.y / 720.0f;
    gpu_->painter.begin(width_, height_);
    if (adKit_) {
        for (const auto& banner : adKit_->shownBanners(screen)) {
            draw.panel(banner.rect, {0.95f, 0.95f, 0.9f, 0.96f}, {0.55f, 0.55f, 0.5f, 1.0f},
                       2.0f * dp);
            draw.label("Ad  \xc2\xb7  placeholder banner", banner.rect, 18.0f * dp,
                       TextAlignment::Center, {0.35f, 0.35f, 0.32f, 1.0f});
        }
        if (adKit_->panelShown()) {
            // Comes after the banners, so the veil darkens them along with everything below.
            draw.panel({{0, 0}, screen}, {0, 0, 0, 0.65f}, {}, 0);
            Rect box{screen * vec2(0.2f, 0.18f), screen * vec2(0.8f, 0.82f)};
            draw.panel(box, {0.98f, 0.97f, 0.94f, 1.0f}, {0.9f, 0.55f, 0.2f, 1.0f}, 4.0f * dp);
            // The title rests on the bottom of the box's upper half, and the hint is centred in
            // the lower half.
            draw.label(adKit_->panelTitle(), {box.min, {box.max.x, box.center().y}}, 40.0f * dp,
                       TextAlignment::Bottom, {0.2f, 0.2f, 0.2f, 1.0f});
            draw.label("Click anywhere to close", {{box.min.x, box.center().y}, box.max},
                       24.0f * dp, TextAlignment::Center, {0.45f, 0.45f, 0.45f, 1.0f});
        }
    }
    std::vector<Notices::Notice> notices;
    if (const auto* service = world_.findService<Notices>()) notices = service->current();
    float bottom = screen.y - 40.0f * dp;
    // Goes from the last notice to the first and stacks upwards, so the last one sits lowest.
    for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
        vec2 textSize = gpu_->font.measure(it->text, 26.0f * dp, screen.x * 0.8f);
        vec2 pad(24.0f * dp, 12.0f * dp);
        // Centred with padding: at dp 1, a text 200 wide on a screen 1280 wide gets a box from 516
        // to 764.
        Rect box{{(screen.x - textSize.x) * 0.5f - pad.x, bottom - textSize.y - 2 * pad.y},
                 {(screen.x + textSize.x) * 0.5f + pad.x, bottom}};
        draw.panel(box, {0.1f, 0.11f, 0.13f, 0.88f}, {}, 0);
        // The whole box as the label's room, so the measured line never wraps again.
        draw.label(it->text, box, 26.0f * dp, TextAlignment::Center, {1, 1, 1, 1});
        bottom = box.min.y - 8.0f * dp;
    }
    gpu_->painter.end();
}

// Waits for the fence set by the previous call and then sets one for this frame, so the processor
// gets at most about a frame ahead of the GPU. The first call has nothing to wait for.
void Renderer::frameShown() {
    // One second at most, so a stalled driver cannot hang the program here for good.
    constexpr GLuint64 kMaxWaitNs = 1'000'000'000;
    // Hands the frame's commands on first: with Mesa's GL thread, a wait would otherwise run
    // what is still queued on our own thread.
    glFlush();
    if (gpu_->frameBefore) {
        glClientWaitSync(gpu_->frameBefore, 0, kMaxWaitNs);
        glDeleteSync(gpu_->frameBefore);
    }
    gpu_->frameBefore = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Reads from the framebuffer bound at the time, so call it after render and before the buffers are
// swapped, as a swap may leave the back buffer undefined.
Pixels Renderer::readFrame() const {
    Pixels frame{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4),
                 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width_) * 4;
    // Swaps rows in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places,
    // and the middle one stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(frame.rgba.begin() + y * row, frame.rgba.begin() + (y + 1) * row,
                         frame.rgba.begin() + (height_ - 1 - y) * row);
    // The window is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

// Expects four bytes per pixel and rows without gaps, top row first. Returns false for an empty
// picture and when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    return stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                          pixels.width * 4) != 0;
}

}  // namespace fd
