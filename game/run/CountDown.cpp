/*
 * Switches all four signs at each call, so at most one is visible; start() passes -1 to hide them
 * all.
 */
#include "game/run/CountDown.h"

#include "engine/core/GameObject.h"

namespace {
void showSign(const engine::Ref<engine::GameObject>& sign, bool shown) {
  if (sign) sign->setActive(shown);
}
}  // namespace

void CountDown::start() { setCount(-1); }

void CountDown::setCount(int pCount) {
  showSign(_count_3, pCount == 0);
  showSign(_count_2, pCount == 1);
  showSign(_count_1, pCount == 2);
  showSign(_count_go, pCount == 3);
}
