#pragma once
// Draws the world each frame, in the windowed game only: every active camera by depth into its
// viewport, then the interface the Ui service lays out (with the minimap), the local ad kit's
// banners and interstitial, and short notices. Needs a current GL 3.3 core (or GLES 3.0)
// context for its whole life. While it exists it is the world's RenderList service.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/render/render_list.h"
#include "platform/render/texture_image.h"

namespace fd {

class AssetLibrary;
class InterfaceDraw;
class Minimap;
class World;
class Object;
class Ui;
struct BeaconPlacement;
struct Rect;
namespace ads {
class LocalAdKit;
}

class Renderer : public Subsystem {
  public:
    Renderer(World& world, AssetLibrary& assets);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empty when the renderer is ready; else why it cannot draw.
    const std::string& error() const { return error_; }

    // The drawable's size in pixels.
    void setScreenSize(int width, int height);
    void render() override;

    // The widget the player holds down now, drawn in its pressed look (nullptr: none).
    void setPressed(Object* widget);
    // The local ad kit whose banners and interstitial are drawn over the interface.
    void setAdKit(ads::LocalAdKit* kit) { adKit_ = kit; }

    // Called once the frame is swapped: waits until the frame before it is drawn, so that at
    // most one frame waits in the driver. A swap that waits for nothing (an offscreen window, a
    // display without vertical sync) would let frames, and the driver's memory for them, pile
    // up while a driver that draws on the processor falls behind.
    void frameShown();

    // The pixels of the frame drawn last, rows from the top.
    Pixels readFrame() const;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int widgets = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    struct Gpu;
    void drawCameras();
    void drawInterface();
    void drawMinimap(const Minimap& map, const Rect& frame, InterfaceDraw& draw);
    void drawFocus(const Ui& ui);
    void drawBeacons(InterfaceDraw& draw);
    std::vector<Rect> shownButtons() const;
    void drawBeaconColumn(const BeaconPlacement& b, vec2 head, Color color, float dp);
    void drawEdgeArrow(const BeaconPlacement& b, Color color, float dp);
    void drawBeaconHead(vec2 at, Color color, float dp);
    void drawOverlays();

    World& world_;
    AssetLibrary& assets_;
    RenderList list_;
    std::unique_ptr<Gpu> gpu_;
    std::string error_;
    int width_ = 1280, height_ = 720;
    Ref<Object> pressed_;
    ads::LocalAdKit* adKit_ = nullptr;
    Stats stats_;
};

// Writes RGBA pixels (rows from the top) as a PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace fd
