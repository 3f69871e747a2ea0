// Message boxes, context menus, common dialogs, help, printing and grabbing on the desktop.
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/painter_canvas.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/os/paths.h"
#include "platform/xbase/error_handler.h"

namespace gui::qt {
namespace {

QWidget* parentOf(Screen::Impl& impl, Handle owner) {
  Window* w = findWindow(owner);
  if (!w) w = activeWindow();
  if (!w) return nullptr;
  Mirror* m = impl.mirror(w->topLevel()->handle());
  return m ? m->frame.data() : nullptr;
}

// A Qt dialog or menu for one modal run, made on the heap. What runs during its loop (the model's
// timers and posted messages) may end the window it lies over, and that window's widget takes
// its children along: the run then ends as cancelled (QDialog::exec and QMenu::exec notice),
// where a dialog on the stack would be freed twice.
template <class D>
class ModalRun {
 public:
  template <class... A>
  explicit ModalRun(A&&... args) : dialog_(new D(std::forward<A>(args)...)) {}
  ~ModalRun() {
    if (dialog_) dialog_->deleteLater();
  }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

  D* operator->() const { return dialog_.data(); }
  D& operator*() const { return *dialog_; }
  // False once the dialog is gone.
  explicit operator bool() const { return !dialog_.isNull(); }
  // The dialog's loop: true when it was accepted and is still there.
  bool accepted() { return dialog_ && dialog_->exec() == QDialog::Accepted && dialog_; }

