#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/GroundCandidates.h"
#include "engine/render/Renderers.h"
#include "game/common/GameEnums.h"

namespace engine {
class GameObject;
class Rigidbody;
class WheelCollider;
class Collision;
struct RaycastHit;
}  // namespace engine

class Game;
class CameraController;

// Every drivable car: the player's (tag "PlayerCar"), the race opponent (tag
// "IACarRace") and the car shown on the selection screen. Turns the input box into
// torque on the rear wheels, a directly set sideways velocity and braking, and reacts
// to crashes. All of it once per frame; the forward push comes from the wheels.
class CarController : public engine::Component {
 public:
  // Base values come with the car's template; effective values apply the upgrade.
  class Engine {
   public:
    std::vector<float> gearRatios;  // per gear, falling from gear 0 upwards
    std::int32_t currentGear = 0;
    float _force = 0;               // base drive force; nitro adds 200 while it burns
    float minRPM = 0;               // shift down at or below this
    std::int32_t upgradeLevel = 0;  // 0..3
    float _maxRPM = 0;              // base maximum; nitro adds 1000 while it burns
    float RPM = 1000;               // recomputed every frame, never below 1000

    float maxRPM() const;
    float force() const;
    // Assigning the force adds to the base: nitro gives +200 and takes it back.
    void force(float v);
    void setmaxRPM(float v);  // adds v to the base maximum
    void upgrade(int level);
    float getLevel() const;
    float getMaxLevel() const;
    float getNextLevel() const;
  };

  class BreakSystem {
   public:
    std::int32_t upgradeLevel = 0;
    float _breakForce = 0;  // base braking deceleration

    float breakForce() const;
    void upgrade(int level);
    float getLevel() const;
    float getMaxLevel() const;
    float getNextLevel() const;
  };

  class Handling {
   public:
    std::int32_t upgradeLevel = 0;
    float _handlingForce = 0;  // base lateral response

    float handlingForce() const;
    void upgrade(int level);
    float getLevel() const;
    float getMaxLevel() const;
    float getNextLevel() const;
  };

  // The level itself is the run's (Game::getNitro / setNitro); this holds the burn.
  class Nitro {
   public:
    engine::Ref<Game> _game;
    float MaxNitro = 100;       // time refill stops at or above this
    float ConsumoNitro = 0.1f;  // burnt per frame while on
    float NivelNitro = 0;       // the last change applied
    bool NitroOn = false;

    void init(Game& game);
    void SetNitro(float val);
    void ExecNitro(Engine& engine);
    void BackNitro(Engine& engine);
    bool getNitroOn() const { return NitroOn; }
    float getNivelNitro() const;
  };

  class Speedometer {
   public:
    engine::vec3 lastPos{0};
    float KPH = 0;  // forward velocity x 2, signed
    float MPH = 0;
    float Distance = 0;  // movement along the road since the last frame

    void CalcSpeed(const engine::vec3& currentPosition, float pVelocity);
  };

  // The one channel from the driving input (or the opponent's driver) to the car.
  class Inputer {
   public:
    float vertical = 0;    // > 0 accelerates, < 0 brakes
    float horizontal = 0;  // > 0 steers towards larger x
    bool horn = false;     // a press waiting to be served
    bool nitro = false;    // the nitro control is held

    void SetAxis(float pVertical, float pHorizontal);
    void SetHorn(bool b) { horn = b; }
    void SetNitro(bool b) { nitro = b; }
  };

  class Wheel {
   public:
    engine::Ref<engine::GameObject> transform;  // the visible wheel, moved and spun to follow the collider
    engine::Ref<engine::WheelCollider> collider;
    float rotationValue = 0;  // accumulated spin, degrees
    float skidmarkTime = 0;   // seconds of the current skid
    bool isFront = false;     // steered visually, never driven
    bool isLeft = false;
    engine::Ref<engine::GameObject> _skidmark;  // only the player car's rear wheels
    engine::GroundCandidates ground;            // what the visible wheel's ray may meet

    void setSkidmark();
    engine::GameObject* getSkidmark() const { return _skidmark.get(); }
  };

  static constexpr float cAnguloMaximo = 5;
  static constexpr float cAnguloMaximoRotacion = 10;
  static constexpr float cAnguloMaximoInclinacion = 5;

  CarController();
  ~CarController() override;

  // --- set by the template (audio and rigidbody are taken from the car at start) ---
  engine::Ref<engine::AudioSource> audio;  // engine sound; pitch follows the RPM
  engine::Ref<engine::Rigidbody> rigidbody;
  ePlayerCarType _carType = ePlayerCarType::CarPontiac;  // which of the fourteen cars
  std::vector<engine::MaterialPtr> _pinturas;            // the paints, by colour index
  engine::MaterialPtr _pinturaIACarRace;                 // the race opponent's paint
  engine::Ref<engine::MeshRenderer> _body;               // the painted body
  Wheel wheelFL;
  Wheel wheelFR;
  Wheel wheelRL;
  Wheel wheelRR;
  Engine engine;
  BreakSystem breakSystem;
  Handling handling;
  Nitro nitro;
  std::vector<engine::Ref<engine::Light>> rearLights;   // brake lights
  std::vector<engine::Ref<engine::Light>> frontLights;  // head lights; the first one flickers once damaged
  bool LightCrash = false;                              // head lights damaged (set by CarDamage)
  Speedometer speedometer;
  Inputer inputer;
  engine::Ref<engine::GameObject> _playerCarBody;  // the visible body, pitched and rolled on its own

  // --- hooks -----------------------------------------------------------------------
  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;

  void loadUpgrades();
  bool setPlayerColor(int pId);
  void setIACarRaceColor();
  Inputer& getInputer() { return inputer; }
  ePlayerCarType getCarType() const { return _carType; }

  // The race opponent's driver: full throttle and a steering choice from the sensors.
  void updateInputIACarRace();
  // 1: blocked on the right, steer left; -1: blocked on the left, steer right; 0: clear.
  int getIACarSensor();

 private:
  void tocarBocina();
  void limitMovements();
  void WheelActions(Wheel& wheel);
  void stopRamp();
  void nitroStep(float dt);
  void headLightFlicker();
  void steerAndBrake(float dt);
  void moveTo(const engine::vec3& position, const engine::quat& rotation);
  void catchUp();
  void skidSound(float dt);
  void crashEffects(const engine::Collision& collision);
  void applyPaint(const engine::MaterialPtr& paint);

  bool _inGame = false;
  engine::Ref<Game> _game;
  engine::Ref<CameraController> _camara;
  bool _playSkidSound = false;
  float _skidSoundTime = 0;
  engine::TemplatePtr _sparkTemplate;
  float timerNitro = 0;
  float stopVelocity = 0;
  std::vector<engine::RaycastHit> SensorLeft;
  std::vector<engine::RaycastHit> SensorMedium;
  std::vector<engine::RaycastHit> SensorRight;
  std::vector<engine::RaycastHit> SensorDiagIzq;
  std::vector<engine::RaycastHit> SensorDiagDer;
};
