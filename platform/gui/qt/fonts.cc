#include "platform/gui/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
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

// What toQFont reads of a font, as a key.
std::string fontKey(const Font& font) {
  std::string key = font.face;
  key.push_back('\0');
  for (int v : {font.pointSize, font.pixelHeight, font.weight, int(font.italic),
                int(font.underline), int(font.strikeOut)}) {
    key += std::to_string(v);
    key.push_back(',');
  }
  return key;
}

// The kept fonts and advances belong to one application: fonts outliving it would hold its
// font engines.
struct Kept {
  std::unordered_map<std::string, std::unique_ptr<ShownFont>> fonts;
  std::unordered_map<std::string, int> advances;
  std::unordered_map<std::string, QList<QGlyphRun>> runs;
  const QCoreApplication* app = nullptr;
  void clear() {
    runs.clear();
    fonts.clear();
    advances.clear();
  }
};

Kept& kept() {
  static Kept k;
  QCoreApplication* app = QCoreApplication::instance();
  if (k.app != app) {
    k.clear();
    k.app = app;
    if (app)
      QObject::connect(app, &QObject::destroyed, [] {
        kept().clear();
        kept().app = nullptr;
      });
  }
  return k;
}

QList<QGlyphRun> layOutLine(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  QList<QGlyphRun> runs = line.glyphRuns();
  const qreal ascent = line.ascent();
  for (QGlyphRun& run : runs) {
    QList<QPointF> places = run.positions();
    for (QPointF& place : places) place.ry() -= ascent;
    run.setPositions(places);
  }
  return runs;
}

const ShownFont& shownFontIn(Kept& k, const std::string& key, const Font& font) {
  auto it = k.fonts.find(key);
  if (it == k.fonts.end()) {
    const QFont q = toQFont(font);
    it = k.fonts.emplace(key, std::make_unique<ShownFont>(ShownFont{q, QFontMetrics(q)})).first;
  }
  return *it->second;
}

}  // namespace

const ShownFont& shownFont(const Font& font) {
  Kept& k = kept();
  return shownFontIn(k, fontKey(font), font);
}

int textAdvance(const Font& font, std::string_view text) {
  if (text.empty()) return 0;
  Kept& k = kept();
  std::string key = fontKey(font);
  const std::size_t fontPart = key.size();
  key.push_back('\1');
  key.append(text);
  if (auto it = k.advances.find(key); it != k.advances.end()) return it->second;
  // A long-running program meets many texts: the kept ones are dropped now and then.
  if (k.advances.size() >= 16384) k.advances.clear();
  const ShownFont& shown = shownFontIn(k, key.substr(0, fontPart), font);
  const int advance =
      shown.metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  k.advances.emplace(std::move(key), advance);
  return advance;
}

const QList<QGlyphRun>* keptGlyphRuns(const Font& font, std::string_view text) {
  // Left-to-right scripts only (below U+0590, whose UTF-8 lead byte is 0xD6): a painter that
  // finds the direction from the text lays these out left to right too.
  if (font.underline || font.strikeOut || std::any_of(text.begin(), text.end(), [](char c) {
        return std::uint8_t(c) < 0x20 || std::uint8_t(c) >= 0xD6;
      }))
    return nullptr;
  Kept& k = kept();
  std::string key = fontKey(font);
  const std::size_t fontPart = key.size();
  key.push_back('\1');
  key.append(text);
  if (auto it = k.runs.find(key); it != k.runs.end()) return &it->second;
  if (k.runs.size() >= 16384) k.runs.clear();
  const ShownFont& shown = shownFontIn(k, key.substr(0, fontPart), font);
  QList<QGlyphRun> runs =
      layOutLine(shown.font, QString::fromUtf8(text.data(), qsizetype(text.size())));
  return &k.runs.emplace(std::move(key), std::move(runs)).first->second;
}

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
