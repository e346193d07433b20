#include "kana/windows/em_metrics.h"

#include <QFontMetricsF>
#include <QHash>

namespace pelomi {

int emHeight(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
}

qreal emBaseline(const QFont &font)
{
    // Centre the ink of an ideograph in the em: where each face puts its ideographs relative
    // to the baseline differs, and a fixed fraction would clip some of them.
    static QHash<QString, qreal> cache;
    const QString key = font.key();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("国"));
    const qreal em = emHeight(font);
    qreal baseline = em / 2 - ink.center().y();
    if (ink.isEmpty()) {
        baseline = em * 0.88;
    }
    cache.insert(key, baseline);
    return baseline;
}

} // namespace pelomi
