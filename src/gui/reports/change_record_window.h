// "Servis" > "Protokol zmen": the filters of the change record, then its
// records in the dataset browser with a "Vratit zmenu" button of its own.
#pragma once

#include <QDialog>

class QLineEdit;

namespace orvo::gui {

class OrvoApp;

class ChangeRecordWindow : public QDialog {
  Q_OBJECT
 public:
  ChangeRecordWindow(OrvoApp& app, QWidget* parent = nullptr);
  void Run();
  // "  Proved": the records passing the filters, in the browser.
  void Show();

 private:
  OrvoApp& app_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* user_;
  QLineEdit* file_;
  QLineEdit* document_;
};

}  // namespace orvo::gui