 private:
  QPointer<D> dialog_;
};

QMessageBox::StandardButton standardButton(int answer) {
  switch (answer) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

QMessageBox::Icon boxIcon(std::uint32_t icon) {
  switch (icon) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// "Databases (*.DBF *.dbf)": patterns match without regard to case, as the file names did.
QString filterText(const FileFilter& f) {
  QStringList patterns;
  for (const QString& p : qs(f.pattern).split(';', Qt::SkipEmptyParts)) {
    const QString t = p.trimmed();
    patterns << t;
    if (t.toLower() != t) patterns << t.toLower();
    if (t.toUpper() != t) patterns << t.toUpper();
  }
  patterns.removeDuplicates();
  return qs(f.description.empty() ? f.pattern : f.description) + " (" + patterns.join(' ') + ")";
}

// Folders and names are kept the Windows way ("C:\LOG\", "Velcfg\*.ini", letters other than on
// disk); the dialog finds only the native path.
QString nativePath(const std::string& path) {
  return qs(os::resolvePath(path));
}

bool runFileDialog(FileDialog& d, QWidget* parent) {
  ModalRun<QFileDialog> q(parent, qs(d.caption()));
  q->setOption(QFileDialog::DontUseNativeDialog);
  const bool save = d.kind() == CommonDialog::Kind::kSaveFile;
  q->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  q->setFileMode(save            ? QFileDialog::AnyFile
                 : d.multiSelect ? QFileDialog::ExistingFiles
                                 : QFileDialog::ExistingFile);
  QStringList filters;
  for (const FileFilter& f : d.filters) filters << filterText(f);
  if (!filters.isEmpty()) {
    q->setNameFilters(filters);
    if (d.filterIndex >= 0 && d.filterIndex < filters.size())
      q->selectNameFilter(filters[d.filterIndex]);
  }
  if (!d.initialFolder.empty()) q->setDirectory(nativePath(d.initialFolder));
  if (d.fileName.find_first_of("*?") != std::string::npos) {
    // A folder with a mask ("C:\LOG\*.DBF"): the folder to start in, the mask as the filter.
    const QFileInfo spec(nativePath(d.fileName));
    if (d.initialFolder.empty() && spec.path() != ".") q->setDirectory(spec.path());
    if (filters.isEmpty()) q->setNameFilter(spec.fileName());
  } else if (!d.fileName.empty()) {
    q->selectFile(nativePath(d.fileName));
  }
  if (!q.accepted() || q->selectedFiles().isEmpty()) return false;
  d.fileNames.clear();
  for (const QString& f : q->selectedFiles()) d.fileNames.push_back(f.toStdString());
  d.fileName = d.fileNames.front();
  d.filterIndex = int(filters.indexOf(q->selectedNameFilter()));
  if (d.filterIndex < 0) d.filterIndex = 0;
  return true;
}

bool runFolderDialog(FolderDialog& d, QWidget* parent) {
  ModalRun<QFileDialog> q(parent, qs(d.caption()));
  q->setOption(QFileDialog::DontUseNativeDialog);
  q->setFileMode(QFileDialog::Directory);
  q->setOption(QFileDialog::ShowDirsOnly);
  if (!d.folderName.empty()) q->setDirectory(nativePath(d.folderName));
  if (!q.accepted() || q->selectedFiles().isEmpty()) return false;
  d.folderName = q->selectedFiles().front().toStdString();
  return true;
}

bool runColorDialog(ColorDialog& d, QWidget* parent) {
  ModalRun<QColorDialog> q(toQColor(Color{d.color}), parent);
  q->setOption(QColorDialog::DontUseNativeDialog);
  if (!d.caption().empty()) q->setWindowTitle(qs(d.caption()));
  if (!q.accepted()) return false;
  const QColor c = q->selectedColor();
  d.color = RGB(c.red(), c.green(), c.blue()).value;
  return true;
}

bool runFontDialog(FontDialog& d, QWidget* parent) {
  Font start(d.font.face, d.font.pointSize, d.font.bold ? FW_BOLD : FW_NORMAL);
  start.italic = d.font.italic;
  ModalRun<QFontDialog> q(toQFont(start), parent);
  q->setOption(QFontDialog::DontUseNativeDialog);
  if (!d.caption().empty()) q->setWindowTitle(qs(d.caption()));
  if (!q.accepted()) return false;
  const QFont f = q->selectedFont();
  // The family installed here is named; a face the caller gave keeps its name when it was not
  // changed, so settings write back what they read.
  const QString family = f.family();
  if (family != installedFamily(d.font.face)) d.font.face = family.toStdString();
  d.font.pointSize = f.pointSize();
  d.font.bold = f.bold();
  d.font.italic = f.italic();
  return true;
}

bool runPrintDialog(PrintDialog& d, QWidget* parent) {
  QPrinter printer;
  printer.setCopyCount(d.copies);
  ModalRun<QPrintDialog> q(&printer, parent);
  if (!d.caption().empty()) q->setWindowTitle(qs(d.caption()));
  if (!q.accepted()) return false;
  d.printerName = printer.printerName().toStdString();
  d.copies = printer.copyCount();
  return true;
}

void addMenuItems(QMenu& into, const Menu& menu, const MenuItem* popup) {
  const auto& items = popup ? popup->items() : menu.bar();
  for (const auto& item : items) {
    if (item->isSeparator()) {
      into.addSeparator();
    } else if (item->isPopup()) {
      QMenu* sub = into.addMenu(qs(item->caption()));
      sub->setEnabled(item->available());
      addMenuItems(*sub, menu, item.get());
    } else {
      QAction* a = into.addAction(qs(menu.displayText(*item)));
      a->setData(item->id());
      a->setEnabled(item->available());
      a->setCheckable(item->checked());
      a->setChecked(item->checked());
    }
  }
}

// Paints `draw` (given a painter and the page's size in device pixels) on one A4 page.
bool printPdf(const std::string& path, QSize source, const std::function<void(QPainter&)>& draw) {
  QPdfWriter writer(qs(path));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const QRect page(0, 0, writer.width(), writer.height());
  if (source.width() > 0 && source.height() > 0) {
    const double scale =
        std::min(double(page.width()) / source.width(), double(page.height()) / source.height());
    painter.scale(scale, scale);
  }
  draw(painter);
  return painter.end();
}

}  // namespace

int Screen::showMessageBox(const MessageBox& box) {
  impl_->sync();
  // A box no window owns lies over none: a passing window (the splash) would take it along.
  ModalRun<QMessageBox> q(box.owner() ? parentOf(*impl_, box.owner()) : nullptr);
  q->setWindowTitle(qs(box.title()));
  q->setText(qs(box.text()));
  q->setIcon(boxIcon(box.icon()));
  std::vector<std::pair<QAbstractButton*, int>> answers;
  for (int answer : box.buttons()) {
    QPushButton* b = q->addButton(standardButton(answer));
    answers.push_back({b, answer});
    if (answer == box.defaultAnswer()) q->setDefaultButton(b);
    if (answer == box.closeAnswer()) q->setEscapeButton(b);
  }
  q->exec();
  if (!q) return box.closeAnswer();
  for (const auto& [button, answer] : answers)
    if (q->clickedButton() == button) return answer;
  return box.closeAnswer();
}

int Screen::trackPopupMenu(const PopupMenuRequest& request) {
  impl_->sync();
  ModalRun<QMenu> menu(parentOf(*impl_, request.owner.handle()));
  addMenuItems(*menu, request.menu, request.popup);
  QPointer<QAction> chosen = menu->exec(QPoint(request.screenPoint.x, request.screenPoint.y));
  return chosen && chosen->data().isValid() ? chosen->data().toInt() : 0;
}

bool Screen::runCommonDialog(CommonDialog& dialog) {
  impl_->sync();
  QWidget* parent = parentOf(*impl_, dialog.owner());
  switch (dialog.kind()) {
    case CommonDialog::Kind::kOpenFile:
    case CommonDialog::Kind::kSaveFile:
      return runFileDialog(static_cast<FileDialog&>(dialog), parent);
    case CommonDialog::Kind::kFolder:
      return runFolderDialog(static_cast<FolderDialog&>(dialog), parent);
    case CommonDialog::Kind::kColor:
      return runColorDialog(static_cast<ColorDialog&>(dialog), parent);
    case CommonDialog::Kind::kFont:
      return runFontDialog(static_cast<FontDialog&>(dialog), parent);
    case CommonDialog::Kind::kPrint:
      return runPrintDialog(static_cast<PrintDialog&>(dialog), parent);
  }
  return false;
}

void Screen::showHelp(const HelpRequest& request) {
  // Our help is local HTML: the file, at the context's anchor.
  if (request.file.empty()) return;
  QUrl url = QUrl::fromLocalFile(qs(request.file));
  const QString context = qs(request.context).trimmed();
  if (!context.isEmpty()) url.setFragment(context);
  QDesktopServices::openUrl(url);
}

void Screen::printWindow(Window& w) {
  impl_->sync();
  Mirror* m = impl_->mirror(w.handle());
  QWidget* widget = m ? m->widget.data() : nullptr;
  if (!widget) return;
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::defaultPrinter().isNull()) {
    // No default printer: the user picks one, or a file.
    ModalRun<QPrintDialog> dialog(&printer, parentOf(*impl_, w.handle()));
    if (!dialog.accepted()) return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = std::min(double(page.width()) / std::max(1, widget->width()),
                                double(page.height()) / std::max(1, widget->height()));
  painter.scale(scale, scale);
  widget->render(&painter);
  painter.end();
}

bool Screen::grab(const Window& w, const std::string& path) {
  impl_->sync();
  Mirror* m = impl_->mirror(w.handle());
  QWidget* widget =
      m ? (m->type == MirrorType::kDocument ? m->widget.data() : m->frame.data()) : nullptr;
  if (!widget) return false;
  return widget->grab().save(qs(path), "PNG");
}

bool Screen::printToPdf(const Window& w, const std::string& path) {
  impl_->sync();
  Mirror* m = impl_->mirror(w.handle());
  QWidget* widget = m ? m->widget.data() : nullptr;
  if (!widget) return false;
  return printPdf(path, widget->size(), [widget](QPainter& p) { widget->render(&p); });
}

namespace {

// Paints the pages of `job` on a PDF file or a printer, each unit its millimetres on paper.
bool paintPages(QPagedPaintDevice& device, const PageJob& job, Screen::Impl& impl) {
  const QSizeF mm(job.pageSize.width * job.millimetresPerUnit,
                  job.pageSize.height * job.millimetresPerUnit);
  device.setPageSize(QPageSize(mm, QPageSize::Millimeter));
  device.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = double(device.width()) / job.pageSize.width;
  painter.scale(scale, scale);
  for (int i = 0; i < job.pageCount; ++i) {
    if (i > 0 && !device.newPage()) return false;
    PainterCanvas canvas(painter, job.pageSize);
    xbase::callAtBoundary([&] { job.paint(canvas, i); });
    // A long job keeps the model's windows (its progress window) drawn; input waits.
    impl.sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return painter.end();
}

bool validJob(const PageJob& job) {
  return job.pageCount > 0 && job.pageSize.width > 0 && job.pageSize.height > 0;
}

}  // namespace

bool Screen::writePdf(const std::string& path, const PageJob& job) {
  if (!validJob(job)) return false;
  QPdfWriter writer(qs(path));
  writer.setResolution(300);
  return paintPages(writer, job, *impl_);
}

bool Screen::hasDefaultPrinter() {
  return !QPrinterInfo::defaultPrinter().isNull();
}

bool Screen::printPages(const std::string& title, const PageJob& job) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull() || !validJob(job)) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(qs(title));
  printer.setFullPage(true);
  return paintPages(printer, job, *impl_);
}

bool printCanvasToPdf(Size size, const std::function<void(Canvas&)>& paint,
                      const std::string& path) {
  return printPdf(path, QSize(size.width, size.height), [&](QPainter& p) {
    PainterCanvas canvas(p, size);
    xbase::callAtBoundary([&] { paint(canvas); });
  });
}

}  // namespace gui::qt
