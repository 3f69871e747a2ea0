// Placeholder so the library exists before its first source lands.
namespace os {
void linkAnchor() {}
}  // namespace os
