/*
 * Keeps tool progress and skin ownership for the player and passes changes on to the save manager.
 * Tool levels index the level tables, and a level-up event makes this same class refresh the
 * maximum durability before the save. Skins live in one record list that is topped up from the
 * skin database whenever that may have become available: on waking, on start, on load and when an
 * unlock finds no record. Lookups return pointers into that list, so they hold only until it next
 * grows or is rebuilt.
 */
#include "player/PlayerDataManager.h"

#include "core/databases/AllSkinDatabase.h"
#include "core/save/SaveManager.h"
#include "economy/TransactionManager.h"
#include "engine/quality/QualitySettings.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"

namespace {

bool IsShelter(const SkinDataSO* s) { return dynamic_cast<const SkinDataSO_Shelter*>(s) != nullptr; }
bool IsFarm(const SkinDataSO* s) { return dynamic_cast<const SkinDataSO_FarmProduction*>(s) != nullptr; }
// Countable skins are owned in numbers and placed one by one, so their records use amount and
// usedAmount; other skins are simply owned or not. A null skin is not countable, because
// dynamic_cast of null gives null.
bool IsCountable(const SkinDataSO* s) { return IsShelter(s) || IsFarm(s); }

// The id saved records use: the asset's own skinID (set from its asset id at load).
const std::string& SkinIdOf(const SkinDataSO* s) { return s->skinID.empty() ? s->id : s->skinID; }

// Levels come from saves and can lie outside a table, so the getters test them here before
// indexing. The signed comparison also rejects negative levels, which a cast to size_t would turn
// into huge ones.
template <class Table>
bool InTable(const Table& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size());
}

}  // namespace

void PlayerDataManager::Reflect(eng::FieldList<PlayerDataManager>& f) {
  f.Field("playerName", &PlayerDataManager::playerName)
      .Field("iconRarity", &PlayerDataManager::iconRarity)
      .Field("lassoData", &PlayerDataManager::lassoData)
      .Field("slingshotData", &PlayerDataManager::slingshotData)
      .Field("lassoLevel", &PlayerDataManager::lassoLevel)
      .Field("slingshotLevel", &PlayerDataManager::slingshotLevel)
      .Field("lassoCurrentHealth", &PlayerDataManager::lassoCurrentHealth)
      .Field("slingshotCurrentHealth", &PlayerDataManager::slingshotCurrentHealth)
      .Field("lassoMaxHealth", &PlayerDataManager::lassoMaxHealth)
      .Field("lassoRepairingCost", &PlayerDataManager::lassoRepairingCost)
      .Field("slingshotMaxHealth", &PlayerDataManager::slingshotMaxHealth)
      .Field("slingshotRepairingCost", &PlayerDataManager::slingshotRepairingCost)
      .Field("allSkinDatabases", &PlayerDataManager::allSkinDatabases)
      .Field("playerSkins", &PlayerDataManager::playerSkins)
      .Field("misi16ToCompletedWhenSlingshotRepaired", &PlayerDataManager::misi16ToCompletedWhenSlingshotRepaired);
}

void PlayerDataManager::Awake() {
  // An instance that fails to claim the singleton stops here; Start repeats the test so that it
  // doesn't subscribe either.
  if (!eng::ClaimPersistentSingleton(this, instance)) return;
  EnsureSkinRecords();
}

void PlayerDataManager::Start() {
  if (instance.get() != this) return;
  EnsureSkinRecords();  // the skin database may have woken after this manager
  eng::QualitySettings::Of(world()).SetTargetFrameRate(60);
  OnLassoLevelUpgraded.Subscribe([this](int level) { OnLassoLevelUpgradedUpdateStat(level); }, this);
  OnSlingshotLevelUpgraded.Subscribe([this](int level) { OnSlingshotLevelUpgradedStat(level); }, this);
  // No level-up event has fired yet, so both handlers are called once by hand to set the maxima
  // for the current levels.
  OnSlingshotLevelUpgradedStat(slingshotLevel);
  OnLassoLevelUpgradedUpdateStat(lassoLevel);
}

void PlayerDataManager::OnDestroy() {
  // The subscribed lambdas hold a bare this, so they must go before the object does.
  OnLassoLevelUpgraded.UnsubscribeOwner(this);
  OnSlingshotLevelUpgraded.UnsubscribeOwner(this);
}

