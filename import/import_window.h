// What the import's pages ask of the import window they lie on, as a typed interface inside the
// folder: the mode, the fixed-columns state and the pages others reach.
#pragma once

namespace gui {
class Window;
}

namespace qsoimport {

class TABQSOIMPORTFIELDS;
class TABQSOIMPORTDBFNAMES;

class ImportWindow {
 public:
  static constexpr int kAscii = 1;
  static constexpr int kAdif = 2;
  static constexpr int kDbase = 3;

  virtual int GETIMPORTMODE() const = 0;
  // TRUE when an ASCII input has fixed columns, FALSE when its fields are delimited.
  virtual bool GETASCIIFIXEDSTATE() const = 0;
  virtual void SETASCIIFIXEDSTATE(bool fixed) = 0;
  // Tab page 4; null until the pages are made.
  virtual TABQSOIMPORTFIELDS* fieldsPage() const = 0;
  // Tab page 5; null until the pages are made.
  virtual TABQSOIMPORTDBFNAMES* dbfPage() const = 0;

 protected:
  ~ImportWindow() = default;
};

// The import window that owns `page`; null when its owner is none.
ImportWindow* importWindowOf(const gui::Window& page);

}  // namespace qsoimport
