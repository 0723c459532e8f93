/*
 * Creates pools through a replaceable factory; the fallback pool takes no size.
 */
#include "game/run/ITrafficPool.h"

#include "game/run/EmptyTrafficPool.h"

namespace {
// Built on first use, so registering a factory during another file's static initialisation still
// finds a constructed function.
ITrafficPool::Factory& factory() {
  static ITrafficPool::Factory registered;
  return registered;
}
}  // namespace

std::unique_ptr<ITrafficPool> ITrafficPool::Create(int size) {
  if (factory()) return factory()(size);
  return std::make_unique<EmptyTrafficPool>();
}

void ITrafficPool::SetFactory(Factory newFactory) { factory() = std::move(newFactory); }