void PlayerDataManager::Save() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerData(true);
}

// ---- skins records ----------------------------------------------------------

void PlayerDataManager::EnsureSkinRecords() {
  AllSkinDatabase* db = AllSkinDatabase::instance.get();
  // Records that carry only an id get their asset here once the database exists. Running this
  // again is harmless: resolved records are passed over and the loop below adds only skins that
  // are missing.
  for (SkinOwned& r : playerSkins)
    if (!r.skinData && !r.skinID.empty() && db) r.skinData = eng::AssetRef<SkinDataSO>(db->GetSkinData(r.skinID));
  if (!db) return;
  for (const auto& skin : db->allItemData) {
    if (!skin) continue;
    bool present = false;
    // Matching by id as well as by asset keeps a record whose asset is still unresolved from
    // gaining a duplicate.
    for (const SkinOwned& r : playerSkins)
      if (r.skinData.get() == skin.get() || r.skinID == SkinIdOf(skin.get())) present = true;
    if (present) continue;
    SkinOwned r;
    r.skinData = skin;
    r.skinID = SkinIdOf(skin.get());
    // This can reallocate the list, so any SkinOwned pointer fetched earlier must be fetched again
    // afterwards.
    playerSkins.push_back(std::move(r));
    allSkinDatabases.push_back(skin);
  }
}

void PlayerDataManager::UpdateSkinDatabases(const AllSkinDatabase& database) {
  allSkinDatabases = database.allItemData;
  playerSkins.clear();
  // An empty database slot still gets a record, with an empty id, so both lists keep the same
  // length and order here. Clearing the old list ends every SkinOwned pointer handed out before.
  for (const auto& skin : allSkinDatabases) {
    SkinOwned r;
    r.skinData = skin;
    r.skinID = skin ? SkinIdOf(skin.get()) : std::string();
    playerSkins.push_back(std::move(r));
  }
}

// Collects pointers to the live records, so callers can edit them in place. Records without an
// asset are skipped before the test runs, so the tests can rely on a skin that is not null.
std::vector<SkinOwned*> PlayerDataManager::RecordsWhere(bool (*test)(const SkinOwned&)) {
  std::vector<SkinOwned*> out;
  for (SkinOwned& r : playerSkins)
    if (r.skinData && test(r)) out.push_back(&r);
  return out;
}

std::vector<SkinOwned*> PlayerDataManager::GetAllSkinLassoData() {
  return RecordsWhere([](const SkinOwned& r) { return SkinDataSO::IsSkinLasso(r.skinData.get()); });
}
std::vector<SkinOwned*> PlayerDataManager::GetAllSkinSlingshotData() {
  return RecordsWhere([](const SkinOwned& r) { return SkinDataSO::IsSkinSlingshot(r.skinData.get()); });
}
std::vector<SkinOwned*> PlayerDataManager::GetAllSkinKandangData() {
  return RecordsWhere([](const SkinOwned& r) { return SkinDataSO::IsSkinKandang(r.skinData.get()); });
}
// Lists farm skins with at least one copy not in use: 3 owned with 2 used leaves 1 and is listed,
// while 3 used leaves none and is not.
std::vector<SkinOwned*> PlayerDataManager::GetAllUseableSkinFarm() {
  return RecordsWhere(
      [](const SkinOwned& r) { return IsFarm(r.skinData.get()) && r.amount > 0 && r.amount - r.usedAmount > 0; });
}
std::vector<SkinOwned*> PlayerDataManager::GetAllUseableSkinShelter() {
  auto out = RecordsWhere(
      [](const SkinOwned& r) { return IsShelter(r.skinData.get()) && r.amount > 0 && r.amount - r.usedAmount > 0; });
  eng::Log::DebugWarning("Skin SHelter Amount: " + std::to_string(out.size()));
  return out;
}

SkinOwned* PlayerDataManager::GetEquipLassoSkin() {
  for (SkinOwned* r : GetAllSkinLassoData())
    if (r->isEquiped) return r;
  eng::Log::DebugWarning("GA DAPET SKIN LASSO");
  return nullptr;
}

