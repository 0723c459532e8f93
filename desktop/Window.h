#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

// The game window with its OpenGL 3.3 core context. Sizes are in window units;
// drawable sizes are in pixels (larger on high-DPI screens).
class Window {
 public:
  struct Settings {
    int width = 1280;
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;
    std::string title = "Skarvel";
  };

  // Returns nothing and sets `error` when no display or no GL 3.3 context is to be had.
  static std::unique_ptr<Window> open(const Settings& settings, std::string* error);

  Window(SDL_Window* window, void* context, bool fullscreen);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  void swap();
  // F11: full screen on the display the window is on, or back to the window as it was.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // Pixels per inch of the display the window is on (96 when unknown).
  float dpi() const;
  // Refresh rate of the display the window is on in Hz, 0 when unknown.
  int refreshRate() const;
  // Whether a swap waits for the display.
  bool vsync() const;
  void setVsync(bool wait);
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;  // where the window was before it went full screen
};

}  // namespace desktop
