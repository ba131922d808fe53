/*
 * Creates, moves and deletes OpenGL objects, with 0 in id_ meaning that nothing is owned. A
 * Program builds two temporary Shaders, links them and lets them go; a failed compile or link
 * frees the GL object, logs the driver's text and throws. Move construction empties the source,
 * while move assignment swaps, so the old object is deleted when the source is destroyed.
 */
#include "engine/render/GlObjects.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when there is no log. At least one zeroed
  // byte keeps the result a valid empty string.
  std::vector<char> text(size_t(std::max(length, 1)));
  glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
  return text.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(size_t(std::max(length, 1)));
  glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
  return text.data();
}

}  // namespace

Shader::Shader(GLenum type, std::string_view source, std::string name) : name_(std::move(name)) {
  id_ = glCreateShader(type);
  const char* text = source.data();
  // A string_view need not end in a zero, so the length is passed along.
  const GLint length = GLint(source.size());
  glShaderSource(id_, 1, &text, &length);
  glCompileShader(id_);
  GLint ok = GL_FALSE;
  glGetShaderiv(id_, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader and must be read before the delete. The delete is done by hand
    // because the destructor does not run after a throwing constructor.
    const std::string message = "[Render] Shader " + name_ + " does not compile: " + shaderLog(id_);
    glDeleteShader(id_);
    id_ = 0;
    Log::Error(message);
    throw ShaderError(message);
  }
}

Shader::~Shader() {
  if (id_) glDeleteShader(id_);
}

Shader::Shader(Shader&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
  std::swap(id_, other.id_);
  std::swap(name_, other.name_);
  return *this;
}

Program::Program(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
  const Shader vertex(GL_VERTEX_SHADER, vertexSource, name_ + ".vert");
  const Shader fragment(GL_FRAGMENT_SHADER, fragmentSource, name_ + ".frag");
  id_ = glCreateProgram();
  glAttachShader(id_, vertex.Id());
  glAttachShader(id_, fragment.Id());
  glLinkProgram(id_);
  // Once detached, the shaders are really freed when the two locals go out of scope; attached ones
  // would live as long as the program.
  glDetachShader(id_, vertex.Id());
  glDetachShader(id_, fragment.Id());
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string message = "[Render] Program " + name_ + " does not link: " + programLog(id_);
    glDeleteProgram(id_);
    id_ = 0;
    Log::Error(message);
    throw ShaderError(message);
  }
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

Program::Program(Program&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)), uniforms_(std::move(other.uniforms_)) {}

Program& Program::operator=(Program&& other) noexcept {
  std::swap(id_, other.id_);
  std::swap(name_, other.name_);
  // The cached locations belong to the GL program, so they have to travel with its id.
  std::swap(uniforms_, other.uniforms_);
  return *this;
}

// Asks GL once per name and remembers the answer, -1 included. A hit needs no std::string; a miss
// builds one, which also supplies the closing zero GL expects.
GLint Program::Uniform(std::string_view name) const {
  if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  const std::string key(name);
  const GLint location = glGetUniformLocation(id_, key.c_str());
  uniforms_.emplace(key, location);
  return location;
}

Buffer::Buffer(GLenum target) : target_(target) { glGenBuffers(1, &id_); }

Buffer::~Buffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

Buffer::Buffer(Buffer&& other) noexcept
    : target_(other.target_), id_(std::exchange(other.id_, 0)), size_(std::exchange(other.size_, 0)) {}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
  std::swap(target_, other.target_);
  std::swap(id_, other.id_);
  std::swap(size_, other.size_);
  return *this;
}

// Leaves the buffer bound. For GL_ELEMENT_ARRAY_BUFFER the binding is recorded in the current
// vertex array, so the right one must be bound before this call.
void Buffer::SetData(const void* data, size_t bytes, GLenum usage) {
  Bind();
  glBufferData(target_, GLsizeiptr(bytes), data, usage);
  size_ = bytes;
}

VertexArray::VertexArray() { glGenVertexArrays(1, &id_); }

VertexArray::~VertexArray() {
  if (id_) glDeleteVertexArrays(1, &id_);
}

VertexArray::VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
  std::swap(id_, other.id_);
  return *this;
}

}  // namespace Kestrune::Engine
