/*
 * Turns definition text into statements and reads each one word by word. ForEachStatement cuts the
 * text into lines and SplitStatement cuts those into words; the words are views, so the text must
 * outlive the Statement built on them. A Statement keeps one cursor, next_, which starts after the
 * keyword: Number, Integer and Switch take their word through Word, and a word that does not fit
 * ends in Fail, which throws. Call End last, so leftover words are refused.
 */
#include "engine/core/StatementReader.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Format.h"

namespace Kestrune::Engine {

namespace {

// The cast is needed because std::isspace is undefined for negative values, which UTF-8 bytes are
// where char is signed.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::vector<std::string_view> SplitStatement(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size()) break;
    if (line[i] == '#' && (i + 1 == line.size() || isSpace(line[i + 1]))) break;
    const size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

void ForEachStatement(std::string_view text, const std::function<void(std::vector<std::string_view>, int)>& each) {
  int lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Counted before blank lines are dropped, so error messages carry the line number of the file
    // itself.
    ++lineNumber;
    start = end + 1;
    auto words = SplitStatement(line);
    if (!words.empty()) each(std::move(words), lineNumber);
  }
}

// Needs at least one word, since Keyword() reads words_[0] unchecked; ForEachStatement passes on
// no empty list.
Statement::Statement(std::vector<std::string_view> words, std::string file, int line)
    : words_(std::move(words)), file_(std::move(file)), line_(line) {}

std::string Statement::Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

void Statement::Fail(const std::string& message) const { throw StatementError{file_, line_, message}; }

std::string_view Statement::Word(std::string_view what) {
  if (AtEnd()) Fail(Format("'{0}' needs {1}", Keyword(), what));
  return words_[next_++];
}

bool Statement::Accept(std::string_view word) {
  if (Peek() != word) return false;
  ++next_;
  return true;
}

// Peeks without moving the cursor. The whole word must parse: "3" counts, "3s" does not.
bool Statement::NextIsNumber() const {
  if (AtEnd()) return false;
  float value = 0.0f;
  const std::string_view w = words_[next_];
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  return ec == std::errc() && end == w.data() + w.size();
}

float Statement::Number(std::string_view what, float low, float high) {
  const std::string_view word = Word(what);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // NaN has to be refused here: both range comparisons below are false for it, so it would pass as
  // valid.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    Fail(Format("expected {0}, got {1}", what, Quoted(word)));
  if (value < low || value > high) Fail(Format("{0} must be between {1} and {2}, got {3}", what, low, high, word));
  return value;
}

int Statement::Integer(std::string_view what, int low, int high) {
  const std::string_view word = Word(what);
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A value too large for int also fails here, as from_chars reports it through ec.
  if (ec != std::errc() || end != word.data() + word.size()) Fail(Format("expected {0}, got {1}", what, Quoted(word)));
  if (value < low || value > high) Fail(Format("{0} must be between {1} and {2}, got {3}", what, low, high, word));
  return value;
}

bool Statement::Switch() {
  const std::string_view word = Word("on or off");
  if (word == "on" || word == "yes" || word == "true") return true;
  if (word == "off" || word == "no" || word == "false") return false;
  Fail(Format("expected on or off, got {0}", Quoted(word)));
}

void Statement::End() const {
  if (!AtEnd()) Fail(Format("unexpected {0} after '{1}'", Quoted(words_[next_]), Keyword()));
}

}  // namespace Kestrune::Engine
