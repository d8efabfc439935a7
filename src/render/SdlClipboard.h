#pragma once
// The system clipboard through SDL. It needs SDL's video to be up (the
// window); before that, and if SDL refuses the text, the text is kept here so
// a copy is never lost.

#include "engine/app/Clipboard.h"

#include <string>
#include <string_view>

namespace render {

class SdlClipboard final : public engine::IClipboard {
public:
    std::string GetText() const override;
    void SetText(std::string_view text) override;

private:
    std::string fallback_;
    bool useFallback_ = false;
};

}  // namespace render
