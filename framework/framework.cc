// Placeholder so the library exists before its first source lands.
namespace framework {
void linkAnchor() {}
}  // namespace framework
