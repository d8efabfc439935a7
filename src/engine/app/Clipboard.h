#pragma once

// The system clipboard. The desktop one lives with the window (SDL); without
// a window the text is kept in memory.

#include <string>
#include <string_view>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

class HeadlessClipboard : public IClipboard {
public:
    std::string GetText() const override { return text_; }
    void SetText(std::string_view text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace engine
