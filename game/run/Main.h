#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"

// The loader of "SceneLoading": one resource a frame, a bar and a percentage, then the
// long-lived template registry and music player, then the main menu. There is only ever
// one: a loader entered again destroys the newcomer (and, once loading is done, goes on
// to the main menu).
class Main : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;  // the percentage; set by the scene, may be absent
  engine::MaterialPtr _progressBar;    // its float "_Width" (0..1) is the fill; set by the scene
  int state = 0;
  // The resources by name, set by the scene: templates to instantiate, and assets
  // (the tunes) to bring into memory.
  std::function<engine::TemplatePtr(const std::string& name)> templates;
  std::function<void(const std::string& name)> assets;

  void awake() override;
  void start() override;
  void update() override;

  // The loader that counts, or none.
  static Main* registered();

 private:
  void showProgress();
  void step();
  void loadTemplate(const std::string& name, bool persist);
  bool duplicate_ = false;
};
