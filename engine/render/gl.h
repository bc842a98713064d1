// The one GL header of the renderer: OpenGL ES 3.0 on the desktop (EGL) and WebGL2 in the browser.
#pragma once

#include <GLES3/gl3.h>