SkinOwned* PlayerDataManager::GetEquipSlingshotSkin() {
  for (SkinOwned* r : GetAllSkinSlingshotData())
    if (r->isEquiped) return r;
  eng::Log::DebugWarning("GA DAPET SKIN SLINGSHOT");
  return nullptr;
}

std::string PlayerDataManager::GetIconRarity(ITEM_RARITY rarity) const {
  int i = static_cast<int>(rarity);
  // The rarity has to fit both the enum and the configured list; a list that is too short gives an
  // empty string rather than a read past its end.
  if (i < 0 || i > static_cast<int>(ITEM_RARITY::SPECIAL) || i >= static_cast<int>(iconRarity.size())) return {};
  return iconRarity[static_cast<size_t>(i)];
}

SkinOwned* PlayerDataManager::GetSkinOwned(const SkinDataSO* skin) {
  if (!skin) return nullptr;
  // The id is compared only while a record has no asset; once it has one, the asset pointer alone
  // decides.
  for (SkinOwned& r : playerSkins)
    if (r.skinData.get() == skin || (!r.skinData && !r.skinID.empty() && r.skinID == SkinIdOf(skin))) return &r;
  return nullptr;
}

bool PlayerDataManager::IsSkinUnlocked(const SkinDataSO* skin) {
  SkinOwned* r = GetSkinOwned(skin);
  return r && r->isOwned;
}

bool PlayerDataManager::IsSkinMaxOwned(const SkinDataSO* skin) {
  // Countable skins can be unlocked again however many are owned. For the rest, owning one is the
  // maximum.
  if (IsCountable(skin)) return false;
  return IsSkinUnlocked(skin);
}

void PlayerDataManager::UnlockSkin(const SkinDataSO* skin) {
  SkinOwned* r = GetSkinOwned(skin);
  if (!r && skin) {
    // The database may hold a skin that has no record yet, so the list is topped up and searched
    // once more. The first lookup found nothing, so no pointer goes stale.
    EnsureSkinRecords();
    r = GetSkinOwned(skin);
  }
  if (!r) {
    // Reporting it owned would lose it at the next load: nothing records it.
    eng::Log::DebugError("<color=red>UNLOCK SKIN FAILED: " + (skin ? skin->id : std::string("Null")) +
                         " IS NOT IN THE SKIN DATABASE</color>");
    return;
  }
  bool singleOwned = IsSkinMaxOwned(skin);
  r->isOwned = true;
  // A first unlock of a lasso skin goes from 0 to 1, and a repeat stays at 1. A shelter skin with
  // 2 copies goes to 3.
  r->amount = singleOwned ? 1 : r->amount + 1;
  OnAnySkinOwned.Invoke();
  Save();
}

void PlayerDataManager::EquipSkin(const SkinDataSO* skin) {
  SkinOwned* r = GetSkinOwned(skin);
  if (!r || !r->isOwned) {
    eng::Log::DebugWarning("SKIN:" + (skin ? skin->GetSkinName() : std::string("Null")) + " NOW OWNED YET!");
    return;
  }
  // Lasso, slingshot and kandang skins each allow one equipped skin per kind. A skin of no such
  // kind leaves sameKind null, and then no other record is cleared.
  bool (*sameKind)(const SkinDataSO*) = nullptr;
  if (SkinDataSO::IsSkinLasso(skin))
    sameKind = &SkinDataSO::IsSkinLasso;
  else if (SkinDataSO::IsSkinSlingshot(skin))
    sameKind = &SkinDataSO::IsSkinSlingshot;
  else if (SkinDataSO::IsSkinKandang(skin))
    sameKind = &SkinDataSO::IsSkinKandang;
  if (sameKind)
    for (SkinOwned& other : playerSkins)
      if (sameKind(other.skinData.get())) other.isEquiped = false;
  // Set after the loop, because the loop also clears the chosen record. Listeners and the save
  // then see the final state.
  r->isEquiped = true;
  OnSkinEquiped.Invoke(*r);
  Save();
}

