/*
 * Runs the game in an SDL window: it opens the window, renderer and sound, installs a presenter
 * that draws the world and its overlays, then loops until a quit, a run limit or a screenshot.
 * Each turn polls events, passes them through the overlays to the input, updates the screen size
 * and controls, advances the runtime by one frame and swaps the window. Presenter and loop share
 * the locals of runDesktop, such as captured, which the presenter sets and the loop tests. A
 * screenshot run uses fixed frames, without vsync, sound or interpolation.
 */
#include "app/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "app/ControlLocator.h"
#include "app/DesktopAdSource.h"
#include "app/DesktopLeaderboardSource.h"
#include "app/InputRecorder.h"
#include "app/RunLimit.h"
#include "app/SaveProblemNotice.h"
#include "app/WindowCloseRequest.h"
#include "desktop/AudioDevice.h"
#include "desktop/BindingsFile.h"
#include "desktop/ControlBindings.h"
#include "desktop/FocusHighlight.h"
#include "desktop/FocusNavigator.h"
#include "desktop/FullScreenAdOverlay.h"
#include "desktop/LeaderboardOverlay.h"
#include "desktop/NoticeBanner.h"
#include "desktop/PoseInterpolator.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlInput.h"
#include "desktop/Window.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kShortestFrame = 1.0 / 144.0;  // the cap when the display does not wait for vsync

std::vector<desktop::FocusTarget> focusTargets() {
  std::vector<desktop::FocusTarget> targets;
  for (ScreenControl& button : focusableButtons())
    targets.push_back({std::move(button.name), button.centre, button.min, button.max});
  return targets;
}

// SDL gives mouse positions in window units, while the drawable is measured in pixels; on a
// high-DPI display the two differ, so input needs both.
desktop::SdlInput::Geometry geometryOf(const desktop::Window& window) {
  desktop::SdlInput::Geometry g;
  SDL_GetWindowSize(window.handle(), &g.windowWidth, &g.windowHeight);
  g.drawableWidth = window.drawableWidth();
  g.drawableHeight = window.drawableHeight();
  return g;
}

// SDL keeps the screen saver off unless told otherwise; the game's own flag decides.
void followKeepScreenAwake(bool keepAwake) {
  const bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
  if (keepAwake && saverOn) SDL_DisableScreenSaver();
  if (!keepAwake && !saverOn) SDL_EnableScreenSaver();
}

}  // namespace

