/*
 * Assembles the checkpoint gate from simple shapes under one object, which carries the trigger and
 * the Checkpoint component. The sign and the chequered line get objects of their own, because the
 * component keeps pointers to them.
 */
#include "content/world/CheckpointGate.h"

#include "content/world/WorldLooks.h"
#include "engine/render/Renderers.h"
#include "game/world/Checkpoint.h"

namespace content {

namespace {
constexpr float kGateHeight = 7;
constexpr float kSquare = 1;  // side of one square of the chequered line
}  // namespace

Checkpoint& buildCheckpointGate(engine::World& world, float roadWidth) {
  engine::GameObject& gate = world.createObject("Checkpoint");
  // Lets rays that skip this layer pass through the tall trigger box.
  gate.setLayer(engine::kLayerIgnoreRaycast);
  addBox(gate, {0, kGateHeight / 2, 0}, {roadWidth, kGateHeight, 1}, /*trigger=*/true);
  Checkpoint& checkpoint = gate.addComponent<Checkpoint>();

  const engine::vec4 post{0.85f, 0.1f, 0.1f, 1};
  const float half = roadWidth / 2;
  // The posts stand 1.5 outside the road. The banner's extra 3.6 is twice that plus one post's
  // width, so it ends flush with their outer faces.
  for (float x : {-half - 1.5f, half + 1.5f})
    addShape(gate, "Post", Shape::Box, {x, kGateHeight / 2, 0}, {0.6f, kGateHeight, 0.6f}, post);
  addShape(gate, "Banner", Shape::Box, {0, kGateHeight, 0}, {roadWidth + 3.6f, 1.6f, 0.3f}, {0.1f, 0.1f, 0.12f, 1});

  engine::GameObject& sign = world.createObject("Sign", &gate.transform());
  // The banner's face is at -0.15, so the text floats 0.05 in front of it.
  sign.transform().setLocalPosition({0, kGateHeight, -0.2f});
  auto& text = sign.addComponent<engine::TextMesh>();
  text.text = "CHECKPOINT";
  text.characterSize = 1.1f;
  text.bold = true;
  text.color = {1, 0.85f, 0.2f, 1};
  checkpoint._texto = &text;

  engine::GameObject& cuadros = world.createObject("Cuadros", &gate.transform());
  // Rounded down to whole squares: a road 10 wide gets ten, centred from -4.5 to 4.5.
  const int squares = static_cast<int>(roadWidth / kSquare);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < squares; ++i) {
      // Adding the row shifts the second row by one square, which makes the chequer.
      const bool dark = (i + row) % 2 == 0;
      addShape(cuadros, "Square", Shape::Plane,
               {-half + kSquare * (static_cast<float>(i) + 0.5f), 0.03f, kSquare * (static_cast<float>(row) - 0.5f)},
               {kSquare, 1, kSquare},
               dark ? engine::vec4{0.05f, 0.05f, 0.05f, 1} : engine::vec4{0.97f, 0.97f, 0.97f, 1});
    }
  }
  checkpoint._cuadros = &cuadros;
  return checkpoint;
}

}  // namespace content
