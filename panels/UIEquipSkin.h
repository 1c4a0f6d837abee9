#pragma once
// One section of the skin panel (lasso, slingshot or pen skins): a button
// per skin of that kind, owned or not; choosing one equips it (a skin not
// owned is refused by the player-data manager). The buttons live while the
// section is shown.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "ui/hud/Btn_SkinEquip.h"

class PlayerDataManager;
class SkinDataSO;
struct SkinOwned;

class UIEquipSkin : public eng::Component {
 public:
  enum class SKIN_TYPE { LASSO = 0, SLINGSHOT = 1, KANDANG = 2 };

  eng::Handle<PlayerDataManager> playerDataManager;
  SKIN_TYPE skinType = SKIN_TYPE::LASSO;
  eng::TemplateRef buttonTemplate;
  eng::Handle<eng::GameObject> parentButton;
  eng::Handle<eng::Image> imgIconEquippedTools;
  std::vector<SkinOwned*> skinDatas;  // the manager's records, while shown
  std::vector<eng::Handle<Btn_SkinEquip>> btns;

  void InitializeBtn();
  void OnClickEquip(const SkinDataSO* sO);
  void OnSkinEquiped(const SkinOwned& owned);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIEquipSkin>& f);

 private:
  std::vector<SkinOwned*> RecordsOfKind();
  void ShowEquippedIcon();
  std::vector<SkinOwned*> btnRecords_;  // the record of each button
};
