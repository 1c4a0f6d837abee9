/*
 * Joins a dino's health, attack, AI, skills and animation into one body. SetModel puts on the
 * species model and hands its radii and attack timing to the AI and the attack, and SetStats fills
 * in health, damage, team and drops. Hits come in through the subscription made in Awake and go
 * out again through OnTakeDamage. Death and capture both raise OnDead and share isDead_, so
 * whichever comes first shuts out the other.
 */
#include "creatures/DinoBase.h"

#include <exception>

#include "core/helpers/GetPositionClass.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAnimation.h"
#include "creatures/DinoAttack.h"
#include "creatures/DinoSkill.h"
#include "creatures/DinoUIWorld.h"
#include "creatures/Expedition.h"
#include "creatures/HealthClass.h"
#include "ranch/PlayerDinoManager.h"

void DinoBase::Reflect(eng::FieldList<DinoBase>& f) {
  f.Field("isBoss", &DinoBase::isBoss)
      .Field("dinoData", &DinoBase::dinoData)
      .Field("dinoCollider", &DinoBase::dinoCollider)
      .Field("dinoAnimation", &DinoBase::dinoAnimation)
      .Field("health", &DinoBase::health)
      .Field("attack", &DinoBase::attack)
      .Field("dinoAI", &DinoBase::dinoAI)
      .Field("parentModel", &DinoBase::parentModel)
      .Field("dinoUIWorld", &DinoBase::dinoUIWorld)
      .Callable("OnDie", &DinoBase::OnDie)
      .Callable("SetAttack", &DinoBase::SetAttack)
      .Callable("SetIdleOn", &DinoBase::SetIdleOn)
      .Callable("SetIdleOff", &DinoBase::SetIdleOff)
      .Callable("SetWalkingOn", &DinoBase::SetWalkingOn)
      .Callable("SetWalkingOff", &DinoBase::SetWalkingOff)
      .Callable("WhileCapturing", &DinoBase::WhileCapturing)
      .Callable("Captured", &DinoBase::Captured)
      .Callable("EscapeFromCapture", &DinoBase::EscapeFromCapture);
}

void DinoBase::Awake() {
  // Handles that are already set are kept; only empty ones are looked up on this object. The
  // lookups come before SetStats below, which writes through them.
  if (!dinoAnimation) dinoAnimation = GetComponent<DinoAnimation>();
  if (!health) health = GetComponent<HealthClass>();
  if (!attack) attack = GetComponent<DinoAttack>();
  if (!dinoAI) dinoAI = GetComponent<DinoAI>();
  if (!dinoCollider) dinoCollider = GetComponent<eng::BoxCollider>();
  if (!parentModel) parentModel = gameObject();
  // The health component's hits come here; its death is bound on the template.
  if (HealthClass* h = health.get())
    healthSub_ = h->OnTakeDamage.Subscribe([this](const DamageClass* dmg) { OnTakeDamageClass(dmg); }, this);
  // A body whose data is already set gets its stats here as an enemy. A later SetStats call with
  // true moves it to the player's team.
  if (dinoData) SetStats(dinoData.get(), false);
}

void DinoBase::OnDestroy() {
  // The subscribed lambda holds a raw this, so it must be removed before the body is gone.
  if (HealthClass* h = health.get()) h->OnTakeDamage.UnsubscribeOwner(this);
}

