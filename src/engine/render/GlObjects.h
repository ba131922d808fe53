// Owning wrappers for OpenGL objects: shaders, programs, buffers and vertex arrays. Each owns one GL name,
// deletes it when destroyed and moves but never copies. They need the GL context current, as all GL does.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kestrune::Engine {

// A shader that does not compile or a program that does not link; the log carries the driver's message.
class ShaderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Shader {
 public:
  // Compiles `source`; on failure logs "[Render] Shader <name> does not compile: …" and throws ShaderError.
  Shader(GLenum type, std::string_view source, std::string name);
  ~Shader();
  Shader(Shader&& other) noexcept;
  Shader& operator=(Shader&& other) noexcept;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  GLuint Id() const { return id_; }
  const std::string& Name() const { return name_; }

 private:
  GLuint id_ = 0;
  std::string name_;
};

class Program {
 public:
  // Compiles "<name>.vert" and "<name>.frag" and links them; failures are logged with those names and thrown.
  Program(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
  ~Program();
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  GLuint Id() const { return id_; }
  const std::string& Name() const { return name_; }
  // The uniform's location, -1 when the program has none of that name (setting -1 is a no-op in GL).
  GLint Uniform(std::string_view name) const;

 private:
  GLuint id_ = 0;
  std::string name_;
  mutable std::map<std::string, GLint, std::less<>> uniforms_;
};

class Buffer {
 public:
  explicit Buffer(GLenum target);
  ~Buffer();
  Buffer(Buffer&& other) noexcept;
  Buffer& operator=(Buffer&& other) noexcept;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  void Bind() const { glBindBuffer(target_, id_); }
  // Replaces the whole store (a fresh store each frame lets the driver keep drawing from the old one).
  void SetData(const void* data, size_t bytes, GLenum usage);
  GLuint Id() const { return id_; }
  size_t Size() const { return size_; }

 private:
  GLenum target_ = 0;
  GLuint id_ = 0;
  size_t size_ = 0;
};

class VertexArray {
 public:
  VertexArray();
  ~VertexArray();
  VertexArray(VertexArray&& other) noexcept;
  VertexArray& operator=(VertexArray&& other) noexcept;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  void Bind() const { glBindVertexArray(id_); }
  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace Kestrune::Engine
