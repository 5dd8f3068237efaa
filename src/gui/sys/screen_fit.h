// Every window of the application on the screen: a top-level window that
// is shown is made at least as wide as its caption needs (so that the title
// bar does not cut it), at most as large as the available screen area, and
// moved so that its frame lies inside that area.
#pragma once

class QRect;
class QString;
class QWidget;

namespace orvo::gui {

// Installs the watch over the windows once per process.
void KeepWindowsOnScreen();

// The width a window needs for its caption, the window icon and the title
// bar's buttons to fit the title bar uncut.
int CaptionWidth(const QString& caption);

// The available area of the screen the window is on (the primary screen
// without one).
QRect WindowArea(const QWidget* window);

// Moves the window so that its frame ends `right` pixels from the right
// edge and `bottom` pixels from the bottom edge of the available area (or
// at its top when it is higher than that leaves).
void PlaceFromBottomRight(QWidget* window, int right, int bottom);

// A window whose width the system fixes by its content (the information
// window) keeps it: it is not widened to its caption.
void KeepOwnWidth(QWidget* window);

// Fits one window now, as the watch does when it is shown.
void FitOnScreen(QWidget* window);

}  // namespace orvo::gui