// Every failure returns before the body's own fields change, and a model without species data is
// destroyed again, so false leaves the body as it was.
bool DinoBase::SetModel(const DinoDataSO* data) {
  if (!data || data->dinoModel.empty()) return false;
  eng::GameObject* parent = parentModel ? parentModel.get() : gameObject();
  eng::GameObject* model = eng::Instantiate(data->dinoModel, &parent->transform());
  if (!model) return false;
  model->transform().SetLocalPosition(eng::Vec3(0));
  model->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  DinoSpeciesData* species = model->GetComponent<DinoSpeciesData>();
  if (!species) {
    world().Destroy(model);
    return false;
  }
  dinoSpeciesData = species;
  eng::Animator* animator = species->anim.get();
  SetSpeciesData(species);

  eng::BoxCollider* body = dinoCollider.get();
  // Center and size are copied as plain numbers with no conversion between transforms, which
  // relies on the zero position and identity rotation given to the model above.
  if (eng::BoxCollider* hitBox = species->colHitBox.get()) {
    if (body) {
      body->center = hitBox->center;
      body->size = hitBox->size;
    }
    world().Destroy(hitBox);
  }
  try {
    // Boxes found on the model become extra colliders on the body's own object, beside
    // dinoCollider, and the model's copies are then removed.
    std::vector<eng::BoxCollider*> boxes = model->GetComponents<eng::BoxCollider>();
    if (boxes.empty()) eng::Log::Debug(gameObject()->name() + " HAS NO BOX COLLIDER");
    for (eng::BoxCollider* box : boxes) {
      eng::Log::Debug("COPY BOX COLLIDER TO " + gameObject()->name());
      auto* copy = gameObject()->AddComponent<eng::BoxCollider>();
      copy->center = box->center;
      copy->size = box->size;
      world().Destroy(box);
    }
  } catch (const std::exception&) {
    // The body keeps the hit box it already took.
  }
  // From here on the idle, walk, attack and capture calls reach the new model's animator.
  if (DinoAnimation* animation = dinoAnimation.get()) animation->anim = animator;
  dinoModel = animator;
  return true;
}

void DinoBase::SetSpeciesData(DinoSpeciesData* model) {
  if (!model) return;
  // A species without a radius object passes 0 for that radius.
  float awareness = model->idleAwarenessRadius ? model->idleAwarenessRadius->radiusSize : 0.0f;
  float trigger = model->triggerAttackRadius ? model->triggerAttackRadius->radiusSize : 0.0f;
  if (DinoAI* ai = dinoAI.get()) ai->ApplySpeciesRadii(awareness, trigger);
  if (DinoAttack* a = attack.get()) {
    a->damageArea = model->basicAttackHitBox;
    a->framesToWait = model->delayFrameAnimationToCallDamage;
    a->attackCooldownTime = model->cooldownAttack;
    a->attackTotalDuration = model->attackTotalDuration;
  }
}

// Can be called again to change species data or side. Each part is optional, so a body without
// health, attack, AI or skills just skips that part.
void DinoBase::SetStats(const DinoDataSO* data, bool isPlayersDino) {
  if (!data) return;
  dinoData = eng::AssetRef<DinoDataSO>(data);
  if (HealthClass* h = health.get()) {
    h->SetHealth(data->baseHP);
    h->SetDef(data->baseDEF);
  }
  if (DinoAttack* a = attack.get()) a->SetDamage(data->baseATK);
  if (DinoAI* ai = dinoAI.get()) {
    ai->team = isPlayersDino ? DINO_TEAM::PLAYER : DINO_TEAM::ENEMY;
    // A player's dino is always NORMAL here, whatever temperament its species data names.
    ai->type = isPlayersDino ? DINO_TYPE::NORMAL : data->type;
  }
  dropItems = data->dropItems;
  if (DinoSkill* skills = GetComponent<DinoSkill>()) skills->SetSkillData(data->skills);
}

// The team is stored in the AI alone. Without an AI the body counts as an enemy, and SetTeam has
// no effect.
DINO_TEAM DinoBase::GetDinoTeam() const {
  DinoAI* ai = dinoAI.get();
  return ai ? ai->team : DINO_TEAM::ENEMY;
}

void DinoBase::SetTeam(DINO_TEAM team) {
  if (DinoAI* ai = dinoAI.get()) ai->team = team;
}

// Writes only when this body is on the player's team and its species asset is the one in the
// selected record, so a dino of another species cannot overwrite that record.
void DinoBase::CopyHealthToCompanionRecord() {
  if (!IsPlayerTeam() || !dinoData) return;
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  OwnedDino* companion = registry ? registry->selectedAssistDino.get() : nullptr;
  HealthClass* h = health.get();
  if (!companion || !h || companion->data.get() != dinoData.get()) return;
  companion->SetHealth(h->currentHealth, h->maxHealth);
}

void DinoBase::OnTakeDamageClass(const DamageClass* dmg) {
  // Listeners run first, so the record takes the health as they leave it.
  OnTakeDamage.Invoke(dmg);
  CopyHealthToCompanionRecord();
}

