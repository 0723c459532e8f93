// Feeds arbitrary progress files to the store's reader: a file is either applied or
// kept aside, never a crash; and the file the store then saves is always read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/StoreContent.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/market/Store.h"
#include "tests/support/TestRuntime.h"

namespace {
testing_support::TestRuntime* runtime = nullptr;
Market::Store* store = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  runtime = new testing_support::TestRuntime();
  // The shipped store, built as the first scene builds it.
  engine::GameObject* holder = nullptr;
  const auto recipe = engine::makeTemplate("Store", [&](engine::GameObject& root) {
    holder = &root;
    content::addStore(root);
  });
  runtime->world().instantiate(*recipe);
  store = holder->getComponent<Market::Store>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::empty(runtime->dataDir());
  fuzz_support::writeFile(store->savePath(), fuzz_support::textOf(data, size));
  store->Read();
  store->Save();
  const std::size_t before = fuzz_support::entries(runtime->dataDir());
  const float coins = store->Coins();
  store->Read();
  if (fuzz_support::entries(runtime->dataDir()) != before) __builtin_trap();  // its own file set aside
  if (store->Coins() != coins) __builtin_trap();
  return 0;
}
