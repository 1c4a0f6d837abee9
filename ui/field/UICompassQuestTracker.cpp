/*
 * Keeps the compass strip in step with the world by redrawing it in full every LateUpdate. Start
 * takes the managers, listens for pen raids and records where each distance label was authored. A
 * raid report only stores the attacker and shows its marker at once; the regular refresh then
 * places it. Each refresh hides or places the five marker and label pairs from the stored attacker
 * and the quest manager's active targets, and lastly moves labels that would overlap.
 */
#include "ui/field/UICompassQuestTracker.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "player/PlayerManager.h"
#include "quests/QuestManager.h"
#include "ranch/ShelterEntityManager.h"
#include "ui/field/VillainBody.h"

void UICompassQuestTracker::Reflect(eng::FieldList<UICompassQuestTracker>& f) {
  using C = UICompassQuestTracker;
  f.Field("compassBar", &C::compassBar)
      .Field("objectiveMarkerTransformMainQuest", &C::objectiveMarkerTransformMainQuest)
      .Field("textDistanceMainQuest", &C::textDistanceMainQuest)
      .Field("objectiveMarkerTransformSideQuest", &C::objectiveMarkerTransformSideQuest)
      .Field("textDistanceSideQuest", &C::textDistanceSideQuest)
      .Field("objectiveMarkerTransformDailyQuest", &C::objectiveMarkerTransformDailyQuest)
      .Field("textDistanceDailyQuest", &C::textDistanceDailyQuest)
      .Field("objectiveMarkerTransformSpecialQuest", &C::objectiveMarkerTransformSpecialQuest)
      .Field("textDistanceSpecialQuest", &C::textDistanceSpecialQuest)
      .Field("objectiveMarkerTransformVillain", &C::objectiveMarkerTransformVillain)
      .Field("textDistanceVillain", &C::textDistanceVillain);
}

namespace {

// Marker and label are switched separately, and either may be null, so a strip with only one of
// the two still works.
void ShowPair(eng::RectTransform* marker, eng::Label* label, bool on) {
  if (marker) marker->gameObject()->SetActive(on);
  if (label) label->gameObject()->SetActive(on);
}

}  // namespace

void UICompassQuestTracker::Start() {
  questManager = QuestManager::instance;
  playerManager = PlayerManager::instance;
  if (PlayerManager* player = playerManager.get()) playerTransform = player->gameObject();
  shelterEntityManager = ShelterEntityManager::instance;
  if (ShelterEntityManager* pens = shelterEntityManager.get()) {
    // The callback captures `this`, so it must be removed before this component dies; passing
    // `this` as owner is what lets OnDestroy do that.
    pens->OnShelterAttacked.Subscribe([this](VillainVillager* v) { OnShelterAttacked(v); }, this);
    subscribedPens_ = pens;
  }
  // Authored positions must be read before the first RefreshMarkers, because StackLabels moves
  // these same labels. The list order is also the stacking priority: the villain's label is placed
  // first and so keeps the first row, then main, side, daily and special. A label without a
  // RectTransform is left out and never stacked.
  for (eng::Label* label : {textDistanceVillain.get(), textDistanceMainQuest.get(), textDistanceSideQuest.get(),
                            textDistanceDailyQuest.get(), textDistanceSpecialQuest.get()})
    if (auto* rect = label ? label->GetComponent<eng::RectTransform>() : nullptr)
      labelHome_.emplace_back(label, rect->anchoredPosition);
  RefreshMarkers();
}

void UICompassQuestTracker::OnDestroy() {
  // The pen manager lives on across scenes; the current one is the one
  // that may still hold the subscription.
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get()) pens->OnShelterAttacked.UnsubscribeOwner(this);
  // This is the manager Start subscribed to, which need not be the current instance.
  if (ShelterEntityManager* pens = subscribedPens_.get()) pens->OnShelterAttacked.UnsubscribeOwner(this);
}

void UICompassQuestTracker::OnShelterAttacked(VillainVillager* attacker) { ShowAttacker(VillainBody(attacker)); }

// A null attacker is stored too: nothing is drawn here, but the next RefreshMarkers finds no
// villain and hides the pair.
void UICompassQuestTracker::ShowAttacker(eng::Component* attacker) {
  villainAttacker = attacker;
  eng::RectTransform* marker = objectiveMarkerTransformVillain.get();
  eng::Label* label = textDistanceVillain.get();
  if (!attacker) return;
  ShowPair(marker, label, true);
  if (label) label->SetText(DistaceFromPlayer(&attacker->transform()));
}

std::string UICompassQuestTracker::DistaceFromPlayer(const eng::Transform* source) const {
  const eng::GameObject* body = playerTransform.get();
  if (!source || !body) return "";
  const eng::Transform* player = &body->transform();
  // Measured between the full positions, unlike MarkerOffset, which ignores height. A distance of
  // 12.5 gives "12m".
  const float distance = eng::Distance(player->position(), source->position());
  return std::to_string(eng::Mathf::RoundToInt(distance)) + "m";
}

