/*
 * Passes each focus, pause or quit call straight to the engine; the default constructor binds to
 * the process-wide instance.
 */
#include "engine/app/AppEvents.h"

#include "engine/core/Engine.h"

namespace engine {

HeadlessAppEvents::HeadlessAppEvents()
    : engine_(&Engine::Instance())
{
}

void HeadlessAppEvents::Focus(bool hasFocus)
{
    engine_->NotifyFocus(hasFocus);
}

void HeadlessAppEvents::Pause(bool paused)
{
    engine_->NotifyPause(paused);
}

void HeadlessAppEvents::Quit()
{
    engine_->NotifyQuit();
}

} // namespace engine
