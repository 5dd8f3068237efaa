/*
 * Makes, finds and narrows the push buttons of button rows; a button is found again by the Latin-1
 * object name it got when made.
 */
#include "gui/sys/named_buttons.h"

#include <QPushButton>
#include <QString>

#include <algorithm>

namespace orvo::gui {

QPushButton* MakeNamedButton(QWidget* owner, const char* name, const char* text, const char* hint,
                             std::function<void()> onClick) {
  auto* button = new QPushButton(QString::fromLatin1(text), owner);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  // Without auto-default and focus, Enter in the grid never presses a button, and a click leaves
  // the focus where it was.
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  // With owner as the context object, the connection ends when owner is destroyed.
  QObject::connect(button, &QPushButton::clicked, owner, std::move(onClick));
  return button;
}

QPushButton* FindNamedButton(const std::vector<QPushButton*>& buttons, const char* name) {
  for (QPushButton* b : buttons) {
    if (b->objectName() == QString::fromLatin1(name)) return b;
  }
  return nullptr;
}

void LetButtonsNarrowToText(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The minimum is the smaller of the style's hint and text plus icon plus 16, so it never rises
    // above the hint.
    button->setMinimumWidth(std::min(button->sizeHint().width(), text + icon + 16));
  }
}

}  // namespace orvo::gui
