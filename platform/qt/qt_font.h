#pragma once

#include "platform/draw/font.h"

#include <QFont>
#include <QFontMetricsF>
#include <optional>

// The toolkit font behind a CFont: pixel size |lfHeight| (logical units), hinting and kerning off, so that
// measuring and drawing agree at every scale.
struct CFont::Impl {
    explicit Impl(const LOGFONT& lf);

    QFont font;
    const QFontMetricsF& Metrics();

private:
    std::optional<QFontMetricsF> m_metrics;
};

QFont ToQFont(const LOGFONT& lf);
