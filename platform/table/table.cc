// Placeholder so the library exists before its first source lands.
namespace table {
void linkAnchor() {}
}  // namespace table
