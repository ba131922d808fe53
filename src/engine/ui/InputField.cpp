// Sections: [Text events] SDL's text input, caught as it is queued · [Field] focus and editing ·
// [Display] shown text, caret and composition underline
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Kestrune::Engine::UI {

// ---- [Text events] ----

namespace {

// `text` is filled for Commit and Compose, `key` for Key only.
struct TextEvent {
  enum Kind { Commit, Compose, Key } kind;
  std::string text;
  SDL_Keycode key = SDLK_UNKNOWN;
};

struct TextInput {
  std::vector<TextEvent> queue;
  const App* watching = nullptr;  // SDL forgets its watches when its events stop with the App's window
  int focused = 0;                // fields taking text; nothing is queued without one
};

TextInput& textInput() {
  static TextInput t;
  return t;
}

// Keys outside this list are not queued, so letters and digits reach a field only as committed
// text.
bool isEditingKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: case SDLK_DELETE: case SDLK_LEFT: case SDLK_RIGHT: case SDLK_HOME: case SDLK_END:
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_ESCAPE:
      return true;
    default:
      return false;
  }
}

// The App reads its events after they are queued, so the text arrives in order with the keys, repeats
// included, even though the input layer keeps no text.
int watch(void*, SDL_Event* e) {
  TextInput& t = textInput();
  // SDL ignores what an event watch returns, so leaving early does not keep the event from the
  // App.
  if (t.focused <= 0) return 1;
  if (e->type == SDL_TEXTINPUT) t.queue.push_back({TextEvent::Commit, e->text.text});
  if (e->type == SDL_TEXTEDITING) t.queue.push_back({TextEvent::Compose, e->edit.text});
  if (e->type == SDL_KEYDOWN && isEditingKey(e->key.keysym.sym)) t.queue.push_back({TextEvent::Key, {}, e->key.keysym.sym});
  return 1;
}

