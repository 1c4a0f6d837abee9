/*
 * Each card takes a record, fills its labels and icon from it, and raises OnCardClicked with
 * itself as the argument. A listener then reads the record off the card. The two feed cards keep a
 * copy of their stack, while the dino card keeps a pointer to the dino. None of them follows later
 * changes, so the setter must be called again to refresh the text.
 */
#pragma once
// Three small cards of the feeding family that nothing in the game makes at
// present: a feed-box stack, an inventory food and a stored dino.
#include <string>

#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ranch/FeedBox.h"
#include "ranch/OwnedDino.h"

namespace feed_card {
// Shared by both feed cards. A null item leaves the name and icon as they were, and either widget
// may be missing.
inline void ShowItem(const ItemData* item, eng::Label* name, eng::Image* icon) {
  if (!item) return;
  if (name) name->SetText(item->GetItemName());
  if (icon) icon->sprite = item->itemIcon;
}
}  // namespace feed_card

class UIFeedBoxCard : public eng::Component {
 public:
  eng::Handle<eng::Label> feedNameText, amountText;
  eng::Handle<eng::Image> feedIcon;
  FeedStatus currentItemStatus;
  eng::Event<UIFeedBoxCard*> OnCardClicked;
  // Refers to the card's own copy, so it lasts no longer than the card and changes with the next
  // SetFeedStat.
  const FeedStatus& GetFeedStatus() const { return currentItemStatus; }

  void SetFeedStat(const FeedStatus& stack) {
    currentItemStatus = stack;
    SetFeedData(stack.feedData.get());
    if (eng::Label* l = amountText.get()) l->SetText(std::to_string(stack.amount));
  }
  // Changes the name and icon only; the stored stack and the amount text stay as they are.
  void SetFeedData(const ItemData* item) { feed_card::ShowItem(item, feedNameText.get(), feedIcon.get()); }
  void ClickCard() { OnCardClicked.Invoke(this); }
  static void Reflect(eng::FieldList<UIFeedBoxCard>& f) {
    f.Field("feedNameText", &UIFeedBoxCard::feedNameText)
        .Field("amountText", &UIFeedBoxCard::amountText)
        .Field("feedIcon", &UIFeedBoxCard::feedIcon)
        .Callable("ClickCard", &UIFeedBoxCard::ClickCard);
  }
};

class UIFeedInventoryCard : public eng::Component {
 public:
  eng::Handle<eng::Label> feedNameText, amountText;
  eng::Handle<eng::Image> feedIcon;
  ItemDataStatus currentItemStatus;
  eng::Event<UIFeedInventoryCard*> OnCardClicked;
  const ItemDataStatus& GetFeedStatus() const { return currentItemStatus; }

  // The amount is written even when the stack has no item, in which case the name and icon keep
  // their last values.
  void SetFeedStat(const ItemDataStatus& stack) {
    currentItemStatus = stack;
    SetFeedData(stack.itemData.get());
    if (eng::Label* l = amountText.get()) l->SetText(std::to_string(stack.amount));
  }
  void SetFeedData(const ItemData* item) { feed_card::ShowItem(item, feedNameText.get(), feedIcon.get()); }
  void ClickCard() { OnCardClicked.Invoke(this); }
  static void Reflect(eng::FieldList<UIFeedInventoryCard>& f) {
    f.Field("feedNameText", &UIFeedInventoryCard::feedNameText)
        .Field("amountText", &UIFeedInventoryCard::amountText)
        .Field("feedIcon", &UIFeedInventoryCard::feedIcon)
        .Callable("ClickCard", &UIFeedInventoryCard::ClickCard);
  }
};

class UIStorageDinoCard : public eng::Component {
 public:
  eng::Handle<eng::Label> textDinoName;
  eng::Handle<eng::Image> imgDinoIcon;
  eng::Handle<eng::Label> textDinoLevel;
  // A data member despite its name, so it is read without parentheses. It is null until
  // SetDinoStat is given a dino.
  OwnedDinoPtr GetDinoStatus;
  eng::Event<UIStorageDinoCard*> OnCardClicked;

  void SetDinoStat(OwnedDinoPtr dino) {
    // The parameter is moved from here, so everything below must read the member. A null dino is
    // stored too, but the widgets keep their last content.
    GetDinoStatus = std::move(dino);
    if (!GetDinoStatus) return;
    if (eng::Label* l = textDinoLevel.get()) l->SetText("Lvl " + std::to_string(GetDinoStatus->level));
    // A dino without species data still shows its level, with the name and icon blanked.
    const DinoDataSO* species = GetDinoStatus->data.get();
    if (eng::Label* l = textDinoName.get()) l->SetText(species ? species->dinoName : std::string());
    if (eng::Image* i = imgDinoIcon.get()) i->sprite = species ? species->dinoIcon : std::string();
  }
  // Removes nothing itself; it raises OnCardClicked and leaves the move to whoever listens.
  void RemoveDinoToKandangButton() { OnCardClicked.Invoke(this); }
  static void Reflect(eng::FieldList<UIStorageDinoCard>& f) {
    f.Field("textDinoName", &UIStorageDinoCard::textDinoName)
        .Field("imgDinoIcon", &UIStorageDinoCard::imgDinoIcon)
        .Field("textDinoLevel", &UIStorageDinoCard::textDinoLevel)
        .Callable("RemoveDinoToKandangButton", &UIStorageDinoCard::RemoveDinoToKandangButton);
  }
};
