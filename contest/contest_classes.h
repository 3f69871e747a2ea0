// Registers the classes of contest evaluation by name: the evaluation window and its pages, the
// live score windows and the contest-number window, with their layouts, and the layouts of the
// DIG QSO party score windows. Called once at start-up.
#pragma once

namespace contest {

void registerContestClasses();

}  // namespace contest
