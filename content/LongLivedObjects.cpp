/*
 * Looks for each long-lived object in the world and creates it only when the search finds none,
 * marking each new one so that it outlives the scene that made it.
 */
#include "content/LongLivedObjects.h"

#include "content/launch/MusicSourceTemplate.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/Runtime.h"
#include "game/launch/GameServicesManager.h"

namespace content {

void buildLongLivedWhenMissing() {
  engine::World& world = engine::world();
  // The registry is looked up by tag, the other two objects by name.
  if (!world.findWithTag("TemplatesList")) {
    world.markSurvivesSceneLoad(world.instantiate(*templatesListTemplate()));
  }
  if (!world.find("LeaderBoard")) {
    engine::GameObject& leaderboard = world.createObject("LeaderBoard");
    leaderboard.addComponent<GameServicesManager>();
    world.markSurvivesSceneLoad(leaderboard);
  }
  if (!world.find("MusicSource")) {
    world.markSurvivesSceneLoad(world.instantiate(*musicSourceTemplate()));
  }
}

}  // namespace content
