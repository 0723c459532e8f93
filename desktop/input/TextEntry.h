#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace desktop {

// What a keyboard does to a text field: the characters it typed (SDL's text input,
// which knows the layout and the shift keys) or Backspace. Keys that type are never
// also focus moves or presses while a field takes them.
struct TextEdit {
  enum class Kind { Type, Erase };
  Kind kind = Kind::Type;
  std::string typed;  // UTF-8, for Type
};

class TextEntry {
 public:
  // The edit an event makes, or none.
  static std::optional<TextEdit> editOf(const SDL_Event& event);
  // Whether the key types a character (letters, digits, space, punctuation): a field
  // gets it from the text input instead.
  static bool typesCharacter(SDL_Keycode key);
  // Asks SDL for typed text while `wanted` (a phone's own keyboard comes up with it);
  // only a change calls SDL.
  void follow(bool wanted);

 private:
  bool on_ = false;
};

}  // namespace desktop