// Runs at each focus, and does nothing when the watch already serves the current App or SDL's
// events are not up yet.
void ensureWatch() {
  TextInput& t = textInput();
  const App* app = App::Current();
  if (t.watching == app || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  static bool quitHook = false;
  if (!quitHook) {
    quitHook = true;
    App::OnApplicationQuit().Add([] {
      SDL_DelEventWatch(&watch, nullptr);
      textInput().watching = nullptr;
      textInput().queue.clear();
    });
  }
  // Removed before it is added, because a watch registered twice would queue every typed character
  // twice.
  SDL_DelEventWatch(&watch, nullptr);
  SDL_AddEventWatch(&watch, nullptr);
  t.watching = app;
}

// UTF-8: the byte offset of a character index, and the number of characters.
size_t byteOf(const std::string& s, int index) {
  // Each step passes one lead byte and its continuation bytes (10xxxxxx). In "aéb" index 2 gives
  // byte 3; an index past the end gives s.size(), and zero or less gives 0.
  size_t i = 0;
  for (int n = 0; n < index && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

int lengthOf(const std::string& s) {
  int n = 0;
  for (char c : s)
    if ((uint8_t(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Needs i < s.size(). It moves i on by at least one byte even for a bad lead byte, so loops over
// broken text still end.
char32_t decodeAt(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t lead = byte(i++);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return U'\uFFFD';
  // The mask keeps the lead byte's payload bits: 0xC3 has extra 1, so 0xC3 & 0x1F = 3, and the
  // following 0xA9 makes (3 << 6) | 0x29 = 0xE9, "é".
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0 && i < s.size() && (byte(i) & 0xC0) == 0x80; --extra) cp = (cp << 6) | (byte(i++) & 0x3F);
  return cp;
}

}  // namespace

// ---- [Field] ----

InputField::InputField(const InputField& other)
    : Copyable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      readOnly(other.readOnly),
      caretColor(other.caretColor),
      caretWidth(other.caretWidth),
      caretBlinkRate(other.caretBlinkRate),
      text_(other.text_) {}

// The caret and underline images are not remapped, since Awake looks them up by name under the
// text.
void InputField::RemapClonedRefs(const CloneMap& map) {
  Selectable::RemapClonedRefs(map);
  map.Remap(textComponent);
  map.Remap(placeholder);
}

void InputField::Awake() {
  Selectable::Awake();
  Text* text = textComponent.get();
  if (!text) return;
  // With tags off, what is typed shows literally, and the caret can be measured by walking the
  // shown string character by character.
  text->SetRichText(false);
  // The caret and the composition underline are children of the text, drawn over it; a copy of a field
  // brings its own along.
  const auto child = [&](const char* name) {
    Transform* found = text->transform().Find(name);
    GameObject* object = found ? &found->gameObject() : GameObject::Create(name, &text->transform());
    object->SetLayer(text->gameObject().Layer());
    Image* image = object->GetComponent<Image>();
    if (!image) image = object->AddComponent<Image>();
    image->raycastTarget = false;
    image->SetColor(caretColor);
    // Stays hidden until placeCaret switches it on for a focused field.
    object->SetActive(false);
    return image;
  };
  caretImage_ = child("Caret");
  underline_ = child("Composition");
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  // Update compares this with the current frame to tell a press on this field from one elsewhere.
  pressFrame_ = Time::FrameCount();
  Selectable::OnPointerDown(event);
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) ActivateInputField();
}

// Only asks for the selection; the focus state itself changes in OnSelect and OnDeselect.
void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled()) return;
  EventSystem::SetSelected(this);
}

void InputField::DeactivateInputField() {
  if (EventSystem::CurrentSelected() == this) EventSystem::SetSelected(nullptr);
}

void InputField::OnSelect() {
  // The shared count must rise once per focus, as OnDeselect lowers it once, or events would go on
  // being queued with no field focused.
  if (focused_) return;
  focused_ = true;
  ensureWatch();
  ++textInput().focused;
  // Drops whatever was queued before this focus, so it is not typed into this field.
  textInput().queue.clear();
  caret_ = lengthOf(text_);
  blink_ = 0.0f;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  refreshState();
  refresh();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  textInput().focused = std::max(0, textInput().focused - 1);
  // An unfinished composition is thrown away; only committed text is in text_ and reaches
  // onEndEdit.
  composition_.clear();
  if (SDL_WasInit(SDL_INIT_VIDEO) && textInput().focused == 0) SDL_StopTextInput();
  refreshState();
  refresh();
  // Comes last, so listeners find the field already unfocused. Escape also ends here and keeps the
  // edited text.
  onEndEdit.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
  // The caret counts characters, not bytes, and may stand after the last one.
  caret_ = std::clamp(position, 0, lengthOf(text_));
  blink_ = 0.0f;
  placeCaret();
}

// Every edit ends here. The limit cuts whole characters, and text equal to the current one returns
// before any refresh or notification.
void InputField::set(std::string text, bool notify) {
  if (characterLimit > 0 && lengthOf(text) > characterLimit) text.resize(byteOf(text, characterLimit));
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = std::min(caret_, lengthOf(text_));
  refresh();
  if (notify) onValueChanged.Invoke(text_);
}

// Filters character by character and copies the accepted ones as their original bytes. In a
// decimal field holding "1.5", typing "2.3" yields "23", because `point` is already set; a minus
// passes only as the first character at caret 0.
std::string InputField::allowed(const std::string& typed) const {
  std::string out;
  const bool number = contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber;
  bool point = text_.find('.') != std::string::npos;
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const char32_t c = decodeAt(typed, i);
    if (c < 0x20 || c == 0x7F) continue;  // one line: no breaks, tabs or controls
    if (number) {
      const bool digit = c >= U'0' && c <= U'9';
      const bool sign = c == U'-' && caret_ == 0 && out.empty() && text_.find('-') == std::string::npos;
      const bool dot = contentType == ContentType::DecimalNumber && c == U'.' && !point;
      if (!digit && !sign && !dot) continue;
      point = point || dot;
    }
    out.append(typed, start, i - start);
  }
  return out;
}

// Typing beyond the limit is cut, not refused: with a limit of 10 and 8 characters present, five
// typed ones add their first two.
void InputField::insert(const std::string& typed) {
  std::string add = allowed(typed);
  if (characterLimit > 0) {
    const int room = characterLimit - lengthOf(text_);
    if (room <= 0) return;
    if (lengthOf(add) > room) add.resize(byteOf(add, room));
  }
  if (add.empty()) return;
  std::string next = text_;
  next.insert(byteOf(next, caret_), add);
  // Moved after the old position was used for inserting and before `set`, which clamps the caret
  // to the new text and draws it there.
  caret_ += lengthOf(add);
  set(std::move(next), true);
}

void InputField::eraseBack() {
  if (caret_ <= 0) return;
  std::string next = text_;
  // Both ends are character borders, so a multi-byte character goes as a whole: in "aé" with the
  // caret at 2, bytes 1 to 3 are erased.
  const size_t from = byteOf(next, caret_ - 1), to = byteOf(next, caret_);
  next.erase(from, to - from);
  --caret_;
  set(std::move(next), true);
}

void InputField::eraseForward() {
  if (caret_ >= lengthOf(text_)) return;
  std::string next = text_;
  const size_t from = byteOf(next, caret_), to = byteOf(next, caret_ + 1);
  next.erase(from, to - from);
  set(std::move(next), true);
}

void InputField::key(SDL_Keycode k) {
  // While the input method composes, its own keys edit the composition.
  if (!composition_.empty() && k != SDLK_ESCAPE) return;
  switch (k) {
    case SDLK_BACKSPACE: eraseBack(); break;
    case SDLK_DELETE: eraseForward(); break;
    case SDLK_LEFT: SetCaretPosition(caret_ - 1); break;
    case SDLK_RIGHT: SetCaretPosition(caret_ + 1); break;
    case SDLK_HOME: SetCaretPosition(0); break;
    case SDLK_END: SetCaretPosition(lengthOf(text_)); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Submitting comes before the deselection, so onSubmit listeners run while the field still
      // has its focus.
      onSubmit.Invoke(text_);
      DeactivateInputField();
      break;
    case SDLK_ESCAPE: DeactivateInputField(); break;
    default: break;
  }
}

void InputField::Update() {
  if (!focused_) return;
  // A press anywhere but on this field ends the editing.
  for (const Touch& t : Input::Touches())
    if (t.phase == TouchPhase::Began && pressFrame_ != Time::FrameCount()) {
      DeactivateInputField();
      return;
    }
  std::vector<TextEvent> events;
  // Taken out of the shared queue first, because listeners called below may change the focus,
  // which clears that queue.
  events.swap(textInput().queue);
  for (const TextEvent& e : events) {
    // Enter or Escape earlier in the batch may have ended the editing; the remaining events are
    // then dropped.
    if (!focused_) break;
    if (readOnly && e.kind != TextEvent::Key) continue;
    if (e.kind == TextEvent::Commit) {
      // Cleared before inserting, or the refresh inside `set` would show the composition beside
      // the text it has become.
      composition_.clear();
      insert(e.text);
    } else if (e.kind == TextEvent::Compose) {
      composition_ = e.text;
      refresh();
    } else {
      key(e.key);
    }
  }
  // Unscaled time keeps the caret blinking while the game's time scale is 0.
  blink_ += Time::UnscaledDeltaTime();
  placeCaret();
}

// ---- [Display] ----

void InputField::refresh() {
  Text* text = textComponent.get();
  if (!text) return;
  std::string shown = text_;
  // One star per character, not per byte, keeps caret_ valid as an index into the shown string.
  if (contentType == ContentType::Password) shown.assign(size_t(lengthOf(text_)), '*');
  // The composition is only displayed, never stored in text_. The offset is taken in `shown`,
  // since stars and real characters can differ in byte length.
  if (!composition_.empty()) shown.insert(byteOf(shown, caret_), composition_);
  text->SetText(std::move(shown));
  if (Graphic* p = placeholder.get()) p->gameObject().SetActive(text_.empty() && composition_.empty());
  placeCaret();
}

void InputField::placeCaret() {
  Text* text = textComponent.get();
  Image* caret = caretImage_.get();
  Image* underline = underline_.get();
  if (!text || !caret || !underline) return;
  // The caret blinks by its alpha: switching it on and off would have the canvas lay out again each time.
  const float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
  // A rate of 2 gives a period of 0.5 s, with the caret visible for the first 0.25 s; a rate of
  // zero or less keeps it on.
  const bool on = period == 0.0f || std::fmod(blink_, period) < period * 0.5f;
  caret->gameObject().SetActive(focused_);
  underline->gameObject().SetActive(focused_ && !composition_.empty());
  if (!focused_) return;

  // Where characters sit: the layout's left edge plus the advances before the caret (one line, no tags).
  const float s = text->LayoutScale();
  const TextLayout& layout = text->Layout();
  Font& font = text->UsedFont();
  // Glyphs are measured at the scaled size, so a 40 unit font at scale 1.5 is asked for 60 pixel
  // advances.
  const int pixels = std::clamp(int(std::lround(text->ShownFontSize() * s)), 1, 512);
  const std::string& shown = text->GetText();
  // Sums in layout pixels and divides by the scale at the end: a left edge of -90 plus advances of
  // 60 at scale 1.5 gives -20 in local units.
  const auto xAt = [&](int index) {
    float x = 0.0f;
    for (size_t i = 0, end = byteOf(shown, index); i < end;) x += font.Glyph(decodeAt(shown, i), pixels).advance;
    return (layout.Bounds().x + x) / s;
  };
  const Rect b = layout.Bounds();
  // At least the font size, so the caret keeps a usable height when the text is empty.
  const float bottom = b.y / s, height = std::max(b.height / s, text->ShownFontSize());
  // While composing, the caret stands after the composition, and the underline spans from caret_
  // to here.
  const int caretIndex = caret_ + lengthOf(composition_);
  caret->SetColor({glm::vec3(caretColor), on ? caretColor.a : 0.0f});
  caret->rectTransform().SetSizeDelta({caretWidth, height * 0.8f});
  caret->transform().SetLocalPosition({xAt(caretIndex), bottom + height * 0.5f, 0.0f});
  if (!composition_.empty()) {
    const float x0 = xAt(caret_), x1 = xAt(caretIndex);
    underline->SetColor(caretColor);
    underline->rectTransform().SetSizeDelta({std::max(x1 - x0, 1.0f), 3.0f});
    underline->transform().SetLocalPosition({(x0 + x1) * 0.5f, bottom + height * 0.08f, 0.0f});
  }
  // Input method windows open next to the caret.
  if (App* app = App::Current(); app && SDL_IsTextInputActive()) {
    const Canvas* canvas = CanvasOf(text->transform());
    const glm::vec2 at = canvas ? WorldToScreenPoint(*canvas, caret->transform().Position()) : glm::vec2(0.0f);
    const float ppp = std::max(app->GetWindow().PixelsPerPoint(), 0.01f);
    // SDL wants window points with y down, while `at` is in pixels with y up: on a 1920 pixel high
    // screen at 2 pixels per point, y 480 becomes (1920 - 480) / 2 = 720.
    SDL_Rect r{int(at.x / ppp), int((float(Input::ScreenHeight()) - at.y) / ppp), 1, int(height / ppp)};
    SDL_SetTextInputRect(&r);
  }
}

}  // namespace Kestrune::Engine::UI
