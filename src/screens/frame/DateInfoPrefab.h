#pragma once

// DateInfoPrefab: one time value on the calendar of displayed time, such as
// the time still missing before prestige.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class DateInfoPrefab : public engine::Component {
public:
    engine::Label* time = nullptr;

    // Writes the record; `cache` takes the memoised text (for values that
    // come back often, like zero).
    void UpdateTime(const numbers::ResultBigDoubleDateTime& record, bool cache);
    void ChangeColor(float r, float g, float b, float a);

    // The widget as a child of a column: a faint caption over the value.
    static DateInfoPrefab& Build(engine::GameObject& parent, const char* name, std::string_view caption);

protected:
    void OnDisable() override;
};

}  // namespace game
