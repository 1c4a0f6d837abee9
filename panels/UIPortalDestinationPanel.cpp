/*
 * Builds the destination cards for an opened portal and sends the player through it. Set replaces
 * the whole list and picks a starting card. Clicks then go through SelectCard, which records the
 * choice in cardSelected, and Travel reads that choice together with the stored portal.
 */
#include "panels/UIPortalDestinationPanel.h"

#include "player/ExplorationPortal.h"

void UIPortalDestinationPanel::Reflect(eng::FieldList<UIPortalDestinationPanel>& f) {
  f.Field("cardTemplate", &UIPortalDestinationPanel::cardTemplate)
      .Field("parentCard", &UIPortalDestinationPanel::parentCard);
}

void UIPortalDestinationPanel::Set(const std::vector<const ScenePortalSO*>& data, ExplorationPortal* portalOpened) {
  // Cards of the previous portal go, whatever state they are in.
  for (auto& card : cards)
    if (UIButtonSceneDestination* c = card.get()) world().Destroy(c->gameObject());
  cards.clear();
  // Reset along with the cards: if no destination turns out to be unlocked, it stays null and
  // Travel does nothing.
  cardSelected = nullptr;
  portal = portalOpened;
  sceneData = data;
  eng::Transform* parent = parentCard ? &parentCard->transform() : &transform();
  for (const ScenePortalSO* destination : sceneData) {
    eng::GameObject* go = cardTemplate.empty() ? nullptr : eng::Instantiate(cardTemplate, parent);
    UIButtonSceneDestination* card = go ? go->GetComponentInChildren<UIButtonSceneDestination>(true) : nullptr;
    if (!card) continue;
    card->Set(destination);
    card->OnCardClicked.Subscribe([this](UIButtonSceneDestination* c) { SelectCard(c); }, this);
    // A card's own travel button goes to that card's destination.
    eng::Handle<UIButtonSceneDestination> self = card;
    // The callback keeps a handle, not the raw pointer, and looks the card up at click time.
    // Selecting has to precede Travel, which takes its destination from cardSelected.
    card->OnButtonGoToDestinationClick.Subscribe(
        [this, self] {
          if (UIButtonSceneDestination* c = self.get()) SelectCard(c);
          Travel();
        },
        this);
    cards.emplace_back(card);
  }
  // The panel opens with a destination chosen, so travelling needs one tap.
  for (auto& c : cards)
    if (UIButtonSceneDestination* card = c.get();
        card && UIButtonSceneDestination::IsUnlock(card->GetScenePortalData())) {
      // With locked, open, open in the list, the second card is chosen and the loop ends.
      SelectCard(card);
      break;
    }
}

// Passing null clears the choice and every highlight.
void UIPortalDestinationPanel::SelectCard(UIButtonSceneDestination* card) {
  cardSelected = card;
  for (auto& c : cards)
    if (UIButtonSceneDestination* live = c.get()) live->SetHighlighted(live == card);
}

void UIPortalDestinationPanel::Travel() {
  UIButtonSceneDestination* selected = cardSelected.get();
  ExplorationPortal* from = portal.get();
  if (!selected || !from) return;
  from->GoToDestination(selected->GetScenePortalData());
}
