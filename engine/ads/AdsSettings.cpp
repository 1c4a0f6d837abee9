/*
 * Maps the ad configuration file onto AdsSettings and falls back to default values when the file
 * is absent or reading it throws.
 */
#include "engine/ads/AdsSettings.h"

#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

void AdsSettings::Reflect(FieldList<AdsSettings>& f) {
  f.Field("rewardedUnitId", &AdsSettings::rewardedUnitId)
      .Field("interstitialUnitId", &AdsSettings::interstitialUnitId)
      .Field("androidGameId", &AdsSettings::androidGameId)
      .Field("iosGameId", &AdsSettings::iosGameId)
      .Field("testMode", &AdsSettings::testMode)
      .Field("rewardedAndroidPlacement", &AdsSettings::rewardedAndroidPlacement)
      .Field("rewardedIosPlacement", &AdsSettings::rewardedIosPlacement)
      .Field("interstitialAndroidPlacement", &AdsSettings::interstitialAndroidPlacement)
      .Field("interstitialIosPlacement", &AdsSettings::interstitialIosPlacement)
      .Field("overlaySeconds", &AdsSettings::overlaySeconds);
}

std::filesystem::path AdsSettings::DefaultPath() { return Content::Path("config/ads.json"); }

AdsSettings AdsSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // With an error code passed in, a failing existence check returns false instead of throwing, so
  // it gives the defaults without a warning.
  if (!std::filesystem::exists(file, ec)) return {};
  try {
    Json j = Content::ReadJson(file);
    // Filled as a local, so an exception halfway through the record discards the values already
    // read and the caller gets pure defaults.
    AdsSettings s;
    LoadContext ctx;
    ctx.file = Content::Display(file);
    ReadRecord(j, s, ctx);
    if (s.overlaySeconds < 0) ctx.Fail("overlaySeconds must not be negative");
    return s;
  } catch (const std::exception& e) {
    Log::Warning(std::string("Ad settings ignored, using defaults: ") + e.what());
    return {};
  }
}

}  // namespace eng
