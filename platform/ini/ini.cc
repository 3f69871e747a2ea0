// Placeholder so the library exists before its first source lands.
namespace ini {
void linkAnchor() {}
}  // namespace ini
