// Placeholder so the library exists before its first source lands.
namespace shell {
void linkAnchor() {}
}  // namespace shell
