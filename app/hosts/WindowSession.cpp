/*
 * Runs the game in a window. open() makes the window and then the renderer; the constructor
 * connects input, overlays and sound and registers present() with the runtime. Each frame() takes
 * the events, hands input and screen size to the runtime and runs it. During that run present()
 * draws, plays the sounds and takes the screenshot, and frame() then swaps the buffers unless the
 * picture was skipped as idle. The two share inFrame_, which says that present() runs inside a
 * frame, and frameShown_, which reports back whether to swap.
 */
#include "app/hosts/WindowSession.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ControlLocator.h"
#include "app/TouchTargets.h"
#include "app/cli/RunLimit.h"
#include "app/hosts/DrivingDevice.h"
#include "app/hosts/SaveProblemNotice.h"
#include "app/replay/InputRecorder.h"
#include "desktop/audio/AudioMixer.h"
#include "desktop/input/BindingsFile.h"
#include "desktop/input/ControlBindings.h"
#include "desktop/overlays/FocusHighlight.h"
#include "desktop/overlays/NoticeBanner.h"
#include "desktop/overlays/ReplayCaption.h"
#include "desktop/render/Screenshot.h"
#include "desktop/render/SkidMarkTrail.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/common/ButtonNames.h"
#include "game/common/ObjectNames.h"
#include "game/screens/ScreenFocus.h"
#include "services/PlayerName.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// The front end finds these objects of the game by their names.
static_assert(std::string_view(desktop::AudioMixer::kListenerName) == ObjectNames::MainCamera);
static_assert(std::string_view(desktop::SkidMarkTrail::kObjectName) == ObjectNames::SkidMark);
static_assert(std::string_view(desktop::SkidMarkTrail::kMarkName) == ObjectNames::Mark);
// The keys press these buttons of the game by their names.
static_assert(FocusChain::kResumeButton == ButtonNames::Pause::btn_resume);
static_assert(FocusChain::kPageLeftButton == ButtonNames::Garage::btn_left);
static_assert(FocusChain::kPageRightButton == ButtonNames::Garage::btn_right);

// The step of every frame in a screenshot run, so that the picture at a given time does not depend
// on how fast the machine draws.
constexpr double kFixedFrame = 1.0 / 60.0;

// The window's size is in the units of mouse events and the drawable's in pixels; on a dense
// display the two differ, so both are kept.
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

// A finger beside a control smaller than a fingertip presses it (positions from the top
// left, 0 to 1, as SDL gives them).
void reachTarget(SDL_TouchFingerEvent& finger, const std::vector<ScreenControl>& controls, float fingertip,
                 const desktop::SdlInput::Geometry& geometry) {
  const engine::vec2 size{static_cast<float>(geometry.drawableWidth), static_cast<float>(geometry.drawableHeight)};
  // SDL measures y from the top and the controls from the bottom, so y is turned over on the way
  // in and back again. On a drawable 800 high, 0.25 becomes 600 and, if nothing moves it, 0.25
  // again.
  const engine::vec2 pressed = reachTouchTarget({finger.x * size.x, (1.0f - finger.y) * size.y}, controls, fingertip);
  finger.x = pressed.x / size.x;
  finger.y = 1.0f - pressed.y / size.y;
}

}  // namespace

// On failure returns null with the reason in `exitCode`: 2 without a window, 1 without a renderer.
// On success `exitCode` is left as it was. The window comes before the renderer, whose OpenGL
// calls need a context to work in.
std::unique_ptr<WindowSession> WindowSession::open(engine::Runtime& runtime, const LaunchOptions& options,
                                                   services::SimulatedAdNetwork* ads, InputRecorder* recorder,
                                                   services::LocalLeaderboardService* leaderboards, int* exitCode,
                                                   services::IOnlineBoards* onlineBoards) {
  const bool capture = !options.screenshot.empty();
  desktop::Window::Settings settings;
  if (options.size) {
    settings.width = options.size->first;
    settings.height = options.size->second;
  }
  settings.fullscreen = options.fullscreen;
  // Screenshot frames have a fixed length, so waiting for the display would only slow them.
  settings.vsync = !capture;
  std::string error;
  std::unique_ptr<desktop::Window> window = desktop::Window::open(settings, &error);
  if (!window) {
    std::cerr << "skarvel: no display to open the game window on (" << error
              << "); run 'skarvel --headless' to play without one\n";
    *exitCode = 2;
    return nullptr;
  }
  std::unique_ptr<desktop::Renderer> renderer = desktop::Renderer::create(&error);
  if (!renderer) {
    std::cerr << "skarvel: the renderer cannot start: " << error << "\n";
    *exitCode = 1;
    return nullptr;
  }
  return std::unique_ptr<WindowSession>(new WindowSession(runtime, options, ads, recorder, leaderboards, onlineBoards,
                                                          std::move(window), std::move(renderer)));
}

