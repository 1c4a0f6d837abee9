/*
 * Turns a stored selection into a scene change run by a coroutine. Success updates currentScene
 * and tells the listeners; failure leaves both alone.
 */
#include "core/scenes/SceneHandlerManager.h"

void SceneHandlerManager::Reflect(eng::FieldList<SceneHandlerManager>& f) {
  f.Field("loadingScreen", &SceneHandlerManager::loadingScreen);
}

void SceneHandlerManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  ShowLoadingScreen(false);
}

void SceneHandlerManager::SetNextScene(const ScenePortalSO* data) {
  nextSceneToGoData = eng::AssetRef<ScenePortalSO>(data);
  // A null destination clears the name, which makes ProcessToNextScene refuse to start.
  nextSceneToGo = data ? data->sceneName : std::string();
}

void SceneHandlerManager::ProcessToNextScene() {
  if (nextSceneToGo.empty()) {
    eng::Log::DebugWarning("NO SCENE SELECTED TO GO");
    return;
  }
  StartCoroutine(LoadingRoutine());
}

void SceneHandlerManager::ShowLoadingScreen(bool show) {
  if (eng::GameObject* screen = loadingScreen.get()) screen->SetActive(show);
}

eng::Routine SceneHandlerManager::LoadingRoutine() {
  ShowLoadingScreen(true);
  co_await eng::WaitForSeconds{1.0f};
  // The name is read after the wait, so the selection must not change during that second.
  auto op = eng::SceneManager::Get().LoadSceneAsync(nextSceneToGo);
  while (!op->isDone) co_await eng::NextFrame{};
  if (!op->error.empty()) {
    // The old scene stays; nobody is told of a change that did not happen.
    eng::Log::Error("<color=red>LOAD SCENE FAILED</color> " + nextSceneToGo + ": " + op->error);
    ShowLoadingScreen(false);
    co_return;
  }
  // Set before the event, so listeners calling GetCurrentScene already get the new scene.
  currentScene = nextSceneToGoData;
  OnSceneChanged.Invoke(nextSceneToGoData.get());
  co_await eng::WaitForSeconds{1.0f};
  ShowLoadingScreen(false);
}
