/*
 * Draws one item from a pool by weighted rarity, then presents it. Drawing and presenting are
 * separate steps, so a caller can draw first and pass the result to the second OpenGacha; the
 * one-argument form does both. Both steps copy the pool into gachaChance, which the rarity filter,
 * the fallback and the dino check read. A dino pool also hides the canvas and plays a timed cut
 * scene.
 */
#include "economy/GachaSystem.h"

#include "core/hub/PanelHub.h"
#include "engine/runtime/Random.h"
#include "quests/AchievementClass.h"

void GachaSystem::Reflect(eng::FieldList<GachaSystem>& f) {
  f.Field("cutSceneTelorDino", &GachaSystem::cutSceneTelorDino)
      .Field("commonChance", &GachaSystem::commonChance)
      .Field("rareChance", &GachaSystem::rareChance)
      .Field("epicChance", &GachaSystem::epicChance)
      .Field("legendaryChance", &GachaSystem::legendaryChance)
      .Callable("Close", &GachaSystem::Close);
}

void GachaSystem::Awake() {
  if (eng::GameObject* scene = cutSceneTelorDino.get()) scene->SetActive(false);
}

// Judges the whole pool by its first entry, so pools should not mix dinos with other items. A null
// first entry counts as not a dino.
bool GachaSystem::CheckIfGachaDino(const std::vector<const ShopItemDataSO*>& itemsToGacha) {
  return !itemsToGacha.empty() && dynamic_cast<const ShopItemDataSO_Dino*>(itemsToGacha.front()) != nullptr;
}

void GachaSystem::OpenGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha) {
  OpenGacha(itemsToGacha, DrawGacha(itemsToGacha));
}

const ShopItemDataSO* GachaSystem::DrawGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha) {
  gachaChance = itemsToGacha;
  if (gachaChance.empty() || !gachaChance.front()) {
    // The transaction manager refuses such a pool before taking money; a
    // direct call still draws nothing rather than granting a missing entry.
    eng::Log::Warning("GACHA HAS NO POOL TO DRAW FROM");
    return nullptr;
  }
  return GetRandomItem();
}

void GachaSystem::OpenGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha, const ShopItemDataSO* drawn) {
  gachaChance = itemsToGacha;
  if (!drawn) return;
  if (CheckIfGachaDino(gachaChance)) {
    if (PanelHub* hub = PanelHub::Current()) {
      hub->ClosePanel(PANEL_TO_CLOSE::SHOP);
      hub->HideCanvas();
    }
    if (eng::GameObject* scene = cutSceneTelorDino.get()) scene->SetActive(true);
    // The cut scene runs on by itself; the achievement and the popup below do not wait for it.
    StartCoroutine(CutScene());
  }
  if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(drawn)) AchievementClass::OnDinoBuy(dino->dinoData.get());
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->GachaPopUpFeedback(drawn);
}

// The hub and the scene object are looked up again after each wait, as either may be gone by then.
// The canvas returns after the first wait, while the scene object stays active through the second.
eng::Routine GachaSystem::CutScene() {
  cutScenePlaying_ = true;
  co_await eng::WaitForSeconds{kCutSceneHiddenSeconds};
  if (PanelHub* hub = PanelHub::Current()) hub->ShowCanvas();
  co_await eng::WaitForSeconds{kCutSceneTailSeconds};
  if (eng::GameObject* scene = cutSceneTelorDino.get()) scene->SetActive(false);
  cutScenePlaying_ = false;
}

// Each band ends where the running sum of chances ends, its upper edge excluded. With chances 60,
// 25, 10 and 5, a roll of 59.9 is COMMON, 60 is UNCOMMON, 85 is RARE and 95 is EPIC. The last band
// takes whatever remains, so a roll equal to the total still gets a rarity.
ITEM_RARITY GachaSystem::BandOf(float r) const {
  if (r < commonChance) return ITEM_RARITY::COMMON;
  if (r < commonChance + rareChance) return ITEM_RARITY::UNCOMMON;
  if (r < commonChance + rareChance + epicChance) return ITEM_RARITY::RARE;
  return ITEM_RARITY::EPIC;
}

const ShopItemDataSO* GachaSystem::GetRandomItem() {
  // Rolling up to the sum makes the chances relative weights: they need not add up to 100.
  const float total = commonChance + rareChance + epicChance + legendaryChance;
  return GetRandomItemByRarity(BandOf(eng::Random::Range(0.0f, total)));
}

// Empty slots are skipped but duplicates are kept, so an item listed twice is twice as likely
// within its rarity.
std::vector<const ShopItemDataSO*> GachaSystem::FilterItemsByRarity(ITEM_RARITY rarity) const {
  std::vector<const ShopItemDataSO*> out;
  for (const ShopItemDataSO* e : gachaChance)
    if (e && e->GetItemRarity() == rarity) out.push_back(e);
  return out;
}

const ShopItemDataSO* GachaSystem::GetRandomItemByRarity(ITEM_RARITY rarity) {
  const std::vector<const ShopItemDataSO*> candidates = FilterItemsByRarity(rarity);
  const int index = eng::Random::Range(0, static_cast<int>(candidates.size()));
  eng::Log::Debug("index: " + std::to_string(index) +
                  "|Rarity: " + eng::EnumNames<ITEM_RARITY>::names()[static_cast<int>(rarity)]);
  // Fails when the pool has no item of the rolled rarity, as no index is below a size of 0. The
  // pool's first entry is then given whatever its rarity, so a draw from a usable pool always
  // yields an item.
  if (index < static_cast<int>(candidates.size())) return candidates[index];
  eng::Log::Debug("Gacha FORCE to DEFAULT");
  return gachaChance.empty() ? nullptr : gachaChance.front();
}
