#include "app/Program.h"

#include <cmath>
#include <iostream>

#include "app/DesktopHost.h"
#include "content/DataFile.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

std::int64_t headlessFrameLimit(const LaunchOptions& options) {
  if (options.frames) return *options.frames;
  if (options.seconds) return static_cast<std::int64_t>(std::llround(*options.seconds / kHeadlessFrame));
  return -1;  // until the game quits
}

}  // namespace

int runProgram(const LaunchOptions& options) {
  if (!options.logFile.empty() && !engine::log::openFile(options.logFile)) {
    std::cerr << "skarvel: cannot open the log file " << options.logFile << "\n";
    return 2;
  }
  engine::Runtime::Options runtimeOptions;
  runtimeOptions.seed = options.seed;
  runtimeOptions.dataDir = options.dataDir;
  runtimeOptions.offline = options.offline;
  runtimeOptions.headless = options.headless;
  engine::Runtime runtime(runtimeOptions);

  try {
    content::registerScenes();
    runtime.world().loadScene(content::firstSceneName());
    runtime.world().endFrame();  // the first scene is there before the first frame

    if (!options.headless) {
      const int code = runDesktop(runtime, options);
      engine::log::closeFile();
      return code;
    }
    const std::int64_t limit = headlessFrameLimit(options);
    for (std::int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
      runtime.frame(kHeadlessFrame);
      if (runtime.application().quitRequested()) break;
    }
  } catch (const content::DataFileError& error) {
    // A broken data file is a broken installation: say which file and key, then stop.
    std::cerr << "skarvel: " << error.what() << "\n";
    engine::log::closeFile();
    return 1;
  }
  engine::log::closeFile();
  return 0;
}