// Turns the angle between forward and target into a share of the half strip. With a field of view
// of 60 and a half width of 200, a target 15 degrees to the right gives 2 * 15 / 60 = 0.5, so 100;
// at 30 degrees it reaches 200 and stays there for wider angles.
float UICompassQuestTracker::MarkerOffset(eng::Vec3 player, eng::Vec3 forward, eng::Vec3 target, float fieldOfView,
                                          float halfWidth) {
  // On the ground plane: the height of either end does not move the marker.
  const float dx = target.x - player.x, dz = target.z - player.z;
  const float fx = forward.x, fz = forward.z;
  const float lengths = std::sqrt(dx * dx + dz * dz) * std::sqrt(fx * fx + fz * fz);
  float angle = 0;
  // A target on the player's spot, or a forward with no ground component, has no angle and keeps
  // 0, the centre. The clamp is needed because rounding can push the cosine just past 1, where
  // acos returns NaN.
  if (lengths >= 1e-15f) angle = std::acos(eng::Mathf::Clamp((fx * dx + fz * dz) / lengths, -1.0f, 1.0f)) * 57.29578f;
  // Forward is -z here, so "to the right" is a positive turn from forward
  // towards +x; straight behind counts as right.
  if (fx * dz - fz * dx < 0) angle = -angle;
  // Written as a negated test so that NaN is caught along with zero and negative values before the
  // division.
  if (!(fieldOfView > 0)) return 0;
  return eng::Mathf::Clamp(2.0f * angle / fieldOfView, -1.0f, 1.0f) * halfWidth;
}

void UICompassQuestTracker::SetMarkerPosition(eng::RectTransform* marker, const eng::Transform& target) {
  const eng::GameObject* body = playerTransform.get();
  eng::RectTransform* bar = compassBar.get();
  if (!marker || !body || !bar) return;
  const eng::Transform* player = &body->transform();
  const eng::Camera* camera = eng::Camera::MainOf(world());
  // Without a main camera the strip still works, spanning 60 degrees.
  const float fov = camera ? camera->SafeFieldOfView() : 60.0f;
  const float x = MarkerOffset(player->position(), player->forward(), target.position(), fov, bar->size().x * 0.5f);
  marker->anchoredPosition = eng::Vec2(x, 0);
}

void UICompassQuestTracker::RefreshMarker(eng::RectTransform* marker, eng::Label* label,
                                          const eng::GameObject* target) {
  // Without a player there is nothing to measure from, so the pair is hidden even when the target
  // exists.
  if (!target || !target->activeInHierarchy() || !playerTransform) {
    ShowPair(marker, label, false);
    return;
  }
  ShowPair(marker, label, true);
  SetMarkerPosition(marker, target->transform());
  if (label) label->SetText(DistaceFromPlayer(&target->transform()));
}

void UICompassQuestTracker::RefreshMarkers() {
  eng::Component* villain = villainAttacker.get();
  RefreshMarker(objectiveMarkerTransformVillain.get(), textDistanceVillain.get(),
                villain ? villain->gameObject() : nullptr);
  QuestManager* quests = questManager.get();
  // Picks one of the quest manager's target handles by member pointer. A missing manager gives
  // null, which RefreshMarker treats as no target and hides the pair.
  auto target = [quests](eng::Handle<eng::GameObject> QuestManager::*field) -> const eng::GameObject* {
    return quests ? (quests->*field).get() : nullptr;
  };
  RefreshMarker(objectiveMarkerTransformMainQuest.get(), textDistanceMainQuest.get(),
                target(&QuestManager::transformActiveMainQuest));
  RefreshMarker(objectiveMarkerTransformSideQuest.get(), textDistanceSideQuest.get(),
                target(&QuestManager::transformActiveSideQuest));
  RefreshMarker(objectiveMarkerTransformDailyQuest.get(), textDistanceDailyQuest.get(),
                target(&QuestManager::transformActiveDailyQuest));
  RefreshMarker(objectiveMarkerTransformSpecialQuest.get(), textDistanceSpecialQuest.get(),
                target(&QuestManager::transformActiveSpecialQuest));
  // Must come last: stacking reads this frame's marker positions, label texts and shown states.
  StackLabels();
}

// Works greedily in labelHome_ order and starts afresh on each call, so a label drops back to its
// home as soon as the clash is over.
void UICompassQuestTracker::StackLabels() {
  struct Placed {
    float x, halfWidth;
    int row;
  };
  std::vector<Placed> placed;
  constexpr float kGap = 4;
  for (auto& [handle, home] : labelHome_) {
    eng::Label* label = handle.get();
    auto* rect = label ? label->GetComponent<eng::RectTransform>() : nullptr;
    auto* marker = rect ? rect->parentRect() : nullptr;
    if (!rect || !marker || !label->gameObject()->activeInHierarchy()) continue;
    // Label centres are compared in strip units: the marker's offset plus the label's own authored
    // offset under it.
    const float x = marker->anchoredPosition.x + home.x;
    const float halfWidth = label->PreferredSize(0).x * 0.5f;
    // Two labels clash in a row when their centres are closer than both half widths plus the gap.
    // With half widths of 15 and 15 they need 34 units between centres.
    auto fits = [&](int row) {
      for (const Placed& p : placed)
        if (p.row == row && std::fabs(p.x - x) < p.halfWidth + halfWidth + kGap) return false;
      return true;
    };
    // A label that fits in neither row goes back to the first and overlaps there. With half widths
    // of 15 and centres 0, 20 and 10 in that order, the rows are 0, 1 and 0.
    const int row = fits(0) || !fits(1) ? 0 : 1;
    placed.push_back({x, halfWidth, row});
    // The second row sits above the marker: the label's top edge hangs
    // `home.y` below the marker's bottom in the first row.
    const float above = -(marker->size().y + home.y + rect->size().y + kGap);
    // `home.y` cancels out in the second row: marker height 30, label height 16 and home.y 2 give
    // above = -52 and y = -50, which leaves the gap of 4 over the marker's top.
    rect->anchoredPosition = row == 0 ? home : eng::Vec2(home.x, home.y + above);
  }
}
