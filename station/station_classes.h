// The station-control classes the shell and the other windows make by name.
#pragma once

namespace station {

// Registers VELSERIAL, VELQSXERSERVER, VELROTORSERVER, VELROTORCLIENT and CATCONTROL. Called once
// at start, after the program's own classes.
void registerStationClasses();

}  // namespace station
