#pragma once
// The ad and store identifiers and the publisher name: settings of the game, read from
// assets/settings/ads.json, each falling back to its default when the file or the key is missing.
#include <filesystem>
#include <string>

namespace fd::game {

class AdsUnits {
  public:
    inline static std::string GAME_BUNDLE_ID;
    inline static std::string VIDEO_ADS_ID;
    inline static std::string ADS_APP_ID;
    inline static std::string ADS_BANNER_ID;
    inline static std::string ADS_SUCCESS_BANNER_ID;
    inline static std::string ADS_INTERSTITIAL_ID_LOW;
    inline static std::string ADS_INTERSTITIAL_ID_HIGH;
    inline static std::string PUBLISHER_NAME;

    // Sets every identifier from `file`; a missing file or key keeps the default, a broken file
    // is logged and gives all defaults.
    static void load(const std::filesystem::path& file);
    static void setDefaults();
    // The banner and interstitial kit's published test units, for test mode.
    static void useTestUnits();
};

}  // namespace fd::game
