// The reader of the game's small definition files (.sfx sounds, .fx effects): one statement a line, a
// keyword and its words separated by spaces, and a '#' standing alone (followed by a space or ending the
// line) starting a comment, so "#FFD1E8" and "F#4" stay words. Each format derives its own words (pitches,
// colours) from Statement.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Engine {

// What Statement::Fail throws: where (line 0: about the whole file) and why.
struct StatementError {
  std::string file;
  int line = 0;
  std::string message;
};

// The words of one line, its comment left out.
std::vector<std::string_view> SplitStatement(std::string_view line);
// Every statement of `text` with its line number (from 1), blank and comment lines skipped, "\r\n" endings
// read as "\n".
void ForEachStatement(std::string_view text, const std::function<void(std::vector<std::string_view>, int)>& each);

// The words of one statement, read left to right after the keyword.
class Statement {
 public:
  Statement(std::vector<std::string_view> words, std::string file, int line);

  std::string_view Keyword() const { return words_[0]; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  bool AtEnd() const { return next_ >= words_.size(); }
  std::string_view Peek() const { return AtEnd() ? std::string_view() : words_[next_]; }

  [[noreturn]] void Fail(const std::string& message) const;

  std::string_view Word(std::string_view what);  // fails when there is none
  bool Accept(std::string_view word);            // takes it only if it is next
  bool NextIsNumber() const;
  float Number(std::string_view what, float low, float high);
  int Integer(std::string_view what, int low, int high);
  bool Switch();  // on/yes/true or off/no/false
  void End() const;  // fails if words are left

  static std::string Quoted(std::string_view text);

 private:
  std::vector<std::string_view> words_;
  std::string file_;
  int line_;
  size_t next_ = 1;
};

}  // namespace Kestrune::Engine
