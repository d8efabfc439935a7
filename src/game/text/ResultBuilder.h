#pragma once

// ResultBuilder: the one result text a text class hands out. Each call
// composes into a spare builder and swaps it in, so an argument that views
// the previous result is still whole while it is read. The returned string
// stays valid until the class's next call.

#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class ResultBuilder {
public:
    explicit ResultBuilder(std::size_t capacity) {
        result_.reserve(capacity);
        scratch_.reserve(capacity);
    }

    // The format filled with args in the display culture.
    std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
        scratch_.clear();
        numbers::format::AppendComposite(scratch_, format, args, numbers::format::Culture::Current());
        result_.swap(scratch_);
        return result_;
    }

    // A text as it stands.
    std::string& Assign(std::string_view text) {
        result_.assign(text);
        return result_;
    }

    std::string& result() { return result_; }

    void Clear() {
        result_.clear();
        scratch_.clear();
    }

private:
    std::string result_;
    std::string scratch_;
};

} // namespace game