WindowSession::WindowSession(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads,
                             InputRecorder* recorder, services::LocalLeaderboardService* leaderboards,
                             services::IOnlineBoards* onlineBoards, std::unique_ptr<desktop::Window> window,
                             std::unique_ptr<desktop::Renderer> renderer)
    : runtime_(runtime),
      options_(options),
      ads_(ads),
      recorder_(recorder),
      capture_(!options.screenshot.empty()),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      focus_(runtime.slot<ScreenFocus>().chain()),
      sdlInput_(controls_, focus_) {
  // A screenshot run has no audio device; sound() then returns at once.
  if (!capture_) audio_ = desktop::AudioDevice::open();
  // The player's own keys and buttons, over the defaults.
  desktop::ControlBindings::use(
      desktop::bindingsFromFile(engine::files::join(runtime.application().persistentDataPath(), "bindings.txt"),
                                desktop::ControlBindings::defaults()));
  controls_.setLocator([](std::string_view control) { return locateControl(std::string(control)); });
  // The source is a member too, so it lives on beside the overlay made from it.
  if (ads) adOverlay_.emplace(adSource_.emplace(*ads));
  if (leaderboards) boardsOverlay_.emplace(boardsSource_.emplace(*leaderboards, onlineBoards));
  if (onlineBoards) {
    nameOverlay_.emplace(
        *onlineBoards,
        desktop::NameEntryOverlay::Rules{services::PlayerName::problem, services::PlayerName::kMaxLength},
        kMinimumTouchTarget);
  }
  // At exactly the physics rate every frame shows one new step; at any other pace
  // bodies are drawn between steps. Screenshots show the steps themselves.
  smooth_ = !capture_ && !(window_->refreshRate() == 60 && window_->vsync());
  // The runtime now holds a pointer to this session, which the destructor and finish() take away
  // again.
  runtime.setPresenter([this] { present(); });
  last_ = SDL_GetPerformanceCounter();
}

WindowSession::~WindowSession() { runtime_.setPresenter(nullptr); }

// Until this succeeds renderer_ is null and present() draws nothing. The wake makes sure that a
// still game is drawn with the new renderer instead of waiting for the heartbeat.
bool WindowSession::rebuildGraphics(std::string* error) {
  idle_.wake();
  renderer_ = desktop::Renderer::create(error);
  return renderer_ != nullptr;
}

void WindowSession::sound() {
  if (!audio_) return;
  // Muting sets the volume to 0 but keeps the mixer updated, so it goes on following the world.
  const float volume = muted_ ? 0.0f : runtime_.masterVolume();
  audio_->mixer().update(runtime_.world(), volume);
  looks_.playSounds(audio_->mixer(), volume);
}

// An ad, the name entry or the boards count as movement: what they show is not in the digest, so a
// change in them would otherwise go unseen.
bool WindowSession::still() const {
  return runtime_.time().timeScale() == 0 && !capture_ && !(ads_ && ads_->showing()) &&
         !(nameOverlay_ && nameOverlay_->visible()) && !(boardsOverlay_ && boardsOverlay_->visible());
}

// Mixes in what can change on screen while the world stands still. Anything new that shows over a
// paused game belongs here too, or it appears only with the next heartbeat, up to 0.25 s late.
std::uint64_t WindowSession::shownDigest() const {
  std::uint64_t digest = 1469598103934665603ull;
  // Multiplying after each value makes the order count, so two values that change places give
  // another digest.
  const auto mix = [&digest](std::uint64_t value) { digest = (digest ^ value) * 1099511628211ull; };
  const auto mixFloat = [&mix](float value) { mix(std::hash<float>{}(value)); };
  const engine::World& world = runtime_.world();
  mix(world.objectCount());
  mix(world.sceneLoadCount());
  if (const std::optional<desktop::FocusFrame> focused = focus_.focusedFrame()) {
    for (const float edge : {focused->min.x, focused->min.y, focused->max.x, focused->max.y}) mixFloat(edge);
  }
  mix(std::hash<std::string>{}(saveProblemNotice(runtime_)));
  mix(std::hash<std::string>{}(replayCaption_));
  mix(static_cast<std::uint64_t>(window_->drawableWidth()));
  mix(static_cast<std::uint64_t>(window_->drawableHeight()));
  mixFloat(sceneScale_);
  mixFloat(legibleText_);
  return digest;
}

