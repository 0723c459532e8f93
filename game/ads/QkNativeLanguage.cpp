/*
 * Keeps one instance across scene loads; a later one destroys its whole game object instead.
 */
#include "game/ads/QkNativeLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void QkNativeLanguage::awake() {
  if (s_instance && s_instance.get() != this) {
    gameObject().world().destroy(gameObject());
    return;
  }
  s_instance = this;
  gameObject().world().markSurvivesSceneLoad(gameObject());
}
