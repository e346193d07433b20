#pragma once

#include <QFont>
#include <QStringList>

#include <thread>

// The faces the windows were designed with, mapped to installed families by explicit lists,
// so fontconfig never picks a sans face for Japanese or Chinese text.
namespace orv::fonts {

enum class Face {
    Mincho,   // "MS Mincho": Japanese serif
    Song,     // "宋体": Chinese serif
    Clerical, // "隶书": a brush face for the kana lessons
    UiSans,   // "MS Sans Serif": buttons, captions and the window font
};

QStringList families(Face face);

QFont pointFont(Face face, qreal points, bool bold = false);
QFont pixelFont(Face face, int pixels, bool bold = false);

// The window font of both programs (8 points), set once on the application.
QFont windowFont();

// Reads the system's font configuration on a second thread while the program starts up, so
// that the first text measured does not wait for it. Create it first thing in main(); it is
// joined when destroyed. Where fonts are not configured through fontconfig it does nothing.
class ConfigurationWarmUp {
public:
    ConfigurationWarmUp();
    ~ConfigurationWarmUp();
    ConfigurationWarmUp(const ConfigurationWarmUp &) = delete;
    ConfigurationWarmUp &operator=(const ConfigurationWarmUp &) = delete;

private:
    std::thread thread_;
};

} // namespace orv::fonts
