/*
 * Fills and compares font descriptions and ties each CFont to the toolkit object built from its
 * description. CreateFontIndirect stores a description and drops the old object; GetImpl builds
 * the new one at the next use.
 */
#include "platform/draw/font.h"

#include "platform/qt/qt_font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

std::string LOGFONT::Face() const
{
    return std::string(lfFaceName, strnlen(lfFaceName, LF_FACESIZE));
}

int LOGFONT::EmHeight() const
{
    if (lfHeight == 0)
        return 35;
    return lfHeight == std::numeric_limits<LONG>::min() ? std::numeric_limits<LONG>::max() : std::abs(lfHeight);
}

void LOGFONT::SetFace(const std::string& face)
{
    // Clearing the whole array first supplies the terminator: a face of 40 bytes keeps 31 and a
    // zero.
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    std::memcpy(lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
}

bool LOGFONT::operator==(const LOGFONT& o) const
{
    // Faces compare as strings, so bytes after the terminator do not count.
    return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement
        && lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic
        && lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut && lfCharSet == o.lfCharSet
        && lfOutPrecision == o.lfOutPrecision && lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality
        && lfPitchAndFamily == o.lfPitchAndFamily && Face() == o.Face();
}

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    m_logFont = *lf;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    m_bCreated = true;
    // A reference obtained from GetImpl before this is no longer valid.
    m_pImpl.reset();
    return TRUE;
}

CFont::Impl& CFont::GetImpl() const
{
    if (!m_pImpl)
        m_pImpl = std::make_unique<Impl>(m_logFont);
    return *m_pImpl;
}
