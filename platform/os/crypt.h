// CRYPT: a keyed, self-inverse byte scrambler for settings that should not be stored readable
// at a glance (passwords in configuration files). Each byte is XORed with a keystream that
// depends only on the key and the byte's position, so CRYPT(CRYPT(t, k), k) == t for every
// byte string t. It keeps casual eyes off a value; it is not encryption.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Scrambles (or unscrambles) the bytes of `text` with `key`. The result has the same length and
// may hold any byte value, NUL included. The key comes from the caller's settings, never from here.
std::string CRYPT(std::string_view text, std::string_view key);

}  // namespace os