void WindowSession::present() {
  // Nothing drawn while the GL context is lost, while a watched replay runs frames unseen,
  // or while a still game's picture has nothing new to show (what shows is digested for
  // a still game only: a moving one draws every frame).
  const bool drawable = inFrame_ && renderer_ && drawing_;
  // Outside frame(), as from redraw(), this is false and so is `idle`: such a picture is drawn
  // whenever there is a renderer and drawing is on.
  const bool stillNow = drawable && still();
  const bool idle = drawable && !idle_.draw(stillNow, stillNow ? shownDigest() : 0, frameClock_);
  frameShown_ = !idle;
  if (!renderer_ || !drawing_ || idle) {
    // A frame that is not drawn still moves the effects on and plays its sounds; a near miss in a
    // replay's unseen frames would be lost otherwise.
    looks_.update(runtime_);
    sound();
    return;
  }
  desktop::Renderer& renderer = *renderer_;
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  renderer.setSceneScale(sceneScale_);
  renderer.setLegibleText(legibleText_);
  // A paused world is drawn once and shown again; the screens over it stay live.
  renderer.setSceneFrozen(runtime_.time().timeScale() == 0 && !capture_);
  if (smooth_) poses_.capture(runtime_.world(), runtime_.time().fixedTime(), runtime_.time().fixedStepFraction());
  // Before anything is drawn: this decides whether the menu scene shows and sets the view effects
  // read below.
  looks_.update(runtime_);
  looks_.drawBehind(renderer, width, height);
  const desktop::ViewEffects* effects = looks_.viewEffects();
  desktop::ViewEffects moved;
  if (viewEye_ != engine::vec3{0} || viewFieldOfView_ != 0) {
    // The viewpoint is added to a copy, so it does not build up in the effects from frame to
    // frame.
    moved = *effects;
    moved.shake += viewEye_;
    moved.extraFieldOfView += viewFieldOfView_;
    effects = &moved;
  }
  renderer.render(runtime_.world(), runtime_.environment(), width, height, runtime_.time().deltaTime(),
                  smooth_ ? &poses_ : nullptr, effects);
  looks_.drawOver(renderer, width, height);
  const bool overlaid = (boardsOverlay_ && boardsOverlay_->visible()) || (adOverlay_ && adOverlay_->visible()) ||
                        (nameOverlay_ && nameOverlay_->visible());
  // The highlight marks a control of the game's screens, which an overlay covers; the ad overlay
  // draws one of its own.
  if (!overlaid) renderer.drawOverlay(desktop::focusHighlight(focus_.focusedFrame(), height), width, height);
  // Later overlays lie over earlier ones: boards, name entry, ad, replay caption, notice.
  if (boardsOverlay_) renderer.drawOverlay(boardsOverlay_->build(renderer.font(), width, height), width, height);
  if (nameOverlay_) {
    const desktop::SdlInput::Geometry geometry = geometryOf(*window_);
    // Pixels to one unit of the window: 2880 over 1440 gives 2. The 1 keeps a window of no width
    // from dividing by zero.
    const float pixelsPerPoint =
        static_cast<float>(geometry.drawableWidth) / static_cast<float>(std::max(geometry.windowWidth, 1));
    renderer.drawOverlay(nameOverlay_->build(renderer.font(), width, height, pixelsPerPoint), width, height);
  }
  if (adOverlay_) {
    renderer.drawOverlay(adOverlay_->build(renderer.font(), width, height), width, height);
    renderer.drawOverlay(desktop::focusHighlight(adOverlay_->focusedFrame(width, height), height), width, height);
  }
  if (!replayCaption_.empty() || !replayFigures_.empty()) {
    renderer.drawOverlay(desktop::replayCaption(renderer.font(), replayCaption_, replayFigures_, width, height), width,
                         height);
  }
  if (const std::string notice = saveProblemNotice(runtime_); !notice.empty()) {
    renderer.drawOverlay(desktop::noticeBanner(renderer.font(), notice, width, height), width, height);
  }
  sound();
  // Sixty steps of 1/60 s may add up to slightly less than 1; the small margin keeps the
  // screenshot from coming a frame late. It is read here, after the last overlay and before the
  // swap, which may leave the back buffer undefined.
  if (capture_ && !captured_ && runtime_.time().unscaledTime() + 1e-9 >= options_.screenshotAt) {
    captured_ = true;
    std::string why;
    if (!desktop::writePng(options_.screenshot, renderer.readPixels(width, height), &why)) {
      std::cerr << "skarvel: cannot write the screenshot: " << why << "\n";
      captureFailed_ = true;
    } else {
      engine::log::info("Screenshot written to " + options_.screenshot);
    }
  }
}

// A screenshot ends the run even when writing it failed; finish() then tells of the failure.
bool WindowSession::over() const {
  return !running_ || captured_ ||
         windowRunOver(options_, runtime_.time().frameCount(), runtime_.time().unscaledTime());
}

