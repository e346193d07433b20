#pragma once

#include <functional>

class QWidget;

namespace orv {

// Runs the work once, when the widget is first shown, before it is painted. Panels hidden at
// start measure their text only then, so a window opens without laying out what it hides.
void onFirstShow(QWidget *widget, std::function<void()> work);

// Runs the work once, as soon as the window has been painted for the first time (after its
// first frame is on the screen, not during it). For what the first frame need not wait for.
void afterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace orv