void PlayerDataManager::UseSkin(const SkinDataSO* skin) {
  if (!IsCountable(skin)) return;
  SkinOwned* r = GetSkinOwned(skin);
  if (!r) return;
  if (r->amount <= 0) {
    eng::Log::DebugError(skin->GetSkinName() + " GA CUKUP KOK BISA MAU DI USE! HAURSNYA GA KE INDEX DONG!!!");
    return;
  }
  // Marks one copy as in use, which lowers the free count that the useable lists test. The change
  // stays in memory, as no save is asked for here.
  r->usedAmount += 1;
}

void PlayerDataManager::UnUseSkin(const SkinDataSO* skin) {
  SkinOwned* r = GetSkinOwned(skin);
  if (!r) return;
  // Stops at 0, because a negative count would make more copies look free than are owned.
  if (r->usedAmount > 0) r->usedAmount -= 1;
}

// Writes the record directly, without an event or a save. Other skins of the same kind keep their
// equipped flag, and a skin without a record is ignored.
void PlayerDataManager::SetDefaultSkin(const SkinDataSO* skin) {
  SkinOwned* r = GetSkinOwned(skin);
  if (!r) return;
  r->isOwned = true;
  r->isEquiped = true;
  r->amount = 1;
}

// ---- tools ------------------------------------------------------------------

bool PlayerDataManager::IsLassoLevelMax() const {
  // Entry i of levelUpCost is the price from level i to i + 1, so three prices allow levels 0 to 3
  // and level 3 is the maximum. A missing table counts as maximum, which also blocks LevelUpLasso.
  return !lassoData || lassoLevel >= static_cast<int>(lassoData->levelUpCost.size());
}

bool PlayerDataManager::IsSlingshotLevelMax() const {
  return !slingshotData || slingshotLevel >= static_cast<int>(slingshotData->levelUpCost.size());
}

float PlayerDataManager::GetLassoCaptureBasePercentageLevel() const {
  // Stats are indexed by the level itself, starting at 0, so this table needs one more entry than
  // levelUpCost: three prices go with four rows of stats.
  if (!lassoData || !InTable(lassoData->statEachLevel, lassoLevel)) return 0;
  return lassoData->statEachLevel[static_cast<size_t>(lassoLevel)].baseLassoCapturePercentage;
}

int PlayerDataManager::GetSlingshotBaseDamageLevel() const {
  if (!slingshotData || !InTable(slingshotData->statsEachLevel, slingshotLevel)) return 0;
  return slingshotData->statsEachLevel[static_cast<size_t>(slingshotLevel)].baseDamage;
}

Cost PlayerDataManager::GetLassoUpgradeCost() const {
  if (!lassoData || !InTable(lassoData->levelUpCost, lassoLevel)) return {};
  return lassoData->levelUpCost[static_cast<size_t>(lassoLevel)];
}

Cost PlayerDataManager::GetSlingshotUpgradeCost() const {
  if (!slingshotData || !InTable(slingshotData->levelUpCost, slingshotLevel)) return {};
  return slingshotData->levelUpCost[static_cast<size_t>(slingshotLevel)];
}

void PlayerDataManager::TransactionUpgradeLasso() {
  bool ok = false;
  // The call needs a variable for its result, but nothing here reads it.
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->UpgradeLassoLevel(GetLassoUpgradeCost(), ok);
}

void PlayerDataManager::TransactionUpgradeSlingshot() {
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get())
    tm->UpgradeSlingshotLevel(GetSlingshotUpgradeCost(), ok);
}

void PlayerDataManager::TransactionRepairLasso() {
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->RepairLasso(lassoRepairingCost, ok);
}

void PlayerDataManager::TransactionRepairSlingshot() {
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->RepairSlingshot(slingshotRepairingCost, ok);
}

void PlayerDataManager::LevelUpSlingshot() {
  if (IsSlingshotLevelMax()) return;
  slingshotLevel += 1;
  // The level is raised first, since the handler subscribed in Start uses it to set the new
  // maximum, and that must happen before Save. Current durability stays as it was, so a higher
  // maximum leaves room for repair.
  OnSlingshotLevelUpgraded.Invoke(slingshotLevel);
  AchievementClass::OnSlingshotLevelUp(slingshotLevel);
  Save();
}

void PlayerDataManager::LevelUpLasso() {
  if (IsLassoLevelMax()) return;
  lassoLevel += 1;
  OnLassoLevelUpgraded.Invoke(lassoLevel);
  AchievementClass::OnLassoLevelUp(lassoLevel);
  Save();
}

