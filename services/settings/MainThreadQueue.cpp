/*
 * Carries work from any thread to the main thread. Post stamps each item with the current frame,
 * and OnPhase drains the older ones at EarlyUpdate. Both drains move items out under the lock and
 * run them after releasing it, since work that calls Post would otherwise deadlock on the mutex.
 */
#include "services/settings/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

namespace services {

namespace {
// A std::exception, including the one an empty function throws, is logged so the remaining items
// still run.
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
}  // namespace

void MainThreadInbox::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    items_.push_back(Item{engine::Time::frameCount(), std::move(work)});
}

void MainThreadInbox::Drain(std::int64_t frame) {
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Item> later;
        // An item posted in frame 10 stays at Drain(10) and runs at Drain(11). Both lists keep the
        // posting order.
        for (auto& item : items_) (item.frame < frame ? due : later).push_back(std::move(item));
        items_ = std::move(later);
    }
    for (const auto& item : due) RunGuarded(item.work);
}

void MainThreadInbox::DrainAll() {
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(items_);
    }
    for (const auto& item : due) RunGuarded(item.work);
}

std::size_t MainThreadInbox::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

std::shared_ptr<MainThreadInbox> MainThreadQueue::Inbox() {
    return engine::Runtime::Current().System<MainThreadQueue>().inbox_;
}

void MainThreadQueue::OnPhase(engine::FramePhase phase, engine::Runtime&) {
    if (phase == engine::FramePhase::EarlyUpdate) inbox_->Drain(engine::Time::frameCount());
}

}  // namespace services
