// The window classes and layouts of every folder, registered as the program needs them before
// its shell opens. The shell's own classes come first, apart (shell::registerProgramClasses).
#pragma once

namespace velmar {

void registerFolderClasses();

}  // namespace velmar
