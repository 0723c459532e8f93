/*
 * Runs the garage around one position, Index, which picks the car type, its name and its paint
 * names. Each frame reads the touches first and then turns the turntable, so a drag can suppress
 * the automatic turn. Button names found under a lifted finger go to act(), which pages, paints,
 * opens a confirmation or leaves for another scene. Purchases take two steps: openConfirmation()
 * remembers what is asked and for which car, and confirm() carries it out through the store.
 * Paging and buying both end in showCarInfo(), which rebuilds the labels and buttons from the
 * store and the car on show.
 */
#include "game/screens/GuiCarSelection.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/common/Logger.h"
#include "game/common/NumberFormat.h"
#include "game/common/ObjectNames.h"
#include "game/market/Currency.h"
#include "game/market/Store.h"
#include "game/market/TicketCar.h"
#include "game/market/TicketCarUpgrade.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarPerformance.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

namespace {

void Log(const std::string& message, logType type = logType::debug) { Logger::Log("GuiCarSelection", message, type); }

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

void write(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
  if (label) label->text = text;
}

// Without a store or a coin currency the player counts as holding 0 coins, which hides the buy
// button of anything priced above 0.
float coinsHeld() {
  Market::Store* store = Market::Store::Instance();
  Market::Currency* coin = store ? store->FindCoin() : nullptr;
  return coin ? coin->Stock() : 0;
}

}  // namespace

// Stored positions, _carNames and _paintNames all index into this order. Moving an entry therefore
// means moving the scene's names with it, and a position stored earlier would then point at a
// different car.
const std::array<ePlayerCarType, 14>& GuiCarSelection::orderCarType() {
  using T = ePlayerCarType;
  static constexpr std::array<ePlayerCarType, 14> order = {
      T::CarFalcon, T::CarPontiac, T::CarHummer,  T::CarShelby,    T::CarTruck,   T::CarF100,    T::CarMercedes,
      T::CarNascar, T::CarMcLaren, T::CarCharger, T::CarAventador, T::CarBugatti, T::CarPorsche, T::CarF1};
  return order;
}

void GuiCarSelection::awake() { _scale.apply(transform()); }

// The stored position is checked before use because it indexes fixed arrays of 14: 0 to 13 pass,
// while -1 or 14 falls back to 0. The car is created last, since it needs both Index and
// _selectedCarType.
void GuiCarSelection::start() {
  refreshMoney();
  Index = Configuration::Instance().getIndexCarSelect();
  if (Index < 0 || Index >= static_cast<int>(orderCarType().size())) {
    Log("Stored car position " + std::to_string(Index) + " is outside the car list; showing the first car",
        logType::warning);
    Index = 0;
  }
  _selectedCarType = orderCarType()[static_cast<std::size_t>(Index)];
  instantiatePlayerCar();
}

void GuiCarSelection::update() {
  _scale.keepUp(transform());
  leerTouch();
  // At 20 degrees a second, a frame of 0.05 s turns the table by 1 degree, so a full round takes
  // 18 s whatever the frame rate.
  if (!rotateAreaTouched) turn(cAutoRotation * engine::time().deltaTime());
  // Cleared after use, so the flag covers a single frame: the automatic turn resumes on the first
  // frame without a drag over the rotation area.
  rotateAreaTouched = false;
}

void GuiCarSelection::leerTouch() {
  if (engine::input().backKeyDown()) engine::world().loadScene(SceneNames::SceneMainMenu);
  for (const engine::Touch& touch : engine::input().touches()) {
    switch (touch.phase) {
      // The drag is measured from here; without it the first move would be measured from where the
      // previous touch ended, and the car would jump.
      case engine::TouchPhase::Began: _lastX = touch.position.x; break;
      case engine::TouchPhase::Moved: OnDrag(touch.position); break;
      // Buttons act when the finger lifts, not when it lands.
      case engine::TouchPhase::Ended: OnPointerDown(touch.position); break;
      default: break;
    }
  }
}

