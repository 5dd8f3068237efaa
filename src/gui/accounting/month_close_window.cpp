/*
 * Builds the modal month-end close dialog over its TUctMesU model, moving text between the two
 * line edits and the model's Edit1 and Edit2 fields with a code-page conversion each way. Run
 * gives the model its period callback, lets FormShow fill the fields and then shows the dialog.
 * "Proved" copies the typed period into the model, calls Proved, refills both fields whatever the
 * outcome, and closes the dialog only after a close that succeeded.
 */
#include "gui/accounting/month_close_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/sys/messages.h"
#include "gui/app/orvo_app.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

MonthCloseWindow::MonthCloseWindow(OrvoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), model_(app.session(), app.session().engine) {
  setObjectName(QStringLiteral("TUctMesU"));
  setWindowTitle(FromCp(kMonthCloseCaption));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Soucasne obdobi:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Budouci obdobi:"), this), 1, 0);
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setReadOnly(true);
  edit1_->setFixedWidth(60);
  edit2_ = new QLineEdit(this);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setMaxLength(8);
  edit2_->setFixedWidth(60);
  grid->addWidget(edit1_, 0, 1);
  grid->addWidget(edit2_, 1, 1);
  proceed_ = new QPushButton(QStringLiteral("  Proved"), this);
  proceed_->setObjectName(QStringLiteral("BitBtn2"));
  auto* end = new QPushButton(QStringLiteral("  Konec"), this);
  end->setObjectName(QStringLiteral("BitBtn1"));
  grid->addWidget(proceed_, 2, 0);
  grid->addWidget(end, 2, 1);
  connect(proceed_, &QPushButton::clicked, this, [this] {
    app_.Guard([&] {
      // Proved works on the model's copy, so the typed text has to reach Edit2 before the call.
      model_.Edit2 = ToCp(edit2_->text());
      const bool moved = model_.Proved();
      // Refilled before the result is checked, so a refused close still shows what the model left
      // in its fields.
      Fill();
      if (!moved) {
        // On a refusal the cursor returns to the next-period field with its text selected, so
        // typing replaces it.
        edit2_->setFocus();
        edit2_->selectAll();
        return;
      }
      // The close said, the window goes: a second close is asked for again
      // from the menu, never one Enter away.
      InfoBox(app_.env(), model_.Done(), "Mesicni uzaverka");
      accept();
    });
  });
  connect(end, &QPushButton::clicked, this, &QDialog::accept);
}

void MonthCloseWindow::Fill() {
  edit1_->setText(FromCp(model_.Edit1));
  edit2_->setText(FromCp(model_.Edit2));
}

void MonthCloseWindow::Run(std::function<void(const std::string&)> periodChanged) {
  // Stored before FormShow, so the model already holds the callback on its first call.
  model_.periodChanged = std::move(periodChanged);
  model_.FormShow();
  Fill();
  edit2_->setFocus();
  edit2_->selectAll();
  app_.ExecModal(*this);
}

}  // namespace orvo::gui
