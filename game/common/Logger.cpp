#include "game/common/Logger.h"

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

engine::Ref<Logger> Logger::_instance;

namespace {
// A search of the world that found no logger, remembered for the runtime: a scene without
// one would otherwise walk every object at each line logged.
struct LoggerMiss {
  std::uint64_t componentsVersion = ~std::uint64_t{0};
};
}  // namespace

Logger* Logger::Instance() {
  if (Logger* cached = _instance.get()) return cached;
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) return nullptr;
  const engine::World& world = runtime->world();
  LoggerMiss& miss = runtime->slot<LoggerMiss>();
  if (miss.componentsVersion == world.componentsVersion()) return nullptr;
  _instance = world.findObjectOfType<Logger>();
  if (!_instance.get()) miss.componentsVersion = world.componentsVersion();
  return _instance.get();
}

void Logger::LogMessage(const std::string& className, const std::string& message, logType type) {
  if (!debug) return;
  const std::string line = TAG + ": " + className + " - " + message;
  switch (type) {
    case logType::debug: engine::log::info(line); break;
    case logType::warning: engine::log::warning(line); break;
    case logType::error: engine::log::error(line); break;
    default: break;  // any other value writes nothing
  }
}

void Logger::Log(const std::string& className, const std::string& message, logType type) {
  if (Logger* logger = Instance()) logger->LogMessage(className, message, type);
}

void Logger::awake() {
  LogMessage("Logger", "Logger created", logType::debug);
  gameObject().world().markSurvivesSceneLoad(gameObject());
}
