#pragma once
// The short lesson the level-up panel asks for while the tutorial runs: the panel's buttons stay
// blocked for a moment, then its close button is pointed at until tapped. Built in code, never
// shipped as a file (a file would start it at every launch).
#include <memory>

#include "tutorial/TutorialScenario.h"

namespace Tutorial::Scenario {

std::shared_ptr<TutorialScenario> BuildRewardLevelTutorial();

}  // namespace Tutorial::Scenario
