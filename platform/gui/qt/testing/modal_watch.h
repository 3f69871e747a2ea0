// A guard for offscreen tests on the desktop back end: a message box or modal dialog nobody
// answers would wait forever, so one still up after `limit` is a test failure (with its text)
// and is closed, and the test goes on. For tests only (gtest).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace gui::qt::testing {

class ModalWatch {
 public:
  explicit ModalWatch(std::chrono::milliseconds limit = std::chrono::seconds(20)) : limit_(limit) {
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }

 private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != seen_) {
      seen_ = modal;
      since_ = std::chrono::steady_clock::now();
      return;
    }
    if (!modal || std::chrono::steady_clock::now() - since_ < limit_) return;
    QString text = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + box->text();
    ADD_FAILURE() << "a modal window nobody answered: " << text.toStdString();
    seen_ = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  std::chrono::milliseconds limit_;
  QTimer timer_;
  QPointer<QWidget> seen_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

}  // namespace gui::qt::testing