void WindowSession::frame() {
  desktop::SdlInput::Geometry geometry = geometryOf(*window_);
  runtime_.slot<ScreenFocus>().refresh();  // the screens as the last frame left them
  SDL_Event event;
  desktop::SdlInput::Outcome outcome;
  // Taken before the events, so that an ad closed by one of them can be told from one that was not
  // showing.
  const bool adShown = ads_ && ads_->showing();
  const bool nameAsked = nameOverlay_ && nameOverlay_->visible();
  textEntry_.follow(nameAsked);
  const std::vector<ScreenControl> controls = screenControls();
  // The touch target is in window units and the controls in pixels, so it grows with the display's
  // density.
  const float fingertip = kMinimumTouchTarget * static_cast<float>(geometry.drawableWidth) /
                          static_cast<float>(std::max(geometry.windowWidth, 1));
  while (SDL_PollEvent(&event)) {
    idle_.wake();
    // A click after a resize in the same frame's events is where the new size put it.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      geometry = geometry.resized(event.window.data1, event.window.data2);
    // Events that do not tell pointer from keys give no value and leave the setting as it is.
    if (const std::optional<bool> pointer = pressedByPointer(event)) runtime_.input().setPointerDriving(*pointer);
    // An ad over the screens has its own close button, which the screens' controls must not steal.
    if (!adShown && !nameAsked && (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION))
      reachTarget(event.tfinger, controls, fingertip, geometry);
    // Offered in the reverse of the drawing order, so the topmost overlay gets an event first; one
    // that takes it keeps it from the game.
    if (adOverlay_ && adOverlay_->handle(event, geometry)) continue;
    if (nameOverlay_ && nameOverlay_->handle(event, geometry)) continue;
    if (boardsOverlay_ && boardsOverlay_->handle(event)) continue;
    sdlInput_.handle(event, runtime_.input(), geometry, outcome);
  }
  // Only the player's click closes an ad in the window.
  if (recorder_ && adShown && !ads_->showing()) recorder_->adClosed();
  // Only asks: the loop ends once the application reports the quit, which may come frames later,
  // after the exit ad.
  if (outcome.quit) closeRequest_.request();
  if (outcome.toggleFullscreen) window_->toggleFullscreen();
  if (outcome.focusLost) runtime_.application().setPaused(true);
  if (outcome.focusGained) runtime_.application().setPaused(false);
  followKeepScreenAwake(runtime_.application().keepScreenAwake());

  engine::Screen& screen = runtime_.screen();
  // Set before the runtime runs, so the game lays out this frame at the size the events left.
  screen.width = geometry.drawableWidth;
  screen.height = geometry.drawableHeight;
  screen.dpi = window_->dpi();
  controls_.apply(runtime_.input());
  // Keys and the stick tilt the device while they are held; otherwise the device's own tilt, where it has one.
  const engine::vec3 held = controls_.acceleration();
  runtime_.input().setAcceleration(held.x == 0 && deviceTilt_ ? *deviceTilt_ : held);

  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = now;
  // Real time, not the game's: the heartbeat of a paused game must go on while its own clock
  // stands.
  frameClock_ = static_cast<double>(now) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double frameSeconds = capture_ ? kFixedFrame : elapsed;
  // Stays true unless present() finds the frame idle.
  frameShown_ = true;
  inFrame_ = true;
  runtime_.frame(frameSeconds);
  inFrame_ = false;
  // The recorder gets the very length the runtime was given, so a replay can repeat the step.
  if (recorder_) recorder_->frameDone(runtime_, frameSeconds);
  if (runtime_.application().quitRequested()) running_ = false;
  // Nothing was drawn, so the picture already on the screen stays and no swap is made.
  if (!frameShown_) return;
  ++framesShown_;
  window_->swap();
  if (options_.firstFrameClock && !firstFrameShown_) {
    firstFrameShown_ = true;
    std::cerr << "skarvel: first frame shown at "
              << std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1) << " ns\n";
  }
}

// With a null event SDL leaves what arrived in the queue, for the next frame() to poll. Whole
// milliseconds only: 0.0167 s waits 16, and less than 0.001 s does not wait.
void WindowSession::waitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)); }

// Shows the world again without running a game frame, for a replay that is paused or over.
void WindowSession::redraw() {
  present();
  window_->swap();
}

void WindowSession::setReplayCaption(std::string caption, std::vector<std::string> figures) {
  replayCaption_ = std::move(caption);
  replayFigures_ = std::move(figures);
}

// Gives 1 when a screenshot was asked for but the run ended before its time or the file could not
// be written, else 0. OpenGL errors are logged and do not change the code.
int WindowSession::finish() {
  runtime_.setPresenter(nullptr);
  if (renderer_ && renderer_->glErrorCount() > 0)
    engine::log::warning("Renderer: " + std::to_string(renderer_->glErrorCount()) + " OpenGL errors");
  if (capture_ && !captured_) {
    std::cerr << "skarvel: the program ended before the screenshot at " << options_.screenshotAt << " s\n";
    return 1;
  }
  return captureFailed_ ? 1 : 0;
}