void DinoBase::OnDie() {
  if (isDead_) return;
  isDead_ = true;
  // Only enemy deaths count as kills; a fallen companion still drops its items and raises OnDead.
  if (GetDinoTeam() == DINO_TEAM::ENEMY) Expedition::AddKilledDino(dinoData.get());
  // A killing hit raises no hit event, so a fallen companion's record keeps
  // its last non-lethal health and the companion comes back alive next trip.
  SpawnMeat();
  // OnDead is raised before the removal is requested, and the delay keeps the body around for a
  // moment after its listeners have run.
  OnDead.Invoke();
  world().Destroy(gameObject(), kRemoveAfterDeath);
}

void DinoBase::SpawnMeat() {
  if (dropItems.empty()) {
    eng::Log::Debug("EMPTY DROP ITEM");
    return;
  }
  eng::Vec3 origin = transform().position();
  for (const DropItems& drop : dropItems) {
    // The amount is taken once per drop entry, so the loop limit stays fixed even if GetAmount
    // would give another number next time.
    int amount = drop.GetAmount();
    for (int i = 0; i < amount; ++i) {
      try {
        if (!drop.itemData || drop.itemData->Object.empty()) continue;
        // Each item gets its own random point, so an amount of 3 is scattered and not stacked.
        eng::Vec3 point = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(origin, kDropRadius, false);
        eng::Instantiate(drop.itemData->Object, point, eng::Quat(1, 0, 0, 0));
      } catch (const std::exception&) {
        // One failed drop does not stop the others.
      }
    }
  }
}

// Sets invulnerability, the AI pause and the skill hold together. EscapeFromCapture undoes all
// three, so a new lock added here needs its release there.
void DinoBase::WhileCapturing() {
  if (HealthClass* h = health.get()) h->isInvulnerable = true;
  if (DinoAI* ai = dinoAI.get()) ai->PauseAI();
  if (DinoSkill* skills = GetComponent<DinoSkill>()) skills->HoldForCapture();
  SetCapturing();
  eng::Log::DebugWarning("CAPTURING: " + (dinoData ? dinoData->dinoName : std::string()));
}

// Unlike OnDie, this spawns no drops and does not destroy the body. It also leaves the
// invulnerability and the AI pause from WhileCapturing in place.
void DinoBase::Captured() {
  if (isDead_) return;
  isDead_ = true;  // a captured body neither dies nor is captured again
  if (DinoSkill* skills = GetComponent<DinoSkill>()) skills->EndForCatch();
  Expedition::AddCapturedDino(dinoData.get());
  OnDead.Invoke();
}

void DinoBase::EscapeFromCapture() {
  if (HealthClass* h = health.get()) h->isInvulnerable = false;
  // The skill hold is lifted before the AI resumes, so the AI does not wake while skills are still
  // held.
  if (DinoSkill* skills = GetComponent<DinoSkill>()) skills->ReleaseFromCapture();
  if (DinoAI* ai = dinoAI.get()) ai->ResumeAI();
  SetEscape();
  eng::Log::DebugWarning("ESCAPING: " + (dinoData ? dinoData->dinoName : std::string()));
}

void DinoBase::SetCapturing() {
  if (DinoAnimation* a = dinoAnimation.get()) a->SetCapturing();
}

void DinoBase::SetEscape() {
  if (DinoAnimation* a = dinoAnimation.get()) a->SetEscape();
}

void DinoBase::SetWayPoints(const std::vector<eng::Vec3>& points) {
  if (DinoAI* ai = dinoAI.get()) ai->patrolPoints = points;
}

void DinoBase::SetAsBoss() {
  isBoss = true;
  if (DinoUIWorld* bar = dinoUIWorld.get()) bar->SetActive(false);
}

void DinoBase::SetIdle(bool isIdle) {
  if (DinoAnimation* a = dinoAnimation.get()) a->SetIdle(isIdle);
}

void DinoBase::SetWalking(bool isWalking) {
  if (DinoAnimation* a = dinoAnimation.get()) a->SetWalking(isWalking);
}

// Despite its neighbours, this starts the attack component and does not touch the animation flags.
void DinoBase::SetAttack() {
  if (DinoAttack* a = attack.get()) a->StartAttack();
}
