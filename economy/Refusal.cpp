/*
 * Decides whether a skin, a dino or a bag item can be handed over, and turns a failed check into a
 * log line and a localized toast. The three checks hand nothing over themselves: they return a
 * default Refusal, which tests as false, when nothing stands in the way. A caller passes a
 * standing refusal to Tell, which logs its developer line and queues the text that ToastText picks
 * by kind and context.
 */
#include "economy/Refusal.h"

#include "core/notifications/NotificationManager.h"
#include "economy/OwnedDinoRegistry.h"
#include "engine/i18n/LocalizedString.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"

namespace deliverability {

namespace {
std::string NameOf(const SkinDataSO* skin) { return skin ? skin->GetSkinName() : std::string(); }
std::string NameOf(const ItemData* item) { return item ? item->GetItemName() : std::string(); }
std::string IdOf(const eng::Asset* a) { return a ? a->id : std::string("Null"); }

struct Words {
  const char* table;
  const char* key;
  const char* english;  // with {0} for the good's name
};

// The English entry is also the fallback when the table is absent.
Words WordsFor(Refusal::Kind kind, Context context) {
  using K = Refusal::Kind;
  // The gacha and claim cases return from inside this switch, so just Purchase goes on to the
  // second one. BagFull, for example, reads from table "Gacha" after a roll and from table "Shop"
  // for a purchase, under the same key.
  switch (context) {
    case Context::GachaDraw:
      if (kind == K::AlreadyOwned)
        return {"Gacha", "refused_owned", "The roll drew {0}, which you already own. Nothing was charged."};
      if (kind == K::BagFull)
        return {"Gacha", "refused_bag_full",
                "The roll drew {0}, but your bag has no room for it. Nothing was charged."};
      return {"Gacha", "refused_unavailable",
              "The roll drew {0}, which cannot be given right now. Nothing was charged."};
    // A claim has no wording for a full bag, because the reward check raises no bag refusal for
    // items.
    case Context::Claim:
      if (kind == K::AlreadyOwned)
        return {"Shop", "claim_refused_owned", "You already own {0}, so this reward cannot be claimed."};
      return {"Shop", "claim_refused_unavailable", "{0} cannot be given right now. The reward stays unclaimed."};
    case Context::Purchase:
      break;
  }
  switch (kind) {
    case K::AlreadyOwned:
      return {"Shop", "refused_owned", "You already own {0}. Nothing was charged."};
    case K::BagFull:
      return {"Shop", "refused_bag_full", "Your bag has no room for {0}. Nothing was charged."};
    case K::NotSoldInShop:
      return {"Shop", "refused_not_in_shop", "{0} is unlocked on the ranch, not bought in the shop."};
    case K::None:
    case K::Unavailable:
      break;
  }
  return {"Shop", "refused_unavailable", "{0} cannot be bought right now. Nothing was charged."};
}

// Replaces the first {0} and leaves a text without one unchanged.
std::string Fill(std::string text, const std::string& name) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, name);
  return text;
}
}  // namespace

Refusal Skin(const SkinDataSO* skin, PlayerDataManager* data) {
  using K = Refusal::Kind;
  if (!skin) return Refusal::Of(K::Unavailable, "", "NO SKIN");
  if (!data) return Refusal::Of(K::Unavailable, NameOf(skin), "NO PLAYER DATA MANAGER");
  if (data->IsSkinMaxOwned(skin)) return Refusal::Of(K::AlreadyOwned, NameOf(skin), IdOf(skin) + " IS ALREADY OWNED");
  return {};
}

Refusal Dino(const DinoDataSO* dino) {
  using K = Refusal::Kind;
  if (!dino) return Refusal::Of(K::Unavailable, "", "NO DINO");
  if (!OwnedDinoRegistry::Find()) return Refusal::Of(K::Unavailable, dino->dinoName, "NO PLAYER DINO MANAGER");
  return {};
}

Refusal ItemsInBag(const ItemData* item, InventoryManager* bag) {
  using K = Refusal::Kind;
  if (!item) return Refusal::Of(K::Unavailable, "", "NO ITEMS");
  if (!bag) return Refusal::Of(K::Unavailable, NameOf(item), "NO INVENTORY MANAGER");
  // A missing item or bag is ruled out before this call, so a full bag is told apart from missing
  // data.
  if (!bag->CanStore(item)) return Refusal::Of(K::BagFull, NameOf(item), "THE BAG HAS NO SLOT FOR " + IdOf(item));
  return {};
}

std::string ToastText(const Refusal& refusal, Context context) {
  // The English text is filled in here because it is passed as a finished fallback, while the
  // table's own text receives the name through args.
  const Words w = WordsFor(refusal.kind, context);
  const std::string english = Fill(w.english, refusal.good);
  const eng::FormatArgs args{refusal.good};
  return eng::LocalizedString(w.table, w.key).GetLocalizedString(args, english);
}

void Tell(const Refusal& refusal, Context context) {
  // A refusal of kind None is ignored, so a caller may pass a result without testing it first.
  if (!refusal) return;
  const char* what = context == Context::Claim ? "CLAIM REFUSED: " : "REFUSED WITHOUT CHARGE: ";
  eng::Log::DebugWarning("<color=red>" + std::string(what) + refusal.log + "</color>");
  // Without a notification manager the toast is skipped, but the log line above is already
  // written.
  if (NotificationManager* toasts = NotificationManager::instance.get())
    toasts->AddWarningToQueue(ToastText(refusal, context));
}

}  // namespace deliverability
