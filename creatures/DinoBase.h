#pragma once
// The body of every field dino (wild, boss, companion): species stats, team
// and temperament, the species model it wears, the capture hooks the lasso
// calls, and death with its drops.
#include <vector>

#include "core/data/DinoDataSO.h"
#include "creatures/DamageBodies.h"
#include "creatures/DamageClass.h"
#include "creatures/DinoSpeciesData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

class HealthClass;
class DinoAttack;
class DinoAI;
class DinoAnimation;
class DinoUIWorld;

class DinoBase : public eng::Component, public DinoBody {
 public:
  // Seconds between death and the body's removal.
  static constexpr float kRemoveAfterDeath = 0.1f;
  // Radius around the body where drops fall.
  static constexpr float kDropRadius = 5.0f;

  bool isBoss = false;
  eng::AssetRef<DinoDataSO> dinoData;
  eng::Handle<eng::BoxCollider> dinoCollider;
  eng::Handle<DinoAnimation> dinoAnimation;
  eng::Handle<HealthClass> health;
  eng::Handle<DinoAttack> attack;
  eng::Handle<DinoAI> dinoAI;
  eng::Handle<eng::GameObject> parentModel;
  eng::Handle<DinoUIWorld> dinoUIWorld;
  std::vector<DropItems> dropItems;
  eng::Handle<DinoSpeciesData> dinoSpeciesData;
  eng::Handle<eng::Animator> dinoModel;

  // A hit that did not kill (null for a hit without a record).
  eng::Event<const DamageClass*> OnTakeDamage;
  // Death or capture.
  eng::Event<> OnDead;

  DinoSpeciesData* GetDinoSpeciesData() const { return dinoSpeciesData.get(); }

  void Awake() override;
  void OnDestroy() override;

  // False when the species model could not be made.
  bool SetModel(const DinoDataSO* data);
  void SetStats(const DinoDataSO* data, bool isPlayersDino);
  void SetSpeciesData(DinoSpeciesData* model);

  void OnTakeDamageClass(const DamageClass* dmg);
  void OnDie();

  void WhileCapturing();
  void Captured();
  void EscapeFromCapture();
  void SetCapturing();
  void SetEscape();

  bool IsEnemyTeam() const { return GetDinoTeam() == DINO_TEAM::ENEMY; }
  bool IsPlayerTeam() const { return GetDinoTeam() == DINO_TEAM::PLAYER; }
  bool IsOppositeTeam(DINO_TEAM team) const { return GetDinoTeam() != team; }
  void SetTeam(DINO_TEAM team);
  DINO_TEAM GetDinoTeam() const override;
  bool IsDead() const { return isDead_; }

  void SetWayPoints(const std::vector<eng::Vec3>& points);
  void SetAsBoss();
  void SetIdle(bool isIdle);
  void SetWalking(bool isWalking);
  void SetAttack();
  // Scene-bound forms of the animation flags.
  void SetIdleOn() { SetIdle(true); }
  void SetIdleOff() { SetIdle(false); }
  void SetWalkingOn() { SetWalking(true); }
  void SetWalkingOff() { SetWalking(false); }

  static void Reflect(eng::FieldList<DinoBase>& f);

 private:
  void SpawnMeat();
  // The selected companion record, when this body is the companion.
  void CopyHealthToCompanionRecord();
  bool isDead_ = false;
  eng::Subscription healthSub_ = 0;
};
