/*
 * Keeps undo callbacks keyed by object id and switch name, plus a separate map of objects that
 * actions look up again. An action records before it switches; later Forget drops the record, or
 * ResetAll or ReleaseHard runs it. Both run callbacks newest first, and one that throws is logged
 * so that the rest still run.
 */
#include "foundation/tutorial/TutorialLocks.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void TutorialLocks::Record(std::uint64_t objectId, const std::string& what, Restore restore, Kind kind, const void* owner) {
    // If a lesson sets time scale 1 to 0.5 and then to 0, the second record is ignored, kind and
    // owner included, so the restore returns to 1.
    if (Has(objectId, what)) return;
    _records.push_back(Entry{objectId, what, std::move(restore), kind, owner});
}

bool TutorialLocks::Has(std::uint64_t objectId, const std::string& what) const {
    return std::any_of(_records.begin(), _records.end(),
                       [&](const Entry& e) { return e.objectId == objectId && e.what == what; });
}

void TutorialLocks::Forget(std::uint64_t objectId, const std::string& what) {
    std::erase_if(_records, [&](const Entry& e) { return e.objectId == objectId && e.what == what; });
}

void TutorialLocks::Run(Entry& entry) {
    if (!entry.restore) return;
    try {
        entry.restore();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void TutorialLocks::ResetAll() {
    // Taken out first: a restore that records again starts a fresh list.
    std::vector<Entry> records = std::move(_records);
    _records.clear();
    for (auto it = records.rbegin(); it != records.rend(); ++it) Run(*it);
    // Cleared after the restores, so that a restore can still look up a kept object.
    _kept.clear();
}

void TutorialLocks::Keep(const std::string& key, engine::GameObject& object) { _kept[key] = engine::Ref<engine::GameObject>(object); }

engine::GameObject* TutorialLocks::Kept(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? nullptr : it->second.Get();
}

void TutorialLocks::Drop(const std::string& key) { _kept.erase(key); }

void TutorialLocks::ReleaseHard(const void* owner) {
    // Entries leave the list before their callbacks run, because a callback that records or
    // forgets would invalidate the iterator.
    std::vector<Entry> released;
    for (auto it = _records.begin(); it != _records.end();) {
        if (it->kind == Kind::Hard && it->owner == owner) {
            released.push_back(std::move(*it));
            it = _records.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = released.rbegin(); it != released.rend(); ++it) Run(*it);
}

std::vector<std::string> TutorialLocks::Recorded() const {
    std::vector<std::string> out;
    for (const Entry& e : _records) out.push_back(e.what);
    return out;
}
