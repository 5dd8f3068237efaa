/*
 * Provides Qt views over the desk's four core models, each held by reference: a key or button goes
 * into the model, and the widget redraws from the model's texts, converted with FromCp. The
 * calculator and expression windows share the same rule for their decimals field: an edit reaches
 * the model only when the field loses focus, and only if the user changed it; the field is then
 * rewritten from the model's own text. The calendar writes each selection back to its model, and
 * the clock polls the injected Clock once a second. ShowDeskWindow is the common path that
 * reparents a tool under its owner and brings it forward.
 */
#include "gui/desk/desk_windows.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "gui/sys/qt_text.h"

namespace orvo::gui {

namespace {

// The style hint lets Qt fall back to another fixed-pitch family when Courier New is not
// installed.
QFont Mono() {
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  return font;
}

// A sunken, right-aligned panel sized for the calculator's entry and result lines.
QLabel* Display(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(Mono());
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(260);
  return label;
}

// The placement 40 pixels from the right and 50 from the bottom edge.
QPoint NearBottomRight(const QWidget* window) {
  // Without a primary screen a 1024x768 area is assumed. Example: with an available area of
  // (0,0)-(1919,1039) and a size hint of 280x300, the window goes to (1919-40-280, 1039-50-300) =
  // (1599, 689).
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize size = window->sizeHint();
  return {area.right() - 40 - size.width(), area.bottom() - 50 - size.height()};
}

}  // namespace

void ShowDeskWindow(QWidget* window, QWidget* owner, int left, int top) {
  // setParent resets the window flags and hides the widget, so Qt::Tool is passed again here and
  // show() follows below.
  if (window->parentWidget() != owner) {
    window->setParent(owner, Qt::Tool);
  }
  // A window that already had this parent still gets the tool flag.
  window->setWindowFlag(Qt::Tool, true);
  // top is read only when left is not negative; -1 keeps the current position.
  if (left >= 0) window->move(left, top);
  window->show();
  window->raise();
  window->activateWindow();
}

// --- calculator ---------------------------------------------------------------

CalculatorWindow::CalculatorWindow(TCalcul& model, QWidget* parent) : QWidget(parent, Qt::Tool), model_(model) {
  // Object names let the window and its fields be looked up with findChild.
  setObjectName("CalculatorWindow");
  setWindowTitle(" Kalkulacka");
  auto* grid = new QGridLayout(this);
  entry_ = Display(this);
  entry_->setObjectName("entry");
  result_ = Display(this);
  result_->setObjectName("result");
  grid->addWidget(entry_, 0, 0, 1, 4);
  grid->addWidget(result_, 1, 0, 1, 4);
  // Each keypad button sends the first character of its label to Press, the same path a typed key
  // takes; the comma button sends ','.
  const char* rows[4][4] = {{"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ",", "=", "+"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const char key = rows[r][c][0];
      auto* button = new QPushButton(rows[r][c], this);
      button->setObjectName(QString("Button") + rows[r][c]);
      // Clicking a key button leaves keyboard focus on the window, so typed keys keep reaching
      // keyPressEvent.
      button->setFocusPolicy(Qt::NoFocus);
      connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
      grid->addWidget(button, 2 + r, c);
    }
  }
  // Action buttons call the model and then redraw, because these model calls, unlike Press, do not
  // refresh the display themselves.
  auto addAction = [&](const char* text, int row, int col, const std::function<void()>& act) {
    auto* button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, act] {
      act();
      Refresh();
    });
    grid->addWidget(button, row, col);
  };
  addAction("Zpet", 6, 0, [this] { model_.Back(); });
  addAction("&CE", 6, 1, [this] { model_.ClearEntry(); });
  addAction("C", 6, 2, [this] { model_.Clear(); });
  // The '&' marks the Alt mnemonic; the leading blanks are part of the shown label.
  addAction("  &Konec", 6, 3, [this] { close(); });
  grid->addWidget(new QLabel("Pocet des. mist:", this), 7, 0, 1, 2);
  decimals_ = new QLineEdit(FromCp(model_.DecimalsText()), this);
  decimals_->setObjectName("decimals");
  decimals_->installEventFilter(this);
  // The field is entered by a click only: the window's keys are the
  // calculator's, and the preset stays until the user changes it.
  decimals_->setFocusPolicy(Qt::ClickFocus);
  grid->addWidget(decimals_, 7, 2, 1, 2);
  // The window itself must be able to take focus so that keyPressEvent receives the calculator's
  // keys.
  setFocusPolicy(Qt::StrongFocus);
  Refresh();
}

void CalculatorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus goes to the window, not to the decimals field, so the first typed key reaches the model.
  setFocus();
}

void CalculatorWindow::ShowReset() {
  // Each time DeskHost shows the calculator, the model is reset, the display redrawn and the
  // window placed near the bottom right again.
  model_.Reset();
  Refresh();
  move(NearBottomRight(this));
}

void CalculatorWindow::Press(char key) {
  model_.Key(key);
  Refresh();
}

QString CalculatorWindow::ResultShown() const { return result_->text(); }

