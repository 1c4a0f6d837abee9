// Shared helpers: duration texts, delayed destroy and hide, nav-mesh points.
#include <gtest/gtest.h>

#include "core/helpers/GetPositionClass.h"
#include "core/helpers/SelfDestroy.h"
#include "core/helpers/SelfDisable.h"
#include "core/helpers/TimeConverter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// The unit is picked from the raw seconds before rounding, so 3599 reads "60 min" and not "1
// hours". One decimal is kept and a zero decimal dropped: 75 / 60 = 1.25 becomes "1.3", and 7200 /
// 3600 becomes "2". Negative input reads as zero.
TEST(TimeConverterText, UnitsRoundingAndSeparator) {
  const std::pair<int, const char*> rows[] = {
      {-5, "0 sec"},     {0, "0 sec"},        {59, "59 sec"},    {60, "1 min"},        {75, "1.3 min"},
      {90, "1.5 min"},   {93, "1.6 min"},     {3599, "60 min"},  {3600, "1 hours"},    {5580, "1.6 hours"},
      {7200, "2 hours"}, {86399, "24 hours"}, {86400, "1 days"}, {129600, "1.5 days"}, {2147483647, "24855.1 days"},
  };
  for (const auto& [seconds, text] : rows) EXPECT_EQ(TimeConverter::ConvertTime(seconds), text) << seconds;
}

TEST(SelfRemoval, DestroyAfterItsDelayAndHideAgainAfterEachShow) {
  World world;
  GameObject* boom = world.CreateGameObject("boom");
  boom->AddComponent<SelfDestroy>()->destroyDelayTime = 1.0f;
  // The checks sit at 0.75 s and 1.25 s, on either side of the one-second delay, so they don't
  // depend on the exact frame of removal.
  world.RunFor(0.75f, 0.25f);
  EXPECT_TRUE(boom->IsAlive());
  world.RunFor(0.5f, 0.25f);
  // Looks the object up by name, since the pointer may no longer be used once the object has been
  // destroyed.
  EXPECT_EQ(world.Find("boom"), nullptr);

  GameObject* sign = world.CreateGameObject("sign");
  sign->AddComponent<SelfDisable>()->disableTime = 1.0f;
  world.RunFor(1.0f, 0.25f);
  // After exactly one second the sign is still visible; it is hidden within the next half second.
  // Code that relies on the delay should allow for these extra frames.
  EXPECT_TRUE(sign->activeSelf());
  world.RunFor(0.5f, 0.25f);
  EXPECT_FALSE(sign->activeSelf());
  sign->SetActive(true);  // shown again: hidden again after another delay
  world.RunFor(1.0f, 0.25f);
  EXPECT_TRUE(sign->activeSelf());
  world.RunFor(0.5f, 0.25f);
  EXPECT_FALSE(sign->activeSelf());
}

TEST(NavPositions, DrawsAroundThePivotAndBoundsTheMinimumDistanceSearch) {
  World world;
  LogCapture log;
  // Without a nav mesh the drawn point comes back as drawn, at the pivot's height.
  Random::SetSource(std::make_shared<ScriptedRandomSource>(std::deque<double>{}, 0.75));
  // The scripted source holds no listed values and falls back to 0.75 for every draw, so two
  // searches around this pivot with the same radius produce the same point.
  Vec3 pivot(10, 2, -4);
  // The type of the third argument selects the overload: a bool here, a float minimum distance in
  // the calls below. Passing 0 or 1 as an int would be ambiguous.
  Vec3 p = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, 5.0f, true);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  // Height is removed from both points, because the radius is measured on the ground plane. The
  // small tolerance absorbs float rounding.
  EXPECT_LE(Distance(Vec3(p.x, 0, p.z), Vec3(pivot.x, 0, pivot.z)), 5.0f + 1e-4f);
  // Minimum distance 0: the first candidate.
  Vec3 first = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, 5.0f, 0.0f);
  EXPECT_EQ(first, p);
  // Out of reach: gives up after its attempts with a warning and still returns a point.
  Vec3 far = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, 1.0f, 50.0f);
  // No point within radius 1 can be 50 away, so the search can end only through its attempt limit,
  // and it logs once per search, not per attempt.
  EXPECT_EQ(log.Count("STOP BROO INFINITE LOOP"), 1);
  EXPECT_LE(Distance(far, pivot), 1.0f + 1e-4f);
  Random::SetSource(std::make_shared<SeededRandomSource>());

  GameObject* dino = world.CreateGameObject("dino");
  dino->transform().SetPosition(Vec3(1, 0, 1));
  // Without a collider the centre is taken as one unit above the object's position. With a box it
  // is the position plus the box's own centre: (1, 0, 1) + (0, 0.6, 0.2).
  EXPECT_EQ(GetPositionClass::GetCenterDinoPosition(dino), Vec3(1, 1, 1));
  dino->AddComponent<BoxCollider>()->center = Vec3(0, 0.6f, 0.2f);
  EXPECT_EQ(GetPositionClass::GetCenterDinoPosition(dino), Vec3(1, 0.6f, 1.2f));

  EXPECT_FLOAT_EQ(GetPositionClass::DistanceOf(Vec3(0), Vec3(3, 4, 0)), 5.0f);
  GameObject* player = world.CreateGameObject("player");
  // The player is found by this tag, so it must be set before the position is asked for.
  player->SetTag("Player");
  player->transform().SetPosition(Vec3(0, 1, 0));
  // The point lies two units ahead at the player's own height: z goes from 0 to -2 and y stays 1.
  EXPECT_EQ(GetPositionClass::GetPositionInFrontOfPlayer(), Vec3(0, 1, -2));  // forward is -Z
}

}  // namespace
