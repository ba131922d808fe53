// InputField: one line of typed text. A tap focuses it: SDL text input starts, a caret blinks, typed text
// goes in at the caret (IME composition, as Chinese input methods send it, shows inline until committed)
// and Backspace, Delete, the arrows, Home and End edit it; Return submits and leaves, and so does a press
// anywhere else. characterLimit counts characters (code points), not bytes; numeric content types keep
// only what a number may hold. The text is shown through textComponent (rich text off, so what is typed
// shows as typed) and the placeholder while it is empty.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };

class InputField : public Copyable<InputField, Selectable> {
 public:
  InputField() = default;
  InputField(const InputField& other);

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  Color caretColor{0.36f, 0.32f, 0.42f, 1.0f};
  float caretWidth = 4.0f;
  float caretBlinkRate = 0.85f;  // blinks per second

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;  // focus left, submitted or not
  UIEvent<const std::string&> onSubmit;   // Return

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { set(std::move(text), false); }
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  int CaretPosition() const { return caret_; }  // in characters
  void SetCaretPosition(int position);
  const std::string& CompositionString() const { return composition_; }

  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  void set(std::string text, bool notify);
  void insert(const std::string& typed);
  void eraseBack();
  void eraseForward();
  void key(SDL_Keycode key);
  void refresh();
  void placeCaret();
  std::string allowed(const std::string& typed) const;

  std::string text_;
  int caret_ = 0;
  std::string composition_;
  bool focused_ = false;
  float blink_ = 0.0f;
  int64_t pressFrame_ = -1;
  Ref<Image> caretImage_;
  Ref<Image> underline_;
};

}  // namespace Kestrune::Engine::UI
