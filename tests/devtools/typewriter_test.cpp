// The typewriter dialogue: typing one character per step, a tap that
// completes the line or moves on, the count starting over on every line,
// choices offered from the pool, the end of the last model, and the
// locale switch that ignores a second request while it runs.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "devtools/Dialogue_Manager.h"
#include "devtools/TypewriterDialogue.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

// The position in the list is the locale id: the first text is shown for locale 0, the second for
// locale 1.
LocalizedStrings Text(std::string id, std::string en) { return {{std::move(id), std::move(en)}}; }

// A small dialogue scene built by hand, with one talker whose only model has two lines. The raw
// pointers refer to objects that live in the world, so they are valid only as long as it is.
struct Typewriter : ::testing::Test {
  World world;
  LogCapture log;
  Dialogue_Manager* manager = nullptr;
  Dialogue* dialogue = nullptr;
  Label* text = nullptr;
  GameObject* board = nullptr;
  GameObject* choiceBoard = nullptr;
  int ends = 0;

  void SetUp() override {
    RegisterAllTypes();
    // Both locale fields are static and outlive a world, so a test that switched the locale would
    // otherwise affect the next one.
    LocaleManager::currentLocaleID = 0;
    LocaleManager::active = false;
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    board = world.CreateGameObject("Board", canvas);
    board->AddComponent<RectTransform>();
    GameObject* label = world.CreateGameObject("Text", board);
    label->AddComponent<RectTransform>();
    text = label->AddComponent<Label>();
    choiceBoard = world.CreateGameObject("Choices", canvas);
    choiceBoard->AddComponent<RectTransform>();
    choiceBoard->SetActive(false);
    board->SetActive(false);
    GameObject* m = world.CreateGameObject("Dialogue Manager");
    manager = m->AddComponent<Dialogue_Manager>();
    // A tenth of a second per character; the step lengths in the tests are worked out from this.
    manager->textSpeed = 0.1f;
    manager->dialogueBoard.Reset(board);
    manager->choiceBoard.Reset(choiceBoard);
    manager->dialogueText.Reset(text);
    manager->choicePrefab = TemplateRef{"devtools/typewriter_choice"};
    manager->choiceTransformParent.Reset(choiceBoard);
    manager->AddEventListener([this] { ++ends; }, nullptr);
    dialogue = world.CreateGameObject("Talker")->AddComponent<Dialogue>();
    DialogueModel first({Text("Halo", "Hello"), Text("Aku", "Me")});
    first.User({"Pak Tani", ""});
    dialogue->model.push_back(first);
    // Gives the new components a frame before a test starts the dialogue.
    world.Step(0.01f);
  }
  // Press and release each get a step of their own so that both are seen. Together they take 2 ms,
  // too little beside the 0.1 s per character to type anything noticeable.
  void Tap() {
    Input::Get().MouseButtonDown(0, {10, 10});
    world.Step(0.001f);
    Input::Get().MouseButtonUp(0, {10, 10});
    world.Step(0.001f);
  }
  // -1 stands for no limit, meaning the whole line is visible.
  int Shown() const { return text->maxVisibleCharacters; }
};

TEST_F(Typewriter, TypesOneCharacterPerStepAndATapCompletesTheLine) {
  dialogue->StartDialogue(0);
  EXPECT_TRUE(board->activeSelf());
  EXPECT_EQ(text->text, "Halo");
  world.Step(0.01f);  // laid out, then the first step shows nothing yet
  world.Step(0.01f);
  EXPECT_EQ(Shown(), 0);
  world.Step(0.1f);
  EXPECT_EQ(Shown(), 1);
  world.Step(0.1f);
  EXPECT_EQ(Shown(), 2);
  Tap();
  EXPECT_EQ(Shown(), -1) << "a tap while typing shows the whole line";
  EXPECT_EQ(text->text, "Halo");
  world.Step(0.01f);
  Tap();
  EXPECT_EQ(text->text, "Aku") << "the next tap shows the next line";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "KEHITUNG"));
}

TEST_F(Typewriter, EachLineTypesFromItsFirstCharacter) {
  dialogue->model[0].sentences = {Text("Panjang sekali", "Long"), Text("Ya", "Yes")};
  dialogue->StartDialogue(0);
  // The line has 14 characters with its space, so typing needs about 1.4 s and 3 s is ample.
  // Because it is then complete, the single tap below moves on instead of completing it.
  world.RunFor(3.0f, 0.05f);  // the long line is typed out to the end
  ASSERT_EQ(manager->visibleCount, 14);
  Tap();
  EXPECT_EQ(text->text, "Ya");
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(Shown(), 0) << "the short line starts hidden, not at the long line's count";
  world.Step(0.1f);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(Typewriter, TheLastTapHidesTheBoardAndEndsOnce) {
  dialogue->model.push_back(DialogueModel({Text("Dua", "Two")}));
  dialogue->StartDialogue(0);
  // Each second is enough to type a whole line of up to four characters, so each tap can move on.
  // The limit of 12 only keeps the test from looping for ever if the end is never raised.
  for (int i = 0; i < 12 && ends == 0; ++i) {
    world.RunFor(1.0f, 0.05f);
    Tap();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(board->activeSelf());
  EXPECT_FALSE(manager->currentDialogue);
  // With no dialogue running, another tap must not raise the end event again.
  Tap();
  EXPECT_EQ(ends, 1);
}

TEST_F(Typewriter, ChoicesAreOfferedInTheCurrentLocaleAndPickedByIndex) {
  LocaleManager::currentLocaleID = 1;
  ChoiceModel yes, no;
  yes.choiceName = Text("Ya", "Yes");
  no.choiceName = Text("Tidak", "No");
  int picked = -1;
  // The listener is added before the choices are copied into the model below, and the copy carries
  // it along; added afterwards, it would be on the local object only.
  no.onPicked.Subscribe([&](int i) { picked = i; });
  dialogue->model[0].sentences = {Text("Mau?", "Want it?")};
  dialogue->model[0].choice = {yes, no};
  dialogue->StartDialogue(0);
  EXPECT_EQ(text->text, "Want it?");
  // Eight characters take about 0.8 s, after which the choice opens by itself, without a tap.
  world.RunFor(1.5f, 0.05f);
  ASSERT_TRUE(manager->isChoice);
  EXPECT_TRUE(choiceBoard->activeSelf());
  ASSERT_EQ(manager->choices.size(), 2u);
  EXPECT_EQ(manager->choices[1]->nameChoice->text, "No");
  Tap();
  EXPECT_EQ(text->text, "Want it?") << "taps do nothing while a choice is open";
  // The position in the list is what the listener receives: the second choice reports 1, which the
  // dialogue also keeps.
  manager->choices[1]->Select();
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(dialogue->choosenChoiceIndex, 1);
  EXPECT_FALSE(manager->isChoice);
  EXPECT_FALSE(choiceBoard->activeSelf());
}

TEST_F(Typewriter, ASecondLocaleSwitchWhileOneRunsIsIgnored) {
  LocaleManager* locales = world.CreateGameObject("Locale")->AddComponent<LocaleManager>();
  locales->ChangeLocale(1);
  // Asked for before a frame has passed, while the first switch is still running. It is dropped,
  // not queued: after two steps the locale is 1, and only a new request brings back 0.
  locales->ChangeLocale(0);
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(LocaleManager::currentLocaleID, 1);
  EXPECT_FALSE(LocaleManager::active);
  locales->ChangeLocale(0);
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(LocaleManager::currentLocaleID, 0);
}

}  // namespace
