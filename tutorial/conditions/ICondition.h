#pragma once
// A test of one piece of game state, asked when a lesson may start, is complete or is skipped,
// and by the loop, branch and highlight actions.
#include <stdexcept>

namespace Tutorial::Conditions {

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsSatisfied() = 0;
};

// Thrown by a test that cannot read its state this frame; the caller tries again next frame.
class ConditionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tutorial::Conditions
