// Composes the shipped pictures of resources/images/ from the icon themes installed under
// /usr/share/icons (tango-icon-theme, adwaita-icon-theme):
//
//   compose_images <icon root> <picture list> <strip legend> <output folder>
//
// The picture list has one line per picture: NAME WIDTH HEIGHT SOURCE [bg=R,G,B] [offset=X,Y].
// SOURCE is a PNG below the icon root without ".png", or "-" for a plain background. A source of
// exactly the picture's size without options is copied byte for byte; otherwise the source is
// drawn centred (moved by the offset) on the background, transparent by default. The strip
// legend names the source of each 16 x 16 cell of the toolbar strip VELMARRIBBON below
// "Tango/16x16/". Every picture is written as NAME.png. The run fails on a missing or
// mis-sized source and on two strip cells with the same pixels.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/image_io.h"

namespace {

using gui::Image;

constexpr int kCell = 16;
constexpr int kCells = 132;
constexpr const char* kStripName = "VELMARRIBBON";
constexpr const char* kStripTheme = "Tango/16x16/";

struct Failure {
  std::string message;
};

std::vector<std::string> dataLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure{"cannot read " + path};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// "R,G,B" or "X,Y" as numbers.
std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) out.push_back(std::stoi(part));
  return out;
}

Image loadSource(const std::string& iconRoot, const std::string& source) {
  const std::string path = iconRoot + "/" + source + ".png";
  std::optional<Image> image = gui::readPng(path);
  if (!image) throw Failure{"cannot read the icon " + path};
  return *image;
}

void save(const std::string& path, const Image& image) {
  if (!gui::writePng(path, image)) throw Failure{"cannot write " + path};
}

void composePicture(const std::string& iconRoot, const std::string& line,
                    const std::string& outFolder) {
  std::istringstream in(line);
  std::string name, source;
  int width = 0, height = 0;
  if (!(in >> name >> width >> height >> source) || width <= 0 || height <= 0)
    throw Failure{"bad picture line: " + line};
  std::uint32_t background = 0;
  int dx = 0, dy = 0;
  bool plainCopy = true;
  for (std::string option; in >> option;) {
    plainCopy = false;
    if (option.rfind("bg=", 0) == 0) {
      std::vector<int> rgb = numbers(option.substr(3));
      if (rgb.size() != 3) throw Failure{"bad colour in: " + line};
      background = std::uint32_t(rgb[0]) << 24 | std::uint32_t(rgb[1]) << 16 |
                   std::uint32_t(rgb[2]) << 8 | 0xFF;
    } else if (option.rfind("offset=", 0) == 0) {
      std::vector<int> xy = numbers(option.substr(7));
      if (xy.size() != 2) throw Failure{"bad offset in: " + line};
      dx = xy[0];
      dy = xy[1];
    } else {
      throw Failure{"unknown option in: " + line};
    }
  }
  const std::string outPath = outFolder + "/" + name + ".png";
  Image picture(width, height, background);
  if (source != "-") {
    Image icon = loadSource(iconRoot, source);
    if (icon.width > width || icon.height > height)
      throw Failure{source + " is larger than " + name};
    if (plainCopy && icon.width == width && icon.height == height) {
      std::filesystem::copy_file(iconRoot + "/" + source + ".png", outPath,
                                 std::filesystem::copy_options::overwrite_existing);
      return;
    }
    picture.draw(icon, (width - icon.width) / 2 + dx, (height - icon.height) / 2 + dy);
  }
  save(outPath, picture);
}

void composeStrip(const std::string& iconRoot, const std::string& legendPath,
                  const std::string& outFolder) {
  Image strip(kCell * kCells, kCell);
  std::vector<bool> filled(kCells + 1, false);
  std::map<std::vector<std::uint8_t>, int> seen;  // cell pixels -> position
  for (const std::string& line : dataLines(legendPath)) {
    std::istringstream in(line);
    std::string number, meaning, source;
    if (!std::getline(in, number, '\t') || !std::getline(in, meaning, '\t') ||
        !std::getline(in, source, '\t'))
      throw Failure{"bad legend line: " + line};
    const int position = std::stoi(number);
    if (position < 1 || position > kCells || filled[position])
      throw Failure{"bad or repeated position in: " + line};
    Image cell = loadSource(iconRoot, kStripTheme + source);
    if (cell.width != kCell || cell.height != kCell) throw Failure{source + " is not 16 x 16"};
    auto [it, fresh] = seen.emplace(cell.pixels, position);
    if (!fresh)
      throw Failure{"positions " + std::to_string(it->second) + " and " + number +
                    " show the same picture"};
    strip.draw(cell, (position - 1) * kCell, 0);
    filled[position] = true;
  }
  for (int position = 1; position <= kCells; ++position)
    if (!filled[position]) throw Failure{"no picture for position " + std::to_string(position)};
  save(outFolder + "/" + kStripName + ".png", strip);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: compose_images <icon root> <picture list> <strip legend> <output "
                 "folder>\n");
    return 2;
  }
  try {
    for (const std::string& line : dataLines(argv[2])) composePicture(argv[1], line, argv[4]);
    composeStrip(argv[1], argv[3], argv[4]);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "compose_images: %s\n", failure.message.c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "compose_images: %s\n", error.what());
    return 1;
  }
  return 0;
}