// The turn follows the distance moved since the last touch event: from x = 300 to x = 280 gives
// (300 - 280) * 0.5 = 10 degrees.
void GuiCarSelection::OnDrag(const engine::vec2& point) {
  for (const std::string& name : GuiTouch::namesAt(point, cRayLength, Layer)) {
    if (name != ButtonNames::Garage::area_rotation) continue;
    turn((_lastX - point.x) * cDragRotation);
    rotateAreaTouched = true;
  }
  // Updated even when the finger is outside the rotation area, so that sliding into it turns the
  // car only by the latest step and not by the whole way there.
  _lastX = point.x;
}

void GuiCarSelection::OnPointerDown(const engine::vec2& point) {
  _lastX = point.x;
  for (const std::string& name : GuiTouch::namesAt(point, cRayLength, Layer)) act(name);
}

void GuiCarSelection::act(const std::string& name) {
  if (name == ButtonNames::Garage::btn_left) {
    page(-1);
  } else if (name == ButtonNames::Garage::btn_right) {
    page(+1);
  } else if (name == ButtonNames::Garage::btn_colorleft) {
    paint(-1);
  } else if (name == ButtonNames::Garage::btn_colorright) {
    paint(+1);
  } else if (name == ButtonNames::Garage::btn_buy) {
    openConfirmation(eBuyType::Car);
  } else if (name == ButtonNames::Garage::btn_buyupgradeEngine) {
    openConfirmation(eBuyType::Engine);
  } else if (name == ButtonNames::Garage::btn_buyupgradeHandling) {
    openConfirmation(eBuyType::Handling);
  } else if (name == ButtonNames::Garage::btn_buyupgradeBrake) {
    openConfirmation(eBuyType::Brake);
  } else if (name == ButtonNames::Garage::btn_confirm_yes) {
    confirm();
  } else if (name == ButtonNames::Garage::btn_confirm_no) {
    closeConfirmation();
  } else if (name == ButtonNames::btn_play) {
    Configuration& configuration = Configuration::Instance();
    // Both the type and the position are stored: start() reads the position back to show the same
    // car on the next visit.
    configuration.setPlayerCarType(_selectedCarType);
    configuration.setIndexCarSelected(Index);
    engine::world().loadScene(SceneNames::SceneModeSelection);
  } else if (name == ButtonNames::btn_back) {
    engine::world().loadScene(SceneNames::SceneMainMenu);
  }
}

void GuiCarSelection::page(int step) {
  const int count = static_cast<int>(orderCarType().size());
  // Wraps at both ends. The extra + count is needed because % keeps the sign in C++: from 0 a step
  // of -1 gives -1 % 14 = -1, then (-1 + 14) % 14 = 13, the last car. From 13 a step of +1 gives
  // 14 % 14 = 0.
  Index = ((Index + step) % count + count) % count;
  _selectedCarType = orderCarType()[static_cast<std::size_t>(Index)];
  // A dialog belongs to the car it was opened for.
  closeConfirmation();
  instantiatePlayerCar();
}

// Unlike the cars, the paints do not wrap here: next is passed on as it is, and the choice is
// stored only when setPlayerColor() reports success. The label and arrows are refreshed either
// way.
void GuiCarSelection::paint(int step) {
  CarController* car = shownCar();
  if (!car) return;
  // From the paint shown, so that a stored choice outside the list cannot leave both
  // arrows stuck.
  const int next = shownPaint() + step;
  if (car->setPlayerColor(next)) Configuration::Instance().setPlayerCarColor(_selectedCarType, next);
  showPaint();
}

// Counts the paints of the car on show, so it is 0 while no car could be created; shownPaint()
// then gives 0 as well.
int GuiCarSelection::paintCount() const {
  const CarController* car = shownCar();
  return car ? static_cast<int>(car->_pinturas.size()) : 0;
}

int GuiCarSelection::shownPaint() const {
  const int stored = Configuration::Instance().getPlayerCarColor(_selectedCarType);
  return stored >= 0 && stored < paintCount() ? stored : 0;
}

