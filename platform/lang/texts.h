// Message texts by number for the whole runtime, German or English, and the German/English
// literal-pair helper. GUI thread only, like the runtime settings.
#pragma once

#include <string>
#include <string_view>

namespace lang {

// The resource file that stands in for a language library: "<folder>/VELMARGE.DLL" (any case)
// maps to "<folder>/lang/VELMARGE.txt", "<folder>/VELMARUK.DLL" to "<folder>/lang/VELMARUK.txt".
// `libraryPath` is already a host path (its folder is used as given); any other file name
// gives "".
std::string resourcePathFor(std::string_view libraryPath);

// Replaces the loaded texts by those of the library's resource file. Always releases the previous
// texts first. Returns false, with no texts loaded, when the name is unknown or the file is
// missing or malformed; the program treats that silently and shows its built-in texts.
bool load(std::string_view libraryPath);

// Releases the loaded texts; every number then reads as "".
void unload();

// The text of `number`, "" when the number or the file is missing.
std::string text(int number);

// The text of `number`, or `builtin` when the loaded texts lack it or hold it empty.
std::string textOr(int number, std::string_view builtin);

// `de` when the runtime language is German, else `en`.
std::string pick(std::string_view de, std::string_view en);

}  // namespace lang
