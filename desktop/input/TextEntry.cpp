/*
 * Picks typed text and Backspace out of the events and switches SDL's text input when the wish for
 * it changes.
 */
#include "desktop/input/TextEntry.h"

namespace desktop {

std::optional<TextEdit> TextEntry::editOf(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) return TextEdit{TextEdit::Kind::Type, event.text.text};
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) return TextEdit{TextEdit::Kind::Erase, {}};
  return std::nullopt;
}

// SDL's codes for printing keys are their ASCII values, so Return, Tab and the arrows fall outside
// this range.
bool TextEntry::typesCharacter(SDL_Keycode key) { return key >= SDLK_SPACE && key < SDLK_DELETE; }

void TextEntry::follow(bool wanted) {
  if (wanted == on_) return;
  on_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace desktop
