#include "gui/reports/change_record_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/reports/change_audit.h"
#include "core/sys/messages.h"
#include "gui/app/orvo_app.h"
#include "gui/screens/browser_window.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

ChangeRecordWindow::ChangeRecordWindow(OrvoApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle(FromCp("  Protokol zmen"));
  auto* form = new QFormLayout;
  auto field = [&](const char* label, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    form->addRow(FromCp(label), edit);
    return edit;
  };
  from_ = field("Od data (dd.mm.rrrr):", "from");
  to_ = field("Do data (dd.mm.rrrr):", "to");
  user_ = field("Uzivatel:", "user");
  file_ = field("Soubor (cast nazvu):", "file");
  document_ = field("Doklad (cast identifikace):", "document");
  auto* proved = new QPushButton(FromCp("  Proved"), this);
  proved->setObjectName("proved");
  auto* konec = new QPushButton(FromCp("  Konec"), this);
  connect(proved, &QPushButton::clicked, this, [this] { app_.Guard([&] { Show(); }); });
  connect(konec, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(proved);
  buttons->addWidget(konec);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  proved->setDefault(true);
}

void ChangeRecordWindow::Run() { app_.ExecModal(*this); }

void ChangeRecordWindow::Show() {
  Session& session = app_.session();
  ChangeLogFilter filter{ToCp(from_->text().trimmed()), ToCp(to_->text().trimmed()), ToCp(user_->text().trimmed()),
                         ToCp(file_->text().trimmed()), ToCp(document_->text().trimmed())};
  ProtZmen(session, session.scrHandOver, filter, [&] {
    BrowserHooks hooks = app_.BrowserHooksFor(this);
    hooks.extraCaption = "  Vratit zmenu";
    hooks.extraAction = [&session](int row) {
      int year = 0, line = 0;
      if (!ChangeTableRow(session.env, row, &year, &line)) return;
      if (!AskYesNo(session.env, "Vratit zmenu z radku " + std::to_string(line) + " protokolu " +
                                     std::to_string(year) + " ?")) {
        return;
      }
      UndoChange(session, year, line);
    };
    BrowserWindow browser(session.env, session.browser, session.office, hooks, this);
    browser.Show();
  });
}

}  // namespace orvo::gui
