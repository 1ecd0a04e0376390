/*
 * Fills the shared ad identifiers from one table that ties each JSON key to its string and its
 * fallback. Both setDefaults and load walk this table, so a new setting needs a row here as well
 * as its member. useTestUnits overwrites some of the results and so has to run after load.
 */
#include "ads/AdsUnits.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace fd::game {

namespace {

// Points at the static string itself, so a const row can still be written through.
struct Setting {
    const char* key;
    std::string* value;
    const char* fallback;
};

// The same values as the shipped settings file: placeholders and the banner kit's published
// test units, so that no identifier belongs to anyone.
const Setting kSettings[] = {
    {"GAME_BUNDLE_ID", &AdsUnits::GAME_BUNDLE_ID, "com.example.familydays"},
    {"VIDEO_ADS_ID", &AdsUnits::VIDEO_ADS_ID, ""},
    {"ADS_APP_ID", &AdsUnits::ADS_APP_ID, "ca-app-pub-3940256099942544~3347511713"},
    {"ADS_BANNER_ID", &AdsUnits::ADS_BANNER_ID, "ca-app-pub-3940256099942544/9214589741"},
    {"ADS_SUCCESS_BANNER_ID", &AdsUnits::ADS_SUCCESS_BANNER_ID,
     "ca-app-pub-3940256099942544/6300978111"},
    {"ADS_INTERSTITIAL_ID_LOW", &AdsUnits::ADS_INTERSTITIAL_ID_LOW,
     "ca-app-pub-3940256099942544/1033173712"},
    {"ADS_INTERSTITIAL_ID_HIGH", &AdsUnits::ADS_INTERSTITIAL_ID_HIGH,
     "ca-app-pub-3940256099942544/1033173712"},
    {"PUBLISHER_NAME", &AdsUnits::PUBLISHER_NAME, "Example Publisher"},
};

}  // namespace

void AdsUnits::setDefaults() {
    for (const Setting& s : kSettings)
        *s.value = s.fallback;
}

// Defaults go in first, so each early return leaves a full set. A file holding just PUBLISHER_NAME
// changes that one and leaves the other seven at their fallbacks.
void AdsUnits::load(const std::filesystem::path& file) {
    setDefaults();
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json settings =
        nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // With exceptions off, a syntax error yields a discarded value, which is no object either, so
    // this test catches both cases.
    if (!settings.is_object()) {
        log::error("ad settings {} are not a readable object; using the defaults", file.string());
        return;
    }
    // Walking the table and not the file means unknown keys are ignored.
    for (const Setting& s : kSettings) {
        auto it = settings.find(s.key);
        if (it == settings.end()) continue;
        if (it->is_string())
            *s.value = it->get<std::string>();
        else
            log::error("ad setting {} in {} is not a string; using its default", s.key,
                       file.string());
    }
}

void AdsUnits::useTestUnits() {
    ADS_APP_ID = ADS_BANNER_ID = ADS_SUCCESS_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    ADS_INTERSTITIAL_ID_LOW = ADS_INTERSTITIAL_ID_HIGH = "ca-app-pub-3940256099942544/1033173712";
}

}  // namespace fd::game
