// Placeholder so the library exists before its first source lands.
namespace lang {
void linkAnchor() {}
}  // namespace lang
