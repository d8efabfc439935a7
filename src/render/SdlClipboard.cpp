/*
 * Each SetText decides whether later reads come from SDL or from the string kept here.
 */
#include "render/SdlClipboard.h"

#include <SDL.h>

namespace render {

std::string SdlClipboard::GetText() const {
    if (useFallback_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return fallback_;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocates the string for the caller, so it is freed once copied.
    SDL_free(text);
    return result;
}

void SdlClipboard::SetText(std::string_view text) {
    fallback_.assign(text);
    useFallback_ = SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(fallback_.c_str()) != 0;
}

}  // namespace render
