#pragma once
// Promotes the publisher's other games on the success panel: each start shows the next pair of
// pictures of a configured list, and the two picture buttons open their games' store pages.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class Image;
}

namespace fd::game {

class SuccessBanner : public Component {
  public:
    Ref<Image> BannerImage;
    Ref<Image> BannerImage1;
    std::vector<std::shared_ptr<Sprite>> BannerSprites;
    std::vector<std::string> Bannerurl;
    // The first picture of the next pair, shared by every instance for the run of the game.
    inline static int BannerNo = 0;

    static void describe(Describe<SuccessBanner>& d);

    void start() override;

    // Open the store page of the second / the first picture's game.
    void BannerLink();
    void BannerLink1();

  private:
    void openGame(int index);
};

}  // namespace fd::game