void GuiCarSelection::showPaint() {
  const int count = paintCount();
  const int shown = shownPaint();
  const std::vector<std::string>& names = _paintNames[static_cast<std::size_t>(Index)];
  // A car may have more paints than the scene has names for; the name is then left blank while the
  // place in the list still shows.
  const std::string name = shown < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(shown)] : "";
  // Positions are shown from 1: paint 0 of 4 reads "1/4". Without a car, count is 0 and the label
  // is emptied.
  write(LabelPaintName, count > 0 ? name + "  " + std::to_string(shown + 1) + "/" + std::to_string(count) : "");
  // Both arrows say alike when there is no further paint their way.
  const auto dim = [](const engine::Ref<engine::TextMesh>& caption, bool further) {
    if (caption) caption->color.a = further ? 1.0f : 0.3f;
  };
  // With 4 paints, paint 0 dims the left arrow and paint 3 the right one. With a single paint, or
  // with no car, both are dimmed.
  dim(_captionColorLeft, shown > 0);
  dim(_captionColorRight, shown + 1 < count);
}

// Measures the car object itself, so its upgrades must be loaded first; showCarInfo() does that
// before calling here.
void GuiCarSelection::showPerformance() {
  const CarController* car = shownCar();
  if (!car) {
    write(LabelPerformance, "");
    return;
  }
  const CarPerformance performance = CarPerformance::of(*car);
  std::string text = "TOP SPEED " + NumberFormat::n0(performance.topSpeedKph) + " km/h";
  // A negative time means there is no 0-100 figure to show, so that part is left out and the top
  // speed stands alone.
  if (performance.zeroToHundredSeconds >= 0)
    text += "     0-100 km/h " + NumberFormat::n1(performance.zeroToHundredSeconds) + " s";
  write(LabelPerformance, text);
}

void GuiCarSelection::openConfirmation(eBuyType type) {
  if (_guiConfirm) return;  // one question at a time
  if (!_confirmTemplate) {
    Log("No confirmation dialog template", logType::error);
    return;
  }
  _buyType = type;
  // Set before questionFor() runs, which reads it for the price, and read again by confirm(), so
  // the question and the purchase concern the same car.
  _confirmCarType = _selectedCarType;
  engine::GameObject& dialog = engine::world().instantiate(*_confirmTemplate);
  _guiConfirm = &dialog;
  // The question text is optional: a template without that child still opens and can be answered,
  // only without the sentence.
  if (engine::Transform* found =
          dialog.transform().find(std::string(ObjectNames::ConfirmDialog) + "/" + ObjectNames::ConfirmQuestion)) {
    if (auto* question = found->gameObject().getComponent<engine::TextMesh>()) question->text = questionFor(type);
  }
}

// Gives an empty text when the store or the ticket is missing. Car is handled first, so in the
// choices below whatever is neither Engine nor Handling is Brake.
std::string GuiCarSelection::questionFor(eBuyType type) const {
  Market::Store* store = Market::Store::Instance();
  if (!store) return "";
  if (type == eBuyType::Car) {
    Market::TicketCar* car = store->FindCarTicket(_confirmCarType);
    return car ? "Buy this car for " + NumberFormat::n0(car->getPrice()) + " coins?" : "";
  }
  const eUpgradeType upgrade = type == eBuyType::Engine     ? eUpgradeType::Engine
                               : type == eBuyType::Handling ? eUpgradeType::Handling
                                                            : eUpgradeType::Brake;
  const char* what = type == eBuyType::Engine     ? "the engine"
                     : type == eBuyType::Handling ? "the handling"
                                                  : "the brakes";
  Market::TicketCarUpgrade* ticket = store->FindUpgradeTicket(_confirmCarType, upgrade);
  return ticket ? std::string("Upgrade ") + what + " for " + NumberFormat::n0(ticket->actualPrice()) + " coins?" : "";
}

// Harmless when no dialog is open, which page() relies on. Emptying the reference lets
// openConfirmation() accept the next question.
void GuiCarSelection::closeConfirmation() {
  if (_guiConfirm) engine::world().destroy(*_guiConfirm);
  _guiConfirm = nullptr;
}

