#pragma once

// The one place that picks the OpenGL API the renderer speaks: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL2) in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