int runDesktop(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads,
               InputRecorder* recorder, services::LocalLeaderboardService* leaderboards) {
  const bool capture = !options.screenshot.empty();
  desktop::Window::Settings settings;
  if (options.size) {
    settings.width = options.size->first;
    settings.height = options.size->second;
  }
  settings.fullscreen = options.fullscreen;
  settings.vsync = !capture;
  std::string error;
  std::unique_ptr<desktop::Window> window = desktop::Window::open(settings, &error);
  if (!window) {
    std::cerr << "skarvel: no display to open the game window on (" << error
              << "); run 'skarvel --headless' to play without one\n";
    return 2;
  }
  // OpenGL needs a current context, so the renderer is created after the window. Locals are
  // destroyed in reverse order, so it also goes before the window does.
  std::unique_ptr<desktop::Renderer> renderer = desktop::Renderer::create(&error);
  if (!renderer) {
    std::cerr << "skarvel: the renderer cannot start: " << error << "\n";
    return 1;
  }
  std::unique_ptr<desktop::AudioDevice> audio = capture ? nullptr : desktop::AudioDevice::open();

  // The player's own keys and buttons, over the defaults.
  desktop::ControlBindings::use(
      desktop::bindingsFromFile(engine::files::join(runtime.application().persistentDataPath(), "bindings.txt"),
                                desktop::ControlBindings::defaults()));
  desktop::VirtualControls controls;
  controls.setLocator([](std::string_view control) { return locateControl(std::string(control)); });
  desktop::FocusNavigator focus;
  desktop::SdlInput sdlInput(controls, focus);
  std::optional<DesktopAdSource> adSource;
  std::optional<desktop::FullScreenAdOverlay> adOverlay;
  // An overlay exists only when its service was passed in, so later code tests the optional before
  // using it. Each source is declared before its overlay and is therefore destroyed after it.
  if (ads) adOverlay.emplace(adSource.emplace(*ads));
  std::optional<DesktopLeaderboardSource> boardsSource;
  std::optional<desktop::LeaderboardOverlay> boardsOverlay;
  if (leaderboards) boardsOverlay.emplace(boardsSource.emplace(*leaderboards));

  // At exactly the physics rate every frame shows one new step; at any other pace
  // bodies are drawn between steps. Screenshots show the steps themselves.
  const bool smooth = !capture && !(window->refreshRate() == 60 && window->vsync());
  desktop::PoseInterpolator poses;

  bool captured = false;
  bool captureFailed = false;
  runtime.setPresenter([&] {
    const int width = window->drawableWidth(), height = window->drawableHeight();
    if (smooth) poses.capture(runtime.world(), runtime.time().fixedTime(), runtime.time().fixedStepFraction());
    renderer->render(runtime.world(), runtime.environment(), width, height, runtime.time().deltaTime(),
                     smooth ? &poses : nullptr);
    // Later overlays cover earlier ones: the focus highlight lies lowest, then the boards, the ad
    // and the save notice. Events are offered in the matching order, ad before boards.
    renderer->drawOverlay(desktop::focusHighlight(focus, height), width, height);
    if (boardsOverlay) renderer->drawOverlay(boardsOverlay->build(renderer->font(), width, height), width, height);
    if (adOverlay) renderer->drawOverlay(adOverlay->build(renderer->font(), width, height), width, height);
    if (const std::string notice = saveProblemNotice(runtime); !notice.empty()) {
      renderer->drawOverlay(desktop::noticeBanner(renderer->font(), notice, width, height), width, height);
    }
    if (audio) audio->mixer().update(runtime.world(), runtime.masterVolume());
    // Frame times are sums of 1/60, which can land a hair under the requested second; the 1e-9
    // keeps the shot from slipping a frame. The pixels are read after the overlays are drawn, so
    // the picture includes them.
    if (capture && !captured && runtime.time().unscaledTime() + 1e-9 >= options.screenshotAt) {
      // Set before the write, so a failed write also ends the loop and shows in the exit code
      // instead of being tried again.
      captured = true;
      std::string why;
      if (!desktop::writePng(options.screenshot, renderer->readPixels(width, height), &why)) {
        std::cerr << "skarvel: cannot write the screenshot: " << why << "\n";
        captureFailed = true;
      } else {
        engine::log::info("Screenshot written to " + options.screenshot);
      }
    }
  });

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  WindowCloseRequest closeRequest;
  bool running = true;
  bool firstFrameShown = false;
  while (running && !captured && !windowRunOver(options, runtime.time().frameCount(), runtime.time().unscaledTime())) {
    const desktop::SdlInput::Geometry geometry = geometryOf(*window);
    focus.refresh(focusTargets());  // the screens as the last frame left them
    SDL_Event event;
    desktop::SdlInput::Outcome outcome;
    const bool adShown = ads && ads->showing();
    while (SDL_PollEvent(&event)) {
      if (adOverlay && adOverlay->handle(event, geometry)) continue;
      if (boardsOverlay && boardsOverlay->handle(event)) continue;
      sdlInput.handle(event, runtime.input(), geometry, outcome);
    }
    // Only the player's click closes an ad in the window.
    if (recorder && adShown && !ads->showing()) recorder->adClosed();
    // A quit event does not stop the loop directly; that happens once the application reports
    // quitRequested after a frame.
    if (outcome.quit) closeRequest.request();
    if (outcome.toggleFullscreen) window->toggleFullscreen();
    if (outcome.focusLost) runtime.application().setPaused(true);
    if (outcome.focusGained) runtime.application().setPaused(false);
    followKeepScreenAwake(runtime.application().keepScreenAwake());

    // Size and controls are brought up to date before runtime.frame, so a resize or key press
    // polled in this turn counts in the frame it starts.
    engine::Screen& screen = runtime.screen();
    screen.width = geometry.drawableWidth;
    screen.height = geometry.drawableHeight;
    screen.dpi = window->dpi();
    controls.apply(runtime.input());
    runtime.input().setAcceleration(controls.acceleration());

    const Uint64 now = SDL_GetPerformanceCounter();
    // Measured from the same point of the previous turn, so it covers that whole turn, including
    // the swap and the delay.
    const double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    // A screenshot run ignores the clock: a shot at 2 seconds takes about 120 frames however slow
    // the machine is.
    const double frameSeconds = capture ? kFixedFrame : elapsed;
    runtime.frame(frameSeconds);
    if (recorder) recorder->frameDone(runtime, frameSeconds);
    if (runtime.application().quitRequested()) running = false;
    window->swap();
    if (options.firstFrameClock && !firstFrameShown) {
      firstFrameShown = true;
      std::cerr << "skarvel: first frame shown at "
                << std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1) << " ns\n";
    }
    if (!capture) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      // With 2 ms spent, 6.94 - 2 leaves 4.94, cut to a delay of 4 ms. When vsync has already held
      // the swap for longer than 6.94 ms, there is no delay.
      if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
    }
  }
  // The presenter refers to locals of this function, so it has to be removed before they go out of
  // scope, or the runtime would keep dangling references.
  runtime.setPresenter(nullptr);
  if (renderer->glErrorCount() > 0)
    engine::log::warning("Renderer: " + std::to_string(renderer->glErrorCount()) + " OpenGL errors");
  if (capture && !captured) {
    std::cerr << "skarvel: the program ended before the screenshot at " << options.screenshotAt << " s\n";
    return 1;
  }
  return captureFailed ? 1 : 0;
}
