#pragma once

#include <QColor>

#include <optional>

class QWidget;

namespace tangora {

// The system's colour-choice dialog behind a seam, so tests can confirm or cancel it.
class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    // The confirmed colour, or nothing when the learner cancels.
    virtual std::optional<QColor> pick(QWidget *parent, const QColor &initial) = 0;

    static ColourPicker &current();
    // Passing nullptr restores the real dialog.
    static void install(ColourPicker *picker);
};

} // namespace tangora
