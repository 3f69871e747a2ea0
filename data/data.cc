// Placeholder so the library exists before its first source lands.
namespace data {
void linkAnchor() {}
}  // namespace data
