/*
 * Runs a boss arena from spawn to exit. Awake hides the portal, Start spawns the boss, hands it to
 * the bar and subscribes to its OnDead event, and that event swaps the bar for the portal.
 */
#include "creatures/BossArenaManager.h"

#include "creatures/BossBarView.h"
#include "creatures/DinoBase.h"

void BossArenaManager::Awake() {
  if (eng::GameObject* portal = winPortal.get()) portal->SetActive(false);
}

void BossArenaManager::Start() {
  DinoBossSpawner* spawner = bossSpawner.get();
  // Without a spawner the boss stays null: the bar is then given null and no subscription is made.
  dinoBoss = spawner ? spawner->SpawnBoss(boss.get()) : nullptr;
  if (eng::GameObject* bar = uiBoss.get())
    if (auto* view = bar->GetComponentInChildren<BossBarView>(true)) view->SetBoss(dinoBoss.get());
  if (DinoBase* b = dinoBoss.get()) b->OnDead.Subscribe([this] { OnBossDead(); }, this);
}

void BossArenaManager::OnDestroy() {
  // The subscription captures this, so it must be dropped before the manager goes.
  if (DinoBase* b = dinoBoss.get()) b->OnDead.UnsubscribeOwner(this);
}

void BossArenaManager::OnBossDead() {
  if (eng::GameObject* bar = uiBoss.get()) bar->SetActive(false);
  if (eng::GameObject* portal = winPortal.get()) portal->SetActive(true);
}