void PlayerDataManager::RepairLassoHealth() {
  // Capped at the maximum: with a maximum of 25, durability 18 becomes 25, not 28.
  lassoCurrentHealth = std::min(lassoMaxHealth, lassoCurrentHealth + kRepairAmount);
  OnLassoRepaired.Invoke();
  Save();
}

void PlayerDataManager::RepairSlingshotHealth() {
  slingshotCurrentHealth = std::min(slingshotMaxHealth, slingshotCurrentHealth + kRepairAmount);
  OnSlingshotRepaired.Invoke();
  // Only the slingshot repair completes a quest, and it asks for that on every repair.
  QuestClass::ManualCompleteQuest(misi16ToCompletedWhenSlingshotRepaired.get());
  Save();
}

void PlayerDataManager::DecreaseLassoHealth(int amount) {
  lassoCurrentHealth -= amount;
  Save();
}

void PlayerDataManager::DecreaseSlingshotHealth(int amount) {
  slingshotCurrentHealth -= amount;
  Save();
}

void PlayerDataManager::OnLassoLevelUpgradedUpdateStat(int level) {
  // A level without a row keeps the previous maximum instead of dropping it to 0.
  if (!lassoData || !InTable(lassoData->statEachLevel, level)) {
    eng::Log::Warning("NO LASSO STATS FOR LEVEL " + std::to_string(level));
    return;
  }
  lassoMaxHealth = lassoData->statEachLevel[static_cast<size_t>(level)].maxLassoHealth;
}

void PlayerDataManager::OnSlingshotLevelUpgradedStat(int level) {
  eng::Log::DebugWarning("Lv:" + std::to_string(level));
  if (!slingshotData || !InTable(slingshotData->statsEachLevel, level)) {
    eng::Log::Warning("NO SLINGSHOT STATS FOR LEVEL " + std::to_string(level));
    return;
  }
  slingshotMaxHealth = slingshotData->statsEachLevel[static_cast<size_t>(level)].maxSlingshotHealth;
}

void PlayerDataManager::InitializeToolHealth() {
  // Zero durability makes both tools unusable until they are repaired. The maxima come from row 0
  // whatever the current levels are.
  lassoCurrentHealth = 0;
  slingshotCurrentHealth = 0;
  OnLassoLevelUpgradedUpdateStat(0);
  OnSlingshotLevelUpgradedStat(0);
}

// ---- saving -----------------------------------------------------------------

PlayerDataValues PlayerDataManager::GetPlayerDataToSave() const {
  // The values are matched by position: levels, current durability, maxima, then skins, with the
  // lasso before the slingshot in each pair. Load takes the same order after the name.
  return {playerName,     lassoLevel,         slingshotLevel, lassoCurrentHealth, slingshotCurrentHealth,
          lassoMaxHealth, slingshotMaxHealth, playerSkins};
}

void PlayerDataManager::Load(int lassoLvl, int slingshotLvl, int lassoHealth, int slingshotHealth, int lassoMax,
                             int slingshotMax, std::vector<SkinOwned> skins) {
  lassoLevel = lassoLvl;
  slingshotLevel = slingshotLvl;
  lassoCurrentHealth = lassoHealth;
  slingshotCurrentHealth = slingshotHealth;
  lassoMaxHealth = lassoMax;
  slingshotMaxHealth = slingshotMax;
  // Records must exist before the saved ones are merged into them. A saved skin whose id matches
  // no record is dropped, and a record that the save doesn't mention keeps its values.
  EnsureSkinRecords();
  AllSkinDatabase* db = AllSkinDatabase::instance.get();
  for (SkinOwned& r : playerSkins)
    for (const SkinOwned& saved : skins) {
      if (saved.skinID != r.skinID) continue;
      if (db)
        if (const SkinDataSO* s = db->GetSkinData(saved.skinID)) r.skinData = eng::AssetRef<SkinDataSO>(s);
      r.isOwned = saved.isOwned;
      r.isEquiped = saved.isEquiped;
      r.amount = saved.amount;
      // A negative saved count would add free copies: 1 owned with -2 used would read as 3 free.
      r.usedAmount = std::max(0, saved.usedAmount);
    }
}
