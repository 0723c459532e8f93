/*
 * Looks for each long-lived object in the world, the template list by tag and the other two by
 * name, and makes one only where the lookup finds nothing, marking it to survive scene loads.
 */
#include "content/LongLivedObjects.h"

#include "content/launch/MusicSourceTemplate.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/Runtime.h"
#include "game/common/ObjectNames.h"
#include "game/launch/GameServicesManager.h"

namespace content {

void buildLongLivedWhenMissing() {
  engine::World& world = engine::world();
  if (!world.findWithTag(ObjectTags::TemplatesList)) {
    world.markSurvivesSceneLoad(world.instantiate(*templatesListTemplate()));
  }
  if (!world.find(ObjectNames::LeaderBoard)) {
    engine::GameObject& leaderboard = world.createObject(ObjectNames::LeaderBoard);
    leaderboard.addComponent<GameServicesManager>();
    world.markSurvivesSceneLoad(leaderboard);
  }
  if (!world.find(ObjectNames::MusicSource)) {
    world.markSurvivesSceneLoad(world.instantiate(*musicSourceTemplate()));
  }
}

}  // namespace content
