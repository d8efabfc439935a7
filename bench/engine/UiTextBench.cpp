// Text widgets under long input: a paste into a field without a limit, and
// parsing and laying out a long label.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A mix of one- and two-byte characters, as pasted names would hold.
std::string PasteText(int64_t characters) {
    // The count is in characters, not bytes: every i with i % 7 == 3 adds a two-byte character, so
    // 1000 characters hold 143 of them and come to 1143 bytes.
    std::string text;
    for (int64_t i = 0; i < characters; ++i) text += (i % 7 == 3) ? "\xC3\xA9" : "a";
    return text;
}

void BM_PasteIntoField(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    engine::Log::SetEcho(false);
    auto& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& field = engine::GameObject::CreateUI("Field", &canvas).AddComponent<engine::InputField>();
    // One frame runs before timing begins, so first-frame work on the new canvas and field stays
    // out of the result.
    engine.Step(1.0 / 60.0);
    const std::string text = PasteText(state.range(0));
    for (auto _ : state) {
        // Emptying the field first keeps each paste the same size; without it the text would grow
        // by a whole paste per iteration. This, the activation and the deactivation are all timed
        // along with the paste.
        field.SetText("");
        field.ActivateInputField();
        field.OnTextInput(text);
        benchmark::DoNotOptimize(field.text().data());
        field.DeactivateInputField();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.Reset();
}
BENCHMARK(BM_PasteIntoField)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseAndLayOutLongLabel(benchmark::State& state) {
    std::string source;
    // Each repetition adds one 45-byte line, so the 10000 case parses 450,000 bytes of markup.
    for (int64_t i = 0; i < state.range(0); ++i) source += "<b>word</b> <sprite=3> <size=150%>big</size>\n";
    engine::RichText text;
    engine::TextLayout layout;
    engine::TextLayoutSettings settings;
    settings.width = 540.0f;
    for (auto _ : state) {
        // Build reads what Parse left in text, so the order matters. Both objects are reused, so
        // iterations after the first measure replacing old content.
        text.Parse(source);
        layout.Build(text, settings);
        benchmark::DoNotOptimize(layout.height());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ParseAndLayOutLongLabel)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
