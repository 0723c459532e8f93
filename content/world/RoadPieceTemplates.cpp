/*
 * Assembles road pieces in piece-local space: x runs from 0 at the road's left side to its width,
 * z from 0 at the near end to the piece length, and y 0 is the driving surface. Each template
 * holds a callback that adds the colliders, the spawner volume and the end marker, then hands the
 * root to the scenery builder for what is seen. Filling the registry makes one template per type
 * and variant.
 */
#include "content/world/RoadPieceTemplates.h"

#include <string>

#include "content/world/RoadScenery.h"
#include "content/world/WorldParts.h"
#include "game/common/ObjectNames.h"
#include "game/world/RoadDestroyer.h"
#include "game/world/RoadSpawner.h"

namespace content {

namespace {

constexpr float kGroundDepth = 1;
constexpr float kShoulder = 2;  // ground beyond the edges, so nothing drops at the kerb
constexpr float kEdgeWidth = 1;
constexpr float kEdgeGap = 0.2f;  // between the road's side and its edge
constexpr float kTriggerHeight = 4;

// Variant 0 keeps the plain type name and later ones count from 2, so variant 1 of "RoadField"
// becomes "RoadField 2".
std::string pieceName(eRoadType type, int variant) {
  std::string name = roadTypeNames()[static_cast<std::size_t>(type)].second;
  return variant == 0 ? name : name + " " + std::to_string(variant + 1);
}

void buildPiece(engine::GameObject& root, eRoadType type, int variant, const RoadData& road) {
  engine::World& world = root.world();
  const float w = road.roadWidth;
  const float l = road.pieceLength;
  root.setTag(ObjectTags::Road);

  engine::GameObject& ground = world.createObject("Ground", &root.transform());
  // Centred half its depth down, so that its top lies at y 0. For a road 20 wide the box is 26.4
  // wide, from x -3.2 to 23.2.
  addBox(ground, {w / 2, -kGroundDepth / 2, l / 2}, {w + 2 * (kEdgeGap + kEdgeWidth + kShoulder), kGroundDepth, l});

  const float edgeOffset = kEdgeGap + kEdgeWidth / 2;
  for (const auto& [name, x] : {std::pair{"RoadEdgeLeft", -edgeOffset}, std::pair{"RoadEdgeRight", w + edgeOffset}}) {
    engine::GameObject& edge = world.createObject(name, &root.transform());
    edge.setTag(ObjectTags::Road);
    addBox(edge, {x, road.edgeHeight / 2, l / 2}, {kEdgeWidth, road.edgeHeight, l});
  }

  // The volume ignores ray casts so that wheels and sensors see through it.
  engine::GameObject& spawner = world.createObject("RoadSpawner", &root.transform());
  spawner.setLayer(engine::kLayerIgnoreRaycast);
  spawner.addComponent<RoadSpawner>();
  addBox(spawner, {w / 2, kTriggerHeight / 2, l / 2}, {w, kTriggerHeight, l}, /*trigger=*/true);
  // The spawner sits at the piece's origin, so this local offset is also the far end in piece
  // space.
  world.createObject(ObjectNames::FrontLimit, &spawner.transform()).transform().setLocalPosition({0, 0, l});

  engine::GameObject& limit = world.createObject("Limit", &root.transform());
  limit.transform().setLocalPosition({w / 2, 0, l});
  root.addComponent<RoadDestroyer>()._limit = &limit;

  buildRoadScenery(root, type, variant, road);
}

}  // namespace

engine::TemplatePtr roadPieceTemplate(eRoadType type, int variant, const RoadData& road) {
  // The road data is captured by value, so the template does not depend on the caller's copy
  // staying alive.
  return engine::makeTemplate(pieceName(type, variant), [type, variant, road](engine::GameObject& root) {
    buildPiece(root, type, variant, road);
  });
}

void fillRoadPieces(TemplatesList& registry, const RoadData& road) {
  for (const auto& [type, name] : roadTypeNames()) {
    std::vector<engine::TemplatePtr>& roads = *registry.roadArray(type);
    roads.clear();
    for (int variant = 0; variant < kRoadPieceVariants; ++variant)
      roads.push_back(roadPieceTemplate(type, variant, road));
  }
}

}  // namespace content
