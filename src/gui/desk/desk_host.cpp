/*
 * Creates each desk tool window on first use, one of each, and shows it over whichever window
 * holds the user: the active modal widget, or the main window when none is active. The accessors
 * build their window with Owner() as parent and return the same window on later calls. Show then
 * resets or refreshes the tool's view and passes it to ShowDeskWindow, which reparents it under
 * the current owner. The help window is a text editor window over the desk's help model and is
 * reparented in ShowHelp when the owner has changed.
 */
#include "gui/desk/desk_host.h"

#include <QApplication>

#include <initializer_list>

#include "gui/desk/desk_windows.h"
#include "gui/desk/text_editor_window.h"

namespace orvo::gui {

DeskHost::DeskHost(Env& env, Desk& desk, const RunValues& run, QWidget* main)
    : env_(env), desk_(desk), run_(run), main_(main) {}

DeskHost::~DeskHost() {
  // Qt deletes a widget's children with their parent, so only windows left without a parent are
  // deleted here; deleting a parented one too would free it twice.
  for (QWidget* w : std::initializer_list<QWidget*>{calculator_, expression_, calendar_, clock_, help_}) {
    if (w != nullptr && w->parentWidget() == nullptr) delete w;
  }
}

QWidget* DeskHost::Owner() const {
  // A window opened while a modal dialog runs must be that dialog's child, or the modal dialog
  // blocks input to it.
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : main_;
}

CalculatorWindow* DeskHost::Calculator() {
  // Later calls return this same window, even if ShowDeskWindow has since moved it to another
  // parent.
  if (calculator_ == nullptr) calculator_ = new CalculatorWindow(desk_.calculator, Owner());
  return calculator_;
}

ExpressionWindow* DeskHost::Expression() {
  if (expression_ == nullptr) expression_ = new ExpressionWindow(desk_.expression, Owner());
  return expression_;
}

CalendarWindow* DeskHost::Calendar() {
  if (calendar_ == nullptr) calendar_ = new CalendarWindow(desk_.calendar, env_.clock, Owner());
  return calendar_;
}

ClockWindow* DeskHost::Clock() {
  if (clock_ == nullptr) clock_ = new ClockWindow(desk_.clock, env_.clock, Owner());
  return clock_;
}

void DeskHost::Show(DeskTool tool) {
  // The owner is taken once, before the accessors run, so a window created here already has it as
  // parent.
  QWidget* owner = Owner();
  switch (tool) {
    case DeskTool::Calculator: {
      CalculatorWindow* w = Calculator();
      w->ShowReset();
      // A left of -1 keeps the window where it is; for the calculator, ShowReset has just placed
      // it near the screen's bottom right.
      ShowDeskWindow(w, owner, -1, -1);
      break;
    }
    case DeskTool::Expression: {
      ExpressionWindow* w = Expression();
      ShowDeskWindow(w, owner, -1, -1);
      break;
    }
    case DeskTool::Calendar: {
      CalendarWindow* w = Calendar();
      w->ShowToday();
      ShowDeskWindow(w, owner, 20, 120);
      break;
    }
    case DeskTool::Clock: {
      ClockWindow* w = Clock();
      w->Tick();
      ShowDeskWindow(w, owner, 20, 40);
      break;
    }
  }
}

void DeskHost::ShowHelp(std::string_view topic) {
  // When the help model does not take the topic, the help window is neither created nor shown.
  if (!desk_.Help(run_, topic)) return;
  if (help_ == nullptr) {
    help_ = new TextEditorWindow(env_, desk_.help, Owner());
    // The calculator key goes back through Show, so the calculator is placed over the current
    // owner.
    help_->showCalculator = [this] { Show(DeskTool::Calculator); };
  } else if (help_->parentWidget() != Owner()) {
    // Passing the current flags keeps the window type, which the one-argument setParent drops;
    // reparenting hides the widget, hence the show() below.
    help_->setParent(Owner(), help_->windowFlags());
  }
  // Non-modal so the help does not block the window it is shown over; Present loads the help text,
  // and ShowFromTop turns on wrapping and scrolls to the start.
  help_->setModal(false);
  help_->Present();
  help_->ShowFromTop();
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace orvo::gui
