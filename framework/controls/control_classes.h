// Registers SLEBACKGROUND for calls and creation by name (with (owner, id), as the layouts make
// their fields): SHELL, OWNHANDLE, SAVE (read), SETKEY(key, action), SETREADONLY, SETREADWRITE,
// ENABLE, DISABLE. Needs the platform's classes registered first.
#pragma once

namespace framework {

void registerControlClasses();

}  // namespace framework
