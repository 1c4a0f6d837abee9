#pragma once
// Hands the player's name to texts that show it (the name panel, cards).
#include <string>

#include "engine/runtime/Runtime.h"
#include "player/PlayerDataManager.h"

class GetPlayerData : public eng::Component {
 public:
  eng::Handle<PlayerDataManager> playerDataManager;

  // Empty until the player data manager is found.
  std::string GetPlayerName() const {
    const PlayerDataManager* data = playerDataManager.get();
    return data ? data->GetPlayerName() : std::string();
  }

  void Start() override { playerDataManager = PlayerDataManager::instance.get(); }
  static void Reflect(eng::FieldList<GetPlayerData>&) {}
};
