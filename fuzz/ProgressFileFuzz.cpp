// Feeds arbitrary progress files to the store's reader: a file is either applied or
// kept aside, never a crash; and the file the store then saves is read back at the
// next start without being refused. Each input gets fresh stores, as each start of
// the game does: reading adds the stored counts to the counts a store starts with.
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
engine::TemplatePtr storeRecipe;
std::string progressPath;

// The shipped store, built as the first scene builds it; its creation reads the file.
Market::Store& startStore() {
  engine::GameObject& holder = runtime->world().instantiate(*storeRecipe);
  return *holder.getComponent<Market::Store>();
}

void endStore(Market::Store& store) {
  runtime->world().destroy(store.gameObject());
  runtime->world().endFrame();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  runtime = new testing_support::TestRuntime();
  storeRecipe = engine::makeTemplate("Store", [](engine::GameObject& root) { content::addStore(root); });
  Market::Store& store = startStore();
  progressPath = store.savePath();
  endStore(store);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::empty(runtime->dataDir());
  fuzz_support::writeFile(progressPath, fuzz_support::textOf(data, size));
  Market::Store& first = startStore();
  if (!first.Save()) __builtin_trap();
  const float coins = first.Coins();
  endStore(first);

  const std::size_t before = fuzz_support::entries(runtime->dataDir());
  Market::Store& next = startStore();
  if (fuzz_support::entries(runtime->dataDir()) != before) __builtin_trap();  // its own file set aside
  if (next.Coins() != coins) __builtin_trap();
  endStore(next);
  return 0;
}
