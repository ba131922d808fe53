/*
 * Builds an offscreen framebuffer from a colour texture and a depth-stencil renderbuffer, then
 * wipes it and reads it back on request. Construction and Clear both bind the framebuffer for
 * their work and put the caller's binding back, so they can run in the middle of other drawing.
 * Reading goes by framebuffer id, and SavePng writes out what ReadPixels returns.
 */
#include "engine/render/RenderTarget.h"

#include <stdexcept>
#include <string>

namespace Kestrune::Engine {

RenderTarget::RenderTarget(int width, int height)
    : color_(std::make_shared<Texture>(width, height, TextureFormat::Rgba8, nullptr, true)) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Id(), 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The destructor does not run when a constructor throws, so both GL names are freed here;
    // color_ is a finished member and releases itself.
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    throw std::runtime_error("[Render] Render target " + std::to_string(width) + "x" + std::to_string(height) +
                             " is incomplete (status " + std::to_string(status) + ")");
  }
  // New storage holds anything; a depth of 0 would hide every later draw of a camera that does not clear.
  Clear();
}

void RenderTarget::Clear(const Color& color) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLboolean depthMask = GL_TRUE, colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // glClear obeys the scissor box and the write masks, so they are opened for a full clear and put
  // back afterwards.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
  glDepthMask(depthMask);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// The colour texture is shared, so a holder of ColorTexture may keep it past this object.
RenderTarget::~RenderTarget() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
}

Image RenderTarget::ReadPixels() const { return ReadFramebuffer(framebuffer_, {0, 0, Width(), Height()}); }

bool RenderTarget::SavePng(const std::filesystem::path& file) const {
  return Kestrune::Engine::SavePng(ReadPixels(), file);
}

}  // namespace Kestrune::Engine
