#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/logType.h"

// The one logger of the game, placed in the first scene. Every game class writes
// through it: "SKVL: <class> - <message>" at the level of the type.
class Logger : public engine::Component {
 public:
  const std::string TAG = "SKVL";
  bool debug = true;

  // The cached logger, or the first active one in the loaded scenes; none when the
  // scene has no logger (logging is then silent). Never creates one.
  static Logger* Instance();

  void LogMessage(const std::string& className, const std::string& message, logType type);

  // Instance()->LogMessage(...) when a logger exists; the usual way to log.
  static void Log(const std::string& className, const std::string& message, logType type = logType::debug);

  void awake() override;

 private:
  static engine::Ref<Logger> _instance;
};
