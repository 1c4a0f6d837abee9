/*
 * Shows or hides the banner on the time manager's two connection events. It starts hidden in
 * Awake, and the connection state is not read at start, so the first event decides when it
 * changes.
 */
#include "ui/hud/UIConnectionInfo.h"

#include "core/time/TimeManager.h"

void UIConnectionInfo::Reflect(eng::FieldList<UIConnectionInfo>& f) { f.Field("uiInfo", &UIConnectionInfo::uiInfo); }

void UIConnectionInfo::Awake() { Show(false); }

void UIConnectionInfo::Start() {
  timeManager = TimeManager::Instance;
  TimeManager* time = timeManager.get();
  if (!time) return;
  downSub_ = time->OnDisconnectedToInternet.Subscribe([this] { Show(true); }, this);
  upSub_ = time->OnConnectedToInternet.Subscribe([this] { Show(false); }, this);
}

void UIConnectionInfo::OnDestroy() {
  // The numbers are valid only for the manager that was subscribed to.
  if (TimeManager* time = timeManager.get()) {
    time->OnDisconnectedToInternet.Unsubscribe(downSub_);
    time->OnConnectedToInternet.Unsubscribe(upSub_);
  }
}

void UIConnectionInfo::Show(bool shown) {
  if (eng::GameObject* banner = uiInfo.get()) banner->SetActive(shown);
}
