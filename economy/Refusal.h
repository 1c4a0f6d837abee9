#pragma once
// Why a good cannot be handed over right now, for the shop, the gacha and
// every claimed reward. A price is taken, or a claim marked, only when no
// refusal stands; a refusal tells the player why in a warning toast, since a
// purchase that silently does nothing looks like a broken button.
#include <string>

#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/SkinDataSO.h"

class InventoryManager;
class PlayerDataManager;

struct Refusal {
  enum class Kind {
    None,
    AlreadyOwned,   // a skin that cannot be owned twice, owned
    BagFull,        // no stack and no free bag slot for the item
    NotSoldInShop,  // farm and pen slots are unlocked in the world
    Unavailable,    // missing data or manager: nothing to hand it over with
  };
  Kind kind = Kind::None;
  std::string good;  // the name the player knows the good by
  std::string log;   // the developer line

  static Refusal Of(Kind kind, std::string good, std::string log) {
    return Refusal{kind, std::move(good), std::move(log)};
  }
  explicit operator bool() const { return kind != Kind::None; }
};

namespace deliverability {

// A skin is delivered unless it is single-copy and already owned.
Refusal Skin(const SkinDataSO* skin, PlayerDataManager* data);
// A new owned dino needs the owned-dino registry of the scene.
Refusal Dino(const DinoDataSO* dino);
// Items bought must land in the bag: its stack, or a free slot for a new kind.
Refusal ItemsInBag(const ItemData* item, InventoryManager* bag);

// What the toast says the refusal was about.
enum class Context { Purchase, GachaDraw, Claim };
// The localized warning for a refusal.
std::string ToastText(const Refusal& refusal, Context context);
// Logs the developer line and queues the warning toast.
void Tell(const Refusal& refusal, Context context);

}  // namespace deliverability
