/*
 * Builds the toolkit font from a LOGFONT once, when the Impl is constructed, and its metrics only
 * when first asked for.
 */
#include "platform/qt/qt_font.h"

#include "platform/qt/qt_text.h"

#include <algorithm>

QFont ToQFont(const LOGFONT& lf)
{
    QFont f(ToQString(lf.Face()));
    f.setPixelSize(lf.EmHeight());
    // A weight of 0 means the default and becomes FW_NORMAL. Others are held to the 1 to 1000 that
    // QFont accepts, so 1200 becomes 1000.
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);

    QFont::StyleHint hint = QFont::AnyStyle;
    // The high four bits hold the family and the low two the pitch, so each is masked out before
    // comparing.
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        hint = QFont::Serif;
        break;
    case FF_SWISS:
        hint = QFont::SansSerif;
        break;
    case FF_MODERN:
        hint = QFont::TypeWriter;
        break;
    case FF_SCRIPT:
        hint = QFont::Cursive;
        break;
    case FF_DECORATIVE:
        hint = QFont::Decorative;
        break;
    default:
        break;
    }
    // The hint guides the choice of a substitute when the named face is not installed.
    f.setStyleHint(hint);
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        f.setFixedPitch(true);
    return f;
}

CFont::Impl::Impl(const LOGFONT& lf)
    : font(ToQFont(lf))
{
}

const QFontMetricsF& CFont::Impl::Metrics()
{
    // The metrics are kept from the first call on; changing the font after that would leave them
    // describing the old one.
    if (!m_metrics)
        m_metrics.emplace(font);
    return *m_metrics;
}
