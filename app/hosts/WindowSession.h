#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenFocusNavigator.h"
#include "app/cli/CommandLine.h"
#include "app/hosts/DesktopAdSource.h"
#include "app/hosts/IdleDrawing.h"
#include "app/hosts/OnlineLeaderboardSource.h"
#include "app/hosts/WindowCloseRequest.h"
#include "app/hosts/WindowLooks.h"
#include "desktop/Window.h"
#include "desktop/audio/AudioDevice.h"
#include "desktop/input/SdlInput.h"
#include "desktop/input/TextEntry.h"
#include "desktop/input/VirtualControls.h"
#include "desktop/overlays/FullScreenAdOverlay.h"
#include "desktop/overlays/LeaderboardOverlay.h"
#include "desktop/overlays/NameEntryOverlay.h"
#include "desktop/render/PoseInterpolator.h"
#include "desktop/render/Renderer.h"

namespace engine {
class Runtime;
}
namespace services {
class IOnlineBoards;
class LocalLeaderboardService;
class SimulatedAdNetwork;
}  // namespace services
class InputRecorder;

// The game window on the runtime's world, driven one frame at a time: by the blocking
// loop of runDesktop, or by the browser's animation frames. With a screenshot asked
// for, frames are fixed 1/60 s and the run is over once the frame at that time is
// written. The full-screen ads of `ads`, when given, are shown over the game and closed
// by the player, and so are the boards of `leaderboards` when the game opens them, the
// online ones of `onlineBoards` when given, with the screen that asks for the player's
// name; `recorder`, when given, records every frame.
class WindowSession {
 public:
  // Nothing, with the exit code in `exitCode`, when no window or renderer is to be had.
  static std::unique_ptr<WindowSession> open(engine::Runtime& runtime, const LaunchOptions& options,
                                             services::SimulatedAdNetwork* ads, InputRecorder* recorder,
                                             services::LocalLeaderboardService* leaderboards, int* exitCode,
                                             services::IOnlineBoards* onlineBoards = nullptr);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // One frame: the events, the game's frame for the time since the last one, the picture.
  void frame();
  // The window closed, the game quit, the run limit or the screenshot was reached.
  bool over() const;
  // The exit code of the window's part.
  int finish();
  // Whether the last frame was drawn and shown: a still game is not drawn again while
  // nothing that shows changes. The frames drawn so far, for tests and measurements.
  bool frameShown() const { return frameShown_; }
  std::uint64_t framesShown() const { return framesShown_; }
  // Until input or a window's event arrives, `seconds` at most.
  void waitForEvent(double seconds);

  // The device's own acceleration in g (the engine's axes), for the scheme that steers
  // by tilt; keys and the stick tilt over it while they are held.
  void setDeviceTilt(engine::vec3 acceleration) { deviceTilt_ = acceleration; }
  desktop::Window& window() { return *window_; }

  // The GL context is gone (a browser's GPU reset): every GL object with it. Frames go
  // on without drawing until rebuildGraphics makes them anew on the restored context;
  // false, with the reason in `error`, when they cannot be made.
  void dropGraphics() { renderer_.reset(); }
  bool rebuildGraphics(std::string* error);
  // The share of the window's pixels each way that the 3-D views are drawn at (1: all).
  void setSceneScale(float scale) { sceneScale_ = scale; }
  // Text on the game's screens at least `pixels` from baseline to baseline, rimmed for
  // light backgrounds (a phone at arm's length); 0 as laid out.
  void setLegibleText(float pixels) { legibleText_ = pixels; }
  // For a watched replay, which runs the runtime's frames itself: whether the frames
  // run now are drawn (the game's sounds go on either way), the picture drawn again
  // without a frame, and what is shown over the game.
  void setDrawing(bool drawing) { drawing_ = drawing; }
  void redraw();
  void setReplayCaption(std::string caption, std::vector<std::string> figures);
  // The game's sounds held silent (a replay paused or over), or heard again.
  void setMuted(bool muted) { muted_ = muted; }
  // The world seen from the game's camera moved by `eye` (world units) with a lens
  // `extraFieldOfView` degrees wider: the picture alone, the camera stays where it is.
  void setViewpoint(engine::vec3 eye, float extraFieldOfView) {
    viewEye_ = eye;
    viewFieldOfView_ = extraFieldOfView;
  }

 private:
  WindowSession(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads,
                InputRecorder* recorder, services::LocalLeaderboardService* leaderboards,
                services::IOnlineBoards* onlineBoards, std::unique_ptr<desktop::Window> window,
                std::unique_ptr<desktop::Renderer> renderer);
  void present();
  void sound();
  // The world stands still, with nothing over it that changes by itself.
  bool still() const;
  // What the window shows besides the world's picture, as a number that changes with it.
  std::uint64_t shownDigest() const;

  engine::Runtime& runtime_;
  const LaunchOptions& options_;
  services::SimulatedAdNetwork* ads_;
  InputRecorder* recorder_;
  bool capture_;
  std::unique_ptr<desktop::Window> window_;
  std::unique_ptr<desktop::Renderer> renderer_;
  std::unique_ptr<desktop::AudioDevice> audio_;
  desktop::VirtualControls controls_;
  ScreenFocusNavigator focus_;
  desktop::SdlInput sdlInput_;
  std::optional<DesktopAdSource> adSource_;
  std::optional<desktop::FullScreenAdOverlay> adOverlay_;
  std::optional<OnlineLeaderboardSource> boardsSource_;
  std::optional<desktop::LeaderboardOverlay> boardsOverlay_;
  std::optional<desktop::NameEntryOverlay> nameOverlay_;
  desktop::TextEntry textEntry_;
  desktop::PoseInterpolator poses_;
  WindowLooks looks_;
  bool smooth_ = false;
  bool captured_ = false;
  bool captureFailed_ = false;
  bool running_ = true;
  bool firstFrameShown_ = false;
  bool drawing_ = true;
  IdleDrawing idle_;
  bool inFrame_ = false;  // the runtime's frame runs from frame(), not from a watched replay
  bool frameShown_ = true;
  std::uint64_t framesShown_ = 0;
  double frameClock_ = 0;
  std::string replayCaption_;
  std::vector<std::string> replayFigures_;
  bool muted_ = false;
  engine::vec3 viewEye_{0};
  float viewFieldOfView_ = 0;
  WindowCloseRequest closeRequest_;
  Uint64 last_ = 0;
  std::optional<engine::vec3> deviceTilt_;
  float sceneScale_ = 1.0f;
  float legibleText_ = 0;
};
