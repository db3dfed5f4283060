#pragma once
// A template object: a named factory that fills a fresh root object with components and
// children, the way an editor prefab would. Instantiate wakes the result once it is complete.
// Templates are values handed out by copy; `id` says which template a copy is of.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GameObject;

using TemplateId = std::uint64_t;

struct Template {
    // Never 0 and never reused within a process, so it outlives any copy's address.
    static TemplateId NewId() {
        static std::atomic<TemplateId> last{0};
        return ++last;
    }

    std::string name;
    std::function<void(GameObject& root)> build;
    // Each template made anew gets its own; copies (and copies of copies) keep it.
    TemplateId id = NewId();

    explicit operator bool() const { return static_cast<bool>(build); }
    bool SameAs(const Template& other) const { return id == other.id; }
};

}  // namespace engine
