#pragma once
// OpenGL 3.3 core entry points from the system headers (Mesa's libGL
// exports them; no loader needed on Linux).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
