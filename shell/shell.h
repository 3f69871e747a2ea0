#pragma once

// Start-up, main menu and the shell window. The configuration store is in settings/.
namespace shell {}
