#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"
#include "game/common/GameEnums.h"
#include "game/common/ScreenScale.h"
#include "game/screens/LevelBar.h"

class CarController;

// The garage: one car at a time on a turntable, paged in a fixed order, with its paint,
// its three upgrade bars, buying it or its next upgrade after a yes/no confirmation, and
// play with the car shown.
class GuiCarSelection : public engine::Component {
 public:
  enum class eBuyType : std::int32_t { Car = 0, Engine = 1, Handling = 2, Brake = 3 };

  static constexpr float cRayLength = 10;
  static constexpr float cAutoRotation = 20;    // degrees a second
  static constexpr float cDragRotation = 0.5f;  // degrees a pixel

  // Set by the scene.
  std::uint32_t Layer = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> btn_play;
  engine::Ref<engine::GameObject> Ob_buy;
  engine::Ref<engine::GameObject> btn_buy;
  engine::Ref<engine::GameObject> btn_engine;
  engine::Ref<engine::GameObject> btn_handling;
  engine::Ref<engine::GameObject> btn_brake;
  engine::TemplatePtr _confirmTemplate;  // the yes/no dialog
  engine::Ref<engine::TextMesh> LabelMoney;
  engine::Ref<engine::TextMesh> LabelCarPrice;
  engine::Ref<engine::TextMesh> LabelUpgradeEnginePrice;
  engine::Ref<engine::TextMesh> LabelUpgradeBrakePrice;
  engine::Ref<engine::TextMesh> LabelUpgradeHandlingPrice;
  engine::Ref<LevelBar> _levelSpeed;
  engine::Ref<LevelBar> _levelHandling;
  engine::Ref<LevelBar> _levelBrake;
  engine::Ref<engine::GameObject> _base;  // the turntable
  // An addition: the shown car's name (names by car type, set by the scene). The dialog's
  // text named "Question", when its template has one, says what a yes buys.
  engine::Ref<engine::TextMesh> LabelCarName;
  std::array<std::string, 14> _carNames;  // in the paging order
  // More additions: the paint's name and place in the car's list, with the two paint
  // arrows' captions (dimmed at the end of the list they point past); top speed and
  // 0-100 km/h of the car as upgraded; under a car not owned, that it is not yet the
  // player's and, with too few coins, how many are missing.
  engine::Ref<engine::TextMesh> LabelPaintName;
  std::array<std::vector<std::string>, 14> _paintNames;  // in the paging order, by paint index
  engine::Ref<engine::TextMesh> _captionColorLeft;
  engine::Ref<engine::TextMesh> _captionColorRight;
  engine::Ref<engine::TextMesh> LabelPerformance;
  engine::Ref<engine::TextMesh> LabelLocked;
  engine::Ref<engine::TextMesh> LabelCoinsMissing;

  static const std::array<ePlayerCarType, 14>& orderCarType();

  void awake() override;
  void start() override;
  void update() override;

  void showCarInfo();
  ePlayerCarType selectedCarType() const { return _selectedCarType; }
  int index() const { return Index; }
  bool confirmationOpen() const { return static_cast<bool>(_guiConfirm); }
  // The paint the shown car wears: the stored choice, or the first paint when the
  // stored one is not in the car's list (which is what the car then shows).
  int shownPaint() const;

 private:
  void leerTouch();
  void OnDrag(const engine::vec2& point);
  void OnPointerDown(const engine::vec2& point);
  void act(const std::string& name);
  void page(int step);
  void paint(int step);
  void openConfirmation(eBuyType type);
  void closeConfirmation();
  std::string questionFor(eBuyType type) const;
  void confirm();
  void buyCar(ePlayerCarType carType);
  void buyUpgrade(ePlayerCarType carType, eUpgradeType type);
  void instantiatePlayerCar();
  void turn(float degrees);
  void refreshMoney();
  void showPaint();
  void showPerformance();
  int paintCount() const;
  CarController* shownCar() const;

  eBuyType _buyType = eBuyType::Car;
  // The car the open dialog was opened for: paging away never changes what it buys.
  ePlayerCarType _confirmCarType = ePlayerCarType::CarFalcon;
  ePlayerCarType _selectedCarType = ePlayerCarType::CarFalcon;
  engine::Ref<engine::GameObject> _selectedCar;
  engine::Ref<engine::GameObject> _guiConfirm;
  float _lastX = 0;
  bool rotateAreaTouched = false;
  int Index = 0;
  ScreenScale _scale;
};
