#pragma once

// One chase-camera preset, set by the scene.
struct Camara {
  float Altura = 0;           // camera height
  float Inclinacion = 0;      // downward pitch, degrees
  float DesplazamientoZ = 0;  // distance behind the car
  bool PlayerPos = false;     // follow the car's x; else stay over the road's middle
};
