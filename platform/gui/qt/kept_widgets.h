// The widgets of closed documents whose class keeps them (platform/gui/widget_keeping.h): the
// sub-window with its content and every control's widget, hidden in the MDI area, given
// again to the next document of the class. Making a few hundred widgets anew costs about as much
// as the rest of such a window's opening. A widget given again is first made as a fresh one of
// its kind would be (its text, palette, font, state), and the sync then shows the new window's
// model on it as on a new widget; a widget no control takes stays hidden.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/qt/screen_impl.h"

class QMdiArea;

namespace gui::qt {

class KeptWidgets {
 public:
  KeptWidgets() = default;
  ~KeptWidgets();
  KeptWidgets(const KeptWidgets&) = delete;
  KeptWidgets& operator=(const KeptWidgets&) = delete;

  // A mirror was made for `w`: documents of keeping classes and the windows in them are noted.
  void noteMade(Window& w, const Mirror& m);
  // The kept sub-window of document `w`'s class, placed in `area`; false when none is kept.
  bool takeDocument(Window& w, QMdiArea& area, Mirror& m);
  // A kept widget for control `w` in `parent`, made fresh; false when none fits.
  bool takeControl(Window& w, QWidget* parent, Mirror& m);
  // The mirror of window `h`, which is gone: true when its widget is kept (and must not be
  // deleted).
  bool keep(Handle h, Mirror& m);
  // After a sync: the kept widgets no control of a window given them took are hidden.
  void settle();
  // Every kept widget deleted (before the application ends).
  void clear();

 private:
  struct Node {
    std::string key;  // the place in its document; empty for the document itself
    Handle document = kNoHandle;
    std::string documentClass;
  };
  struct Widget {
    QPointer<QWidget> widget;
    MirrorType type = MirrorType::kCanvas;
    // The control's own colours the widget shows (Mirror::colours), kept with them.
    decltype(Mirror::colours) colours;
  };
  using Widgets = std::unordered_map<std::string, Widget>;
  struct Tree {
    Handle closed = kNoHandle;  // the document it was kept from
    QPointer<QWidget> frame;    // its sub-window; null while the document's widgets are kept
    QPointer<QWidget> content;
    Widgets widgets;
  };

  // The kept tree of the closing document `node.document`, started when it is the first of its
  // widgets kept; an older tree of the class is deleted then.
  Tree& closing(const Node& node);

  std::unordered_map<Handle, Node> nodes_;      // live windows of keeping documents
  std::unordered_map<std::string, Tree> kept_;  // by document class
  std::unordered_map<Handle, Widgets> spare_;   // kept widgets a live document has not taken
  std::vector<Handle> unsettled_;               // documents given kept widgets since the sync began
};

}  // namespace gui::qt