void CalculatorWindow::Refresh() {
  entry_->setText(FromCp(model_.Entry()));
  result_->setText(FromCp(model_.Display()));
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter map to '\r', Escape to 27, Backspace to 8, and any other single ASCII
  // character to itself; a key that maps to 0 (such as a non-ASCII letter), or that the model
  // rejects, goes to QWidget's handler.
  const QString text = event->text();
  char key = 0;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = '\r';
  } else if (event->key() == Qt::Key_Escape) {
    key = 27;
  } else if (event->key() == Qt::Key_Backspace) {
    key = 8;
  } else if (text.size() == 1 && text[0].unicode() < 128) {
    key = static_cast<char>(text[0].unicode());
  }
  if (key != 0 && model_.Key(key)) {
    Refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == decimals_) {
    // The field is filtered here so that its value is committed on focus loss rather than on each
    // keystroke.
    if (event->type() == QEvent::FocusIn) {
      // Typing replaces the number; leaving it untouched keeps it.
      QTimer::singleShot(0, decimals_, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
      // isModified is set only by user edits, so an untouched field leaves the model's value
      // alone; setText then shows the value the model kept and clears the flag.
      if (decimals_->isModified()) model_.LeaveDecimals(ToCp(decimals_->text()));
      decimals_->setText(FromCp(model_.DecimalsText()));
      Refresh();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter moves focus back to the window, which commits the field through FocusOut; the key is
      // consumed so it does not also reach the calculator as its Enter key.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        setFocus();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- expression window --------------------------------------------------------

ExpressionWindow::ExpressionWindow(TAVyraz& model, QWidget* parent) : QWidget(parent, Qt::Tool), model_(model) {
  setObjectName("ExpressionWindow");
  setWindowTitle(" Vypocet hodnoty aritmetickeho vyrazu");
  auto* grid = new QGridLayout(this);
  expression_ = new QLineEdit(this);
  expression_->setObjectName("expression");
  expression_->setMinimumWidth(360);
  // The expression field is filtered so that Enter computes.
  expression_->installEventFilter(this);
  result_ = new QLineEdit(this);
  result_->setObjectName("result");
  result_->setReadOnly(true);
  result_->setFont(Mono());
  // The decimals field follows the same commit-on-focus-loss rule as the calculator's.
  decimals_ = new QLineEdit(FromCp(model_.DecimalsText()), this);
  decimals_->setObjectName("decimals");
  decimals_->installEventFilter(this);
  grid->addWidget(new QLabel("Aritmeticky vyraz:", this), 0, 0);
  grid->addWidget(expression_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Vysledek:", this), 1, 0);
  grid->addWidget(result_, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Pocet desetinnych mist:", this), 2, 0);
  grid->addWidget(decimals_, 2, 1);
  auto* compute = new QPushButton("  Vypocet", this);
  auto* close = new QPushButton("  Konec", this);
  connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });
  grid->addWidget(compute, 3, 1);
  grid->addWidget(close, 3, 2);
}

void ExpressionWindow::Compute() {
  // Clicking the compute button takes focus from the decimals field, so an edited count is
  // committed by FocusOut before this runs.
  model_.Expression = ToCp(expression_->text());
  model_.Compute();
  // The result text is whatever the model produced, converted with FromCp.
  result_->setText(FromCp(model_.Result()));
}

QString ExpressionWindow::ResultShown() const { return result_->text(); }

bool ExpressionWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter computes on key release; Enter in the decimals field does not compute.
  if (watched == expression_ && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) Compute();
  } else if (watched == decimals_) {
    if (event->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, decimals_, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
      // Unlike the calculator, a changed decimal count shows in the result only at the next
      // Compute.
      if (decimals_->isModified()) model_.LeaveDecimals(ToCp(decimals_->text()));
      decimals_->setText(FromCp(model_.DecimalsText()));
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ExpressionWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  expression_->setFocus();
}

// --- calendar -------------------------------------------------------------------

CalendarWindow::CalendarWindow(TKalendar& model, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(model), clock_(clock) {
  setObjectName("CalendarWindow");
  setWindowTitle(" Kalendar");
  auto* layout = new QVBoxLayout(this);
  calendar_ = new QCalendarWidget(this);
  // Weeks start on Monday.
  calendar_->setFirstDayOfWeek(Qt::Monday);
  layout->addWidget(calendar_);
  // Activating a date (double-click or Enter) closes the window, and closeEvent stores the date in
  // the model.
  connect(calendar_, &QCalendarWidget::activated, this, [this] { close(); });
  connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
    const QDate d = calendar_->selectedDate();
    // Each new selection is written to the model at once, not only on close.
    model_.Select(d.year(), d.month(), d.day());
  });
}

void CalendarWindow::ShowToday() {
  // The model turns the clock's time into a date, and the widget shows the date the model then
  // holds; setCurrentPage turns the view to that month.
  model_.Show(clock_.Now());
  const QDate today(model_.Year(), model_.Month(), model_.Day());
  calendar_->setSelectedDate(today);
  calendar_->setCurrentPage(today.year(), today.month());
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
  // The selected date is written again on close, so the model holds the last selection however the
  // window was closed.
  const QDate d = calendar_->selectedDate();
  model_.Select(d.year(), d.month(), d.day());
  QWidget::closeEvent(event);
}

// --- clock ----------------------------------------------------------------------

ClockWindow::ClockWindow(THodiny& model, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(model), clock_(clock) {
  setObjectName("ClockWindow");
  setWindowTitle(" Hodiny");
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(FromCp(model_.Label()), this);
  label_->setAlignment(Qt::AlignCenter);
  QFont font = label_->font();
  // The label's font is twice the default point size.
  font.setPointSize(font.pointSize() * 2);
  label_->setFont(font);
  label_->setMinimumWidth(160);
  layout->addWidget(label_);
  // The timer is a child of the window and runs from construction, also while the window is
  // hidden; DeskHost::Show calls Tick first so the label is current at once.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_->start();
}

void ClockWindow::Tick() {
  // The model takes the time from the injected clock and decides the label text.
  model_.Tick(clock_.Now());
  label_->setText(FromCp(model_.Label()));
}

QString ClockWindow::Shown() const { return label_->text(); }

}  // namespace orvo::gui
