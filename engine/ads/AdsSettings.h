#pragma once
// Ad unit ids, game ids and placements of the two ad services, and how long
// a windowed ad stays up. They are configuration, read from
// content/config/ads.json; the game's ad components take their values from
// here instead of carrying ids in code.
#include <filesystem>
#include <string>

#include "engine/runtime/Fields.h"

namespace eng {

struct AdsSettings {
  // The service that serves rewarded ads.
  std::string rewardedUnitId;
  std::string interstitialUnitId;
  // The second service.
  std::string androidGameId;
  std::string iosGameId;
  bool testMode = true;
  std::string rewardedAndroidPlacement = "Rewarded_Android";
  std::string rewardedIosPlacement = "Rewarded_iOS";
  std::string interstitialAndroidPlacement = "Interstitial_Android";
  std::string interstitialIosPlacement = "Interstitial_iOS";
  // Windowed: the countdown before a rewarded ad pays out.
  float overlaySeconds = 5.0f;

  static void Reflect(FieldList<AdsSettings>& f);

  static std::filesystem::path DefaultPath();
  // A missing file gives the defaults; a malformed one gives the defaults
  // too, with a warning naming the file and field. Never throws.
  static AdsSettings Load(const std::filesystem::path& file = DefaultPath());
};

}  // namespace eng