// A yes counts only while a dialog is open. The dialog closes whether or not the purchase went
// through, since buyCar() and buyUpgrade() may return without buying.
void GuiCarSelection::confirm() {
  if (!_guiConfirm) return;
  switch (_buyType) {
    case eBuyType::Car: buyCar(_confirmCarType); break;
    case eBuyType::Engine: buyUpgrade(_confirmCarType, eUpgradeType::Engine); break;
    case eBuyType::Handling: buyUpgrade(_confirmCarType, eUpgradeType::Handling); break;
    case eBuyType::Brake: buyUpgrade(_confirmCarType, eUpgradeType::Brake); break;
  }
  closeConfirmation();
}

void GuiCarSelection::buyCar(ePlayerCarType carType) {
  Market::Store* store = Market::Store::Instance();
  Market::TicketCar* ticket = store ? store->FindCarTicket(carType) : nullptr;
  if (!ticket) {
    Log("No ticket for car " + std::to_string(static_cast<int>(carType)), logType::error);
    return;
  }
  // A car is bought once: any quantity other than 0 ends here, before the store is asked.
  if (ticket->Quantity() != 0) return;
  store->buyCar(ticket);
  // Buying changes both what may be bought next and the coins left, so the rows and the money
  // label are both read afresh from the store.
  showCarInfo();
  refreshMoney();
}

void GuiCarSelection::buyUpgrade(ePlayerCarType carType, eUpgradeType type) {
  Market::Store* store = Market::Store::Instance();
  if (!store) return;
  Market::TicketCar* car = store->FindCarTicket(carType);
  if (!car || car->Quantity() <= 0) return;  // no upgrades for a car the player does not own
  Market::TicketCarUpgrade* ticket = store->FindUpgradeTicket(carType, type);
  // Level 3 is the last: a ticket at level 2 can still be bought, one at level 3 cannot.
  // showCarInfo() uses the same limit for the price and the button.
  if (!ticket || ticket->upgradeLevel() > 2) return;
  store->buyCarUpgrade(ticket);
  showCarInfo();
  refreshMoney();
}

// The old car goes first and its reference is emptied, so when no template is found shownCar()
// gives null and the performance and paint labels go blank instead of describing the previous car.
void GuiCarSelection::instantiatePlayerCar() {
  engine::World& world = engine::world();
  if (_selectedCar) world.destroy(*_selectedCar);
  _selectedCar = nullptr;
  TemplatesList* registry = world_lookup::findTemplatesList();
  const engine::TemplatePtr recipe = registry ? registry->getPlayerCar(_selectedCarType) : nullptr;
  if (!recipe) {
    Log("No car template for car " + std::to_string(static_cast<int>(_selectedCarType)), logType::error);
    showCarInfo();
    return;
  }
  // The car starts 2 units up, slightly tilted, and is pushed downwards below, so it drops onto
  // the turntable. Car and turntable share the heading of 220 degrees; the tilt lasts until turn()
  // next copies the turntable's angles to the car.
  engine::GameObject& car = world.instantiate(*recipe, {0, 2, 0}, engine::quatFromEuler({5, 220, 5}));
  if (_base) _base->transform().setEulerAngles({0, 220, 0});
  if (auto* body = car.getComponent<engine::Rigidbody>()) body->setVelocity({0, -10, 0});
  _selectedCar = &car;
  // The showroom has no road for the head lamps: their cones would fall as a bright
  // wedge on the bare floor beside the turntable.
  if (auto* controller = car.getComponent<CarController>()) {
    for (const auto& lamp : controller->frontLights) {
      if (lamp) lamp->setEnabled(false);
    }
  }
  write(LabelCarName, _carNames[static_cast<std::size_t>(Index)]);
  showCarInfo();
}

// The turntable's angles lead and the car takes them over whole, so the two cannot drift apart.
// Without a turntable nothing turns, the car included.
void GuiCarSelection::turn(float degrees) {
  if (!_base) return;
  const engine::vec3 angles = _base->transform().eulerAngles();
  const engine::vec3 turned{angles.x, angles.y + degrees, angles.z};
  _base->transform().setEulerAngles(turned);
  if (_selectedCar) _selectedCar->transform().setEulerAngles(turned);
}

