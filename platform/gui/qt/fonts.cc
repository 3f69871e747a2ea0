#include "platform/gui/qt/fonts.h"

#include <QFontDatabase>
#include <algorithm>
#include <unordered_map>

namespace gui::qt {

namespace {

QString lookUpFamily(const std::string& face) {
  const std::string family = substituteFamily(face);
  if (QFontDatabase::hasFamily(QString::fromStdString(family)))
    return QString::fromStdString(family);
  const std::string fallback = fallbackFamily(family);
  if (!fallback.empty() && QFontDatabase::hasFamily(QString::fromStdString(fallback)))
    return QString::fromStdString(fallback);
  // An unknown face that is not installed either: the dialog font's family.
  const std::string sans = substituteFamily("MS Shell Dlg");
  if (QFontDatabase::hasFamily(QString::fromStdString(sans))) return QString::fromStdString(sans);
  return QString::fromStdString(fallbackFamily(sans));
}

}  // namespace

QString installedFamily(const std::string& face) {
  // Asking the font database goes through fontconfig's substitution every time, which costs more
  // than drawing the text; the installed families do not change while the program runs.
  static std::unordered_map<std::string, QString> known;
  auto it = known.find(face);
  if (it == known.end()) it = known.emplace(face, lookUpFamily(face)).first;
  return it->second;
}

QFont toQFont(const Font& font) {
  QFont q(installedFamily(font.face));
  if (font.pixelHeight > 0)
    q.setPixelSize(font.pixelHeight);
  else
    q.setPointSize(font.pointSize > 0 ? font.pointSize : 8);
  const int weight = font.weight > 0 ? std::clamp(font.weight, 100, 900) : FW_NORMAL;
  q.setWeight(static_cast<QFont::Weight>(weight));
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikeOut);
  if (font.fixedPitch()) q.setStyleHint(QFont::TypeWriter);
  return q;
}

}  // namespace gui::qt
