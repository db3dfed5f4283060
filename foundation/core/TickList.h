#pragma once
// The member list behind the central tick passes: insertion order, no duplicates, O(1) join
// and leave. A member that leaves mid-pass leaves a hole that the pass skips; joiners are
// appended past the pass's end and so are first stepped in the next pass. Holes are closed
// after a pass, when no pass is running.
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace Quenth {

// Where one member sits in its list; kept by the member so joining and leaving need no search.
struct TickSlot {
    std::size_t index = static_cast<std::size_t>(-1);
};

template <class Member>
class TickList {
public:
    // Member exposes `TickSlot& TickSlotOf()`.
    void Add(Member& member) {
        if (Contains(member)) return;
        member.TickSlotOf().index = members_.size();
        members_.push_back(&member);
    }

    void Remove(Member& member) {
        if (!Contains(member)) return;
        members_[member.TickSlotOf().index] = nullptr;
        member.TickSlotOf().index = static_cast<std::size_t>(-1);
        ++holes_;
        // Closing holes at once would cost a full walk per leaver; the next pass closes them,
        // or this does once they are half the list and no pass is running.
        if (depth_ == 0 && holes_ * 2 > members_.size()) Compact();
    }

    // A slot index left over from another list never matches here, since that slot holds
    // some other member or nothing.
    bool Contains(const Member& member) const {
        std::size_t i = const_cast<Member&>(member).TickSlotOf().index;
        return i < members_.size() && members_[i] == &member;
    }

    // Steps every member present when the pass begins and still present when its turn comes.
    // A member that throws is logged and skipped; the others are still stepped.
    template <class Step>
    void Pass(Step&& step) {
        const std::size_t end = members_.size();
        ++depth_;
        for (std::size_t i = 0; i < end; ++i) {
            Member* m = members_[i];
            if (!m) continue;
            try {
                step(*m);
            } catch (...) {
                engine::Debug::LogException(std::current_exception());
            }
        }
        --depth_;
        if (depth_ == 0 && holes_ > 0) Compact();
    }

    std::size_t Count() const { return members_.size() - holes_; }

private:
    void Compact() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (Member* m = members_[i]) {
                m->TickSlotOf().index = out;
                members_[out++] = m;
            }
        }
        members_.resize(out);
        holes_ = 0;
    }

    std::vector<Member*> members_;
    std::size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace Quenth
