/*
 * Exercises a list of undo actions: each record pairs an object id and a name with a callback that
 * restores what was changed. Records leave the list by a full reset, by the release of one owner's
 * hard records, or by being forgotten without their callback running. The callbacks write to a
 * local vector, so its contents show which restores ran and in what order.
 */
#include "foundation/tutorial/TutorialLocks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace atoll_test {
namespace {

TEST(TutorialLocksTest, TheFirstValueIsKeptAndEverythingIsPutBackNewestFirst) {
    TutorialLocks locks;
    std::vector<std::string> restored;
    int lockMove = 0;
    locks.Record(7, "IsLockMove", [&] { restored.push_back("move to " + std::to_string(lockMove)); lockMove = 0; });
    lockMove = 1;
    // The pair (7, "IsLockMove") is already recorded, so this callback is dropped; ids 0 and 9 are
    // new, which makes three records.
    locks.Record(7, "IsLockMove", [&] { restored.push_back("second record"); });
    locks.Record(0, "time scale", [&] { restored.push_back("time"); });
    locks.Record(9, "IsLockMove", [&] { restored.push_back("another object"); });
    EXPECT_EQ(locks.Count(), 3u);
    EXPECT_TRUE(locks.Has(7, "IsLockMove"));
    EXPECT_FALSE(locks.Has(8, "IsLockMove"));
    locks.ResetAll();
    EXPECT_EQ(restored, (std::vector<std::string>{"another object", "time", "move to 1"}));
    EXPECT_EQ(lockMove, 0);
    EXPECT_EQ(locks.Count(), 0u);
}

TEST(TutorialLocksTest, HardRecordsGoBackWithTheirOwnerAndAFailingRestoreStopsNoOther) {
    TutorialLocks locks;
    // The addresses serve as owner tokens; the equal values play no part.
    const int lessonA = 0, lessonB = 0;
    std::vector<std::string> restored;
    locks.Record(1, "event system", [&] { restored.push_back("events"); }, TutorialLocks::Kind::Hard, &lessonA);
    locks.Record(2, "locker", [&] { throw std::runtime_error("gone"); }, TutorialLocks::Kind::Hard, &lessonA);
    locks.Record(3, "locker", [&] { restored.push_back("B's locker"); }, TutorialLocks::Kind::Hard, &lessonB);
    locks.Record(4, "IsLockMove", [&] { restored.push_back("soft"); }, TutorialLocks::Kind::Soft, &lessonA);
    LogCapture log;
    locks.ReleaseHard(&lessonA);
    // The second callback throws. The exception is logged, and both of lesson A's hard records
    // leave the list, while B's and A's soft one stay.
    EXPECT_EQ(restored, std::vector<std::string>{"events"});
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_EQ(locks.Recorded(), (std::vector<std::string>{"locker", "IsLockMove"}));
    locks.Forget(3, "locker");
    locks.ResetAll();
    EXPECT_EQ(restored, (std::vector<std::string>{"events", "soft"}));
}

}  // namespace
}  // namespace atoll_test
