/*
 * Opens an SDL window with an OpenGL context, shows finished frames and reads them back as images.
 * The constructor works in a fixed order: video driver hint, SDL start, context attributes,
 * window, context; a failure undoes the steps before it and throws. The destructor takes the same
 * things down in reverse. Sizes come in two units, drawable pixels and window points, and captures
 * use the pixels. A capture belongs before Present, because a swap leaves the back buffer's
 * contents undefined.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include <stdexcept>

#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

// Mesa unloads its driver when the last context goes; what the driver never freed then shows up in the leak
// checker under an unknown module. Keeping the driver mapped until exit costs nothing and keeps reports clean.
void pinGlDriver() {
  // Needs a current context, because the driver is mapped by then. RTLD_NOLOAD loads nothing new;
  // it reopens the mapped library just to add RTLD_NODELETE, and the handle is dropped on purpose.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

Window::Window(const WindowOptions& options) : headless_(options.headless) {
  // SDL picks its video driver during initialisation, so the hint has to come first.
  if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());

  // These attributes are read when the window and context are created; set later they would not
  // affect this window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    // Copied before the cleanup, since further SDL calls may replace the error text.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("The window could not open: " + error);
  }
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    const std::string error = SDL_GetError();
    // A constructor that throws never gets its destructor run, so the window and the subsystem are
    // released here by hand.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("No OpenGL 3.3 core context: " + error);
  }
  pinGlDriver();
  // The loop paces frames itself; vertical sync would fight it.
  SDL_GL_SetSwapInterval(0);
  Log::Info(std::string("[Window] OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Window::~Window() {
  // The context goes before its window, and both before the subsystem they depend on.
  SDL_GL_DeleteContext(glContext_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float Window::PixelsPerPoint() const {
  int points = 0, h = 0;
  SDL_GetWindowSize(window_, &points, &h);
  // A drawable 1080 pixels wide in a window of 540 points gives 2; a window reporting no width
  // gives 1, which avoids a division by zero.
  return points > 0 ? float(DrawableWidth()) / float(points) : 1.0f;
}

uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

Image Window::ReadPixels() const { return ReadFramebuffer(0, {0, 0, DrawableWidth(), DrawableHeight()}); }

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
  if (!SavePng(ReadPixels(), file)) {
    Log::Error("[Window] Can not write screenshot " + file.string());
    return false;
  }
  return true;
}

}  // namespace Kestrune::Engine
