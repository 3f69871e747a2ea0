// Registers the classes of contest evaluation by name: the evaluation window and its pages with
// their layouts. Called once at start-up.
#pragma once

namespace contest {

void registerContestClasses();

}  // namespace contest
