#include "desktop/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace desktop {

// Takes over both handles. The video subsystem must already be started, since the destructor stops
// it once for this window.
Window::Window(SDL_Window* window, void* context, bool fullscreen)
    : window_(window), context_(context), fullscreen_(fullscreen) {}

std::unique_ptr<Window> Window::open(const Settings& settings, std::string* error) {
#ifndef __EMSCRIPTEN__
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    if (error) *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers that draw nowhere; a game window needs a real screen.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy") {
    if (error) *error = "SDL found only its " + driver + " video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto made = std::make_unique<Window>(window, context, false);
  made->setVsync(settings.vsync);
  // Opened full screen the way F11 goes there, so that F11 gives the window of the settings, centred.
  if (settings.fullscreen) made->toggleFullscreen();
  return made;
}

Window::~Window() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user shuts the library down whole, which also closes its bus connection.
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // Without a window manager nobody answers SDL's request, yet SDL reports the screen's
    // size at once: the window covers the display itself first, so that what is drawn at
    // that size reaches every corner.
#ifndef __EMSCRIPTEN__  // the page sizes the browser's canvas
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
#endif
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Without a window manager nobody hands the old size back: the window keeps the
  // whole screen unless it is put back itself.
  if (windowed_.w > 0 && windowed_.h > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float Window::dpi() const {
  float diagonal = 0, horizontal = 0, vertical = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0) {
    const int w = drawableWidth();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Scales the display's figure to drawable pixels: 96 with a window 1280 units wide and 2560
    // pixels across gives 192. A window width of 0 leaves it unscaled.
    return windowW > 0 ? horizontal * static_cast<float>(w) / static_cast<float>(windowW) : horizontal;
  }
  return 96.0f;
}

}  // namespace desktop

namespace desktop {

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // SDL also reports a rate of 0 when the mode doesn't give one, so 0 covers both cases.
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// Adaptive vsync is -1 and so counts as on.
bool Window::vsync() const { return SDL_GL_GetSwapInterval() != 0; }

void Window::setVsync(bool wait) {
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (wait && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!wait) SDL_GL_SetSwapInterval(0);
}

}  // namespace desktop
