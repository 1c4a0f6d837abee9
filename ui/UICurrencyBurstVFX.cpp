/*
 * Plays a one-shot coin burst: the pile is placed at the start, its coins pop up one after
 * another, fly to the end point and shrink away, and a coroutine then destroys them and this
 * object.
 */
#include "ui/UICurrencyBurstVFX.h"

#include "engine/tween/Tween.h"

void UICurrencyBurstVFX::ShowVFXBurst(eng::Vec2 start, eng::Vec2 end, eng::RectTransform* canvas) {
  eng::GameObject* pile = pileOfCoins.get();
  if (!pile) return;
  pile->SetActive(true);
  if (auto* rect = pile->GetComponent<eng::RectTransform>()) rect->anchoredPosition = start;

  // The list is taken first: re-parenting a coin takes it out of the pile.
  std::vector<eng::Transform*> coins = pile->transform().children();
  for (size_t k = 0; k < coins.size(); ++k) {
    eng::Transform& coin = *coins[k];
    auto* rect = coin.gameObject()->GetComponent<eng::RectTransform>();
    if (!rect) continue;
    const float d = kCoinGap * static_cast<float>(k);
    // Coin k runs d seconds behind the first: it grows from d to d + 0.3, flies from d + 0.5 to d
    // + 1.3 and shrinks from d + 1.5 to d + 1.8.
    eng::Tween::Scale(coin, 1.0f, 0.3f).SetDelay(d).SetEase(eng::Ease::OutBack);
    if (canvas) rect->SetParent(canvas, true);
    // A coin moved to the canvas no longer goes away with this object, so it is remembered for
    // RemoveLater.
    bursts.emplace_back(coin.gameObject());
    eng::Handle<eng::RectTransform> h(rect);
    eng::Tween::AnchorMove([h] { return h ? h->anchoredPosition : eng::Vec2{}; },
                           [h](eng::Vec2 v) {
                             if (eng::RectTransform* r = h.get()) r->anchoredPosition = v;
                           },
                           end, 0.8f)
        .SetTarget(coin.gameObject())
        .SetDelay(d + 0.5f)
        .SetEase(eng::Ease::InBack);
    eng::Tween::LocalRotate(coin, {0, 0, 0}, 0.5f).SetDelay(d + 0.5f).SetEase(eng::Ease::Flash);
    eng::Tween::Scale(coin, 0.0f, 0.3f).SetDelay(d + 1.5f).SetEase(eng::Ease::OutBack);
  }
  StartCoroutine(RemoveLater());
}

eng::Routine UICurrencyBurstVFX::RemoveLater() {
  // kLifetime has to outlast the last coin's d + 1.8, or coins vanish in mid-flight.
  co_await eng::WaitForSecondsRealtime{kLifetime};
  for (auto& coin : bursts)
    if (eng::GameObject* go = coin.get()) world().Destroy(go);
  bursts.clear();
  world().Destroy(gameObject());
}
