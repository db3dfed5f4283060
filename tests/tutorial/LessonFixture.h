#pragma once
// A tutorial game with one lesson read from text and inserted as the executor runs, for tests
// of the actions one by one.
#include <memory>
#include <string>
#include <vector>

#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialStep.h"

namespace atoll_test {

class LessonFixture : public TutorialFixture {
protected:
    // The lesson is read from `steps` and inserted once the executor runs; it starts on the next frame.
    std::shared_ptr<Tutorial::Scenario::TutorialScenario> Insert(const std::string& steps, const std::string& extra = "") {
        auto r = Tutorial::Scenario::ScenarioReader::Read(R"({"Id": "Flow", )" + extra + R"("Steps": )" + steps + "}");
        EXPECT_TRUE(r.scenario) << r.where << ": " << r.why;
        if (!executor->Initialized()) Frames(1);
        executor->ForceInsertScenario(r.scenario);
        return r.scenario;
    }
    bool Done() const { return Completed() == std::vector<std::string>{"Flow"}; }
    int Errors(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.Of(engine::LogType::Error)) n += line == text;
        return n;
    }
};

}  // namespace atoll_test
