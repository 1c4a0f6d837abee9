/*
 * Plays a one-line dialogue three times, each in a fresh game, and ends it by a failed stop, a
 * finished stop or the loss of its speaker. Whether the player can move is read one frame after
 * the start and one frame after the end.
 */
#include <gtest/gtest.h>

#include "engine/dialogue/DialogueTypes.h"
#include "tests/engine/dialogue/DialogueKit.h"
#include "tests/player/PlayerKit.h"

namespace {

using namespace player_test;

// However a dialogue ends, the player gets the controls back.
TEST(DialoguePlayer, ControlsGoAwayWhileTalkingAndComeBackHoweverTheTalkEnds) {
  struct Case {
    const char* name;
    std::function<void(World&, DialogueTreeController*)> end;
  };
  const Case cases[] = {
      {"failed", [](World&, DialogueTreeController* c) { c->StopDialogue(false); }},
      {"finished", [](World&, DialogueTreeController* c) { c->StopDialogue(true); }},
      {"speaker destroyed", [](World& w, DialogueTreeController* c) { w.Destroy(c->gameObject()); }},
  };
  RegisterDialogueTypes();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Assets a;
    Game game(a, FreshSaveFile());
    auto tree = DialogueTree::Parse(
        Json::parse(R"({"nodes": [{"id": "a", "type": "Statement", "statement": {"text": "Hi"}}]})"), "hi",
        "dialogues/hi.json", &game.world);
    // The controller finds the tree by the name "hi", so it must be in the library before
    // StartDialogue.
    DialogueLibrary::Of(game.world).Add(std::move(tree));
    GameObject* npc = game.world.CreateGameObject("NPC");
    auto* talk = npc->AddComponent<DialogueTreeController>();
    talk->tree = "hi";
    ASSERT_TRUE(talk->StartDialogue());
    game.Step();
    EXPECT_FALSE(game.fpc->playerCanMove);
    k.end(game.world, talk);
    // The talk pointer may be dead from here on, since one case destroys its object.
    game.Step();
    EXPECT_TRUE(game.fpc->playerCanMove);
  }
}

}  // namespace