CarController* GuiCarSelection::shownCar() const {
  return _selectedCar ? _selectedCar->getComponent<CarController>() : nullptr;
}

void GuiCarSelection::refreshMoney() { write(LabelMoney, NumberFormat::n0(coinsHeld())); }

void GuiCarSelection::showCarInfo() {
  if (CarController* car = shownCar()) {
    // Comes before the bars and showPerformance(), which read the levels it loads. After a
    // purchase this is also what brings the new level onto the car already on show.
    car->loadUpgrades();
    if (_levelSpeed)
      _levelSpeed->setLevel(car->engine.getLevel(), car->engine.getMaxLevel(), car->engine.getNextLevel());
    if (_levelBrake) {
      _levelBrake->setLevel(car->breakSystem.getLevel(), car->breakSystem.getMaxLevel(),
                            car->breakSystem.getNextLevel());
    }
    if (_levelHandling) {
      _levelHandling->setLevel(car->handling.getLevel(), car->handling.getMaxLevel(), car->handling.getNextLevel());
    }
  }
  showPerformance();
  showPaint();
  Market::Store* store = Market::Store::Instance();
  Market::TicketCar* carTicket = store ? store->FindCarTicket(_selectedCarType) : nullptr;
  if (!carTicket) {
    // Nothing to buy or play: hide the rows rather than guess.
    Log("No ticket for car " + std::to_string(static_cast<int>(_selectedCarType)), logType::error);
    for (const auto* object : {&btn_play, &Ob_buy, &btn_engine, &btn_handling, &btn_brake}) show(*object, false);
    for (const auto* label : {&LabelCarPrice, &LabelLocked, &LabelCoinsMissing}) write(*label, "");
    return;
  }
  // An owned car shows play and the upgrade buttons, any other the purchase group; the loop over
  // the upgrades below can then only hide buttons, never show them.
  const bool owned = carTicket->Quantity() > 0;
  for (const auto* object : {&btn_play, &btn_engine, &btn_handling, &btn_brake}) show(*object, owned);
  show(Ob_buy, !owned);
  write(LabelCarPrice, owned ? "" : NumberFormat::n0(carTicket->getPrice()));
  const float coins = coinsHeld();
  const float price = static_cast<float>(carTicket->getPrice());
  show(btn_buy, coins >= price);
  write(LabelLocked, owned ? "" : "not yours yet");
  // Rounded up, so that a fraction still missing counts as a whole coin: a price of 1000 with
  // 900.5 coins held leaves 99.5, shown as 100.
  write(LabelCoinsMissing, owned || coins >= price ? "" : NumberFormat::n0(std::ceil(price - coins)) + " coins short");

  // Ties each upgrade type to its own label and button, so one loop serves all three. The members
  // are references to this screen's fields, not copies.
  const struct {
    eUpgradeType type;
    const engine::Ref<engine::TextMesh>& label;
    const engine::Ref<engine::GameObject>& button;
  } rows[] = {{eUpgradeType::Engine, LabelUpgradeEnginePrice, btn_engine},
              {eUpgradeType::Brake, LabelUpgradeBrakePrice, btn_brake},
              {eUpgradeType::Handling, LabelUpgradeHandlingPrice, btn_handling}};
  for (const auto& row : rows) {
    Market::TicketCarUpgrade* upgrade = store->FindUpgradeTicket(_selectedCarType, row.type);
    // One missing ticket blanks its own row only; the loop goes on with the others.
    if (!upgrade) {
      Log("No upgrade ticket for car " + std::to_string(static_cast<int>(_selectedCarType)), logType::error);
      write(row.label, "");
      show(row.button, false);
      continue;
    }
    write(row.label, upgrade->upgradeLevel() < 3 ? NumberFormat::n0(upgrade->actualPrice()) : "");
    // With 500 coins and an upgrade at 800, the price stays readable but the button is hidden. At
    // level 3 both disappear.
    if (upgrade->upgradeLevel() > 2 || coins < static_cast<float>(upgrade->actualPrice())) show(row.button, false);
  }
}
