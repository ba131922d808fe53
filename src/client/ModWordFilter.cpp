/*
 * Finds listed words in a text and masks them, even when their letters are spread out by other
 * characters. SetWordList splits the loaded list into words; Filter turns text and words into
 * case-folded characters, looks for each word's letters in order and writes the replacement over
 * the whole span. Masking carries over from word to word, so later words search the text already
 * changed. Until a list has been set, Filter only copies the text, trimmed if asked.
 */
#include "client/ModWordFilter.h"

#include <unicode/uchar.h>

#include <cstdint>

#include "framework/ResourceLoader.h"

namespace Kestrune::GameClient {

namespace {

// One character of a text: its case-folded code point for matching and its bytes for writing back.
struct Unit {
  char32_t folded;
  // A view into the decoded string, which therefore has to outlive the unit.
  std::string_view bytes;
};

// UTF-8 into characters. A byte that starts no valid sequence is a character of its own that matches
// nothing a word can hold.
std::vector<Unit> Characters(std::string_view text) {
  std::vector<Unit> units;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Keeps the payload bits of the first byte; each following byte adds six. For C3 A9 this
    // starts at 3, and (3 << 6) | 0x29 gives 0xE9.
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      // The offset lies just above the last Unicode code point, so no valid character can equal
      // it. Only one byte is consumed, and decoding resumes at the very next one.
      units.push_back({char32_t(0x110000u + lead), text.substr(i, 1)});
      ++i;
      continue;
    }
    units.push_back({char32_t(u_foldCase(UChar32(code), U_FOLD_CASE_DEFAULT)), text.substr(i, length)});
    i += length;
  }
  return units;
}

size_t Find(const std::vector<Unit>& units, char32_t folded, size_t from) {
  for (size_t i = from; i < units.size(); ++i)
    if (units[i].folded == folded) return i;
  return std::string::npos;
}

std::string Join(const std::vector<Unit>& units) {
  std::string text;
  for (const Unit& unit : units) text += unit.bytes;
  return text;
}

std::string RemoveAll(std::string text, std::string_view part) {
  // An empty part is found at every position and erasing it changes nothing, so the loop would not
  // end.
  if (part.empty()) return text;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// The range test keeps the markers for invalid bytes away from the Unicode lookup.
bool IsSpace(const Unit& unit) { return unit.folded < 0x110000u && u_isUWhiteSpace(UChar32(unit.folded)); }

}  // namespace

bool ModWordFilter::Filter(std::string_view content, std::string& result_str, int filter_deep, bool check_only,
                           bool bTrim, std::string_view replace_str) const {
  // Own copies: the characters point into them, and result_str may be the very string content views.
  const std::string text(content);
  const std::string replace(replace_str);
  std::vector<Unit> units = Characters(text);
  if (bTrim) {
    size_t first = 0;
    size_t last = units.size();
    while (first < last && IsSpace(units[first])) ++first;
    while (last > first && IsSpace(units[last - 1])) --last;
    units = std::vector<Unit>(units.begin() + long(first), units.begin() + long(last));
  }
  result_str = Join(units);
  if (!filterWords) return false;

  const std::string original = result_str;
  const std::vector<Unit> replacement = Characters(replace);
  bool masked = false;
  for (const std::string& line : *filterWords) {
    // Takes the replacement text out of the word, so a listed "***" becomes empty and is skipped
    // when the mask is "*".
    const std::string word = RemoveAll(line, replace);
    if (word.empty()) continue;
    const std::vector<Unit> letters = Characters(word);
    // Every start position is tried in turn, so a failed attempt does not hide a later occurrence.
    size_t start = 0;
    for (;;) {
      const size_t first = Find(units, letters[0].folded, start);
      if (first == std::string::npos) break;
      size_t previous = first;
      bool matched = true;
      for (size_t k = 1; k < letters.size() && matched; ++k) {
        const size_t at = Find(units, letters[k].folded, previous + 1);
        // Up to filter_deep characters may stand between two letters. With 1, "b-a-d" matches
        // "bad" because both distances are 2; with 0 the letters must be adjacent. The 64-bit sum
        // can't overflow for a very large filter_deep.
        matched = at != std::string::npos && int64_t(at - previous) <= int64_t(filter_deep) + 1;
        previous = at;
      }
      if (!matched) {
        start = first + 1;
        continue;
      }
      if (check_only) {
        result_str = original;
        return true;
      }
      const size_t count = previous - first + 1;
      std::vector<Unit> next(units.begin(), units.begin() + long(first));
      // One replacement per character of the span, skipped ones included: "b-a-d" becomes five
      // copies.
      for (size_t k = 0; k < count; ++k) next.insert(next.end(), replacement.begin(), replacement.end());
      next.insert(next.end(), units.begin() + long(previous + 1), units.end());
      units = std::move(next);
      masked = true;
      // Continues behind the mask, so this word never matches inside its own replacement. An empty
      // replacement deletes the span and leaves start at first; the loop still ends because the
      // text gets shorter.
      start = first + count * replacement.size();
    }
  }
  result_str = Join(units);
  return masked;
}

void ModWordFilter::SetWordList(std::string_view text) {
  std::vector<std::string> words;
  size_t from = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", from)) {
    words.emplace_back(text.substr(from, at - from));
    from = at + 2;
  }
  // The rest after the last line break is a word too. A list that ends in a line break yields an
  // empty one, which Filter skips.
  words.emplace_back(text.substr(from));
  filterWords = std::move(words);
}

void ModWordFilter::InitData(Done onDone) {
  // If loading fails, the present list stays as it is and the phase completes all the same.
  if (const auto text = Framework::ResourceLoader::Load(txtName)) SetWordList(*text);
  IModBase::InitData(std::move(onDone));
}

}  // namespace Kestrune::GameClient
